/*
 * Turns float colours into bytes, and inverts scale-and-offset transforms or applies them to
 * rectangles.
 */
#include "zge/Types.h"

#include <algorithm>
#include <cmath>

namespace zge {

static uint8_t toByte(float f)
{
    float c = std::min(1.0f, std::max(0.0f, f));
    return uint8_t(std::lround(c * 255.0f));
}

Color4B Color4F::toColor4B() const
{
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Transform2D Transform2D::inverse() const
{
    Transform2D inv;
    // A zero scale has no inverse; 0 avoids the division and also zeroes the offset.
    inv.sx = sx != 0 ? 1.0f / sx : 0.0f;
    inv.sy = sy != 0 ? 1.0f / sy : 0.0f;
    inv.tx = -tx * inv.sx;
    inv.ty = -ty * inv.sy;
    return inv;
}

Rect Transform2D::applyRect(const Rect &r) const
{
    Vec2 a = apply(r.origin);
    Vec2 b = apply({r.origin.x + r.size.width, r.origin.y + r.size.height});
    // A negative scale swaps the corners; sorting them keeps the size non-negative.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace zge
