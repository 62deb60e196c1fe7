#include "zge/NineSlice.h"

#include "zge/Director.h"
#include "zge/Renderer.h"
#include "zge/Texture.h"

#include <algorithm>
#include <cmath>

namespace zge {

NineSlice *NineSlice::create(const std::string &filename, const CapInsets &insets) {
    Texture *t = Director::getInstance()->getTextureCache()->addImage(filename);
    if (!t) return nullptr;
    return createWithTexture(t, {0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())}, insets);
}

NineSlice *NineSlice::createWithTexture(Texture *texture, const Rect &rect, const CapInsets &insets) {
    if (!texture) return nullptr;
    return createAndInit<NineSlice>(texture, rect, insets);
}

NineSlice::~NineSlice() {
    if (_texture) _texture->release();
}

bool NineSlice::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool NineSlice::init(Texture *texture, const Rect &rect, const CapInsets &insets) {
    if (!texture || !init()) return false;
    // Keep the rectangle inside the texture.
    float x = std::clamp(rect.origin.x, 0.0f, float(texture->getPixelsWide()));
    float y = std::clamp(rect.origin.y, 0.0f, float(texture->getPixelsHigh()));
    float w = std::clamp(rect.size.width, 0.0f, float(texture->getPixelsWide()) - x);
    float h = std::clamp(rect.size.height, 0.0f, float(texture->getPixelsHigh()) - y);
    texture->retain();
    _texture = texture;
    _rect = Rect(x, y, w, h);
    setCapInsets(insets);
    Node::setContentSize(_rect.size);
    return true;
}

void NineSlice::setCapInsets(const CapInsets &insets) {
    const float w = _rect.size.width, h = _rect.size.height;
    if (insets.isZero()) {
        _insets = CapInsets(std::floor(w / 3), std::floor(h / 3), std::floor(w / 3), std::floor(h / 3));
        return;
    }
    // Whole pixels: the pieces are cut from the texture at integer positions.
    auto whole = [](float v) { return std::isfinite(v) ? std::max(0.0f, std::round(v)) : 0.0f; };
    CapInsets c(whole(insets.left), whole(insets.top), whole(insets.right), whole(insets.bottom));
    // Opposite insets may not overlap.
    if (c.left + c.right > w) {
        float k = w / (c.left + c.right);
        c.left = std::floor(c.left * k), c.right = std::floor(c.right * k);
    }
    if (c.top + c.bottom > h) {
        float k = h / (c.top + c.bottom);
        c.top = std::floor(c.top * k), c.bottom = std::floor(c.bottom * k);
    }
    _insets = c;
}

void NineSlice::setContentSize(const Size &size) {
    Node::setContentSize({std::max(0.0f, size.width), std::max(0.0f, size.height)});
}

void NineSlice::draw(Renderer &renderer, const DrawContext &ctx) {
    const Size &size = getContentSize();
    if (!_texture || ctx.opacity == 0 || size.width <= 0 || size.height <= 0) return;
    const CapInsets &in = _insets;
    // Corners shrink together when the size cannot hold them.
    float kx = in.left + in.right > size.width ? size.width / (in.left + in.right) : 1.0f;
    float ky = in.top + in.bottom > size.height ? size.height / (in.top + in.bottom) : 1.0f;
    const float dx[4] = {0, in.left * kx, size.width - in.right * kx, size.width};
    const float dy[4] = {0, in.bottom * ky, size.height - in.top * ky, size.height}; // node space, y up
    const float sx[4] = {_rect.origin.x, _rect.origin.x + in.left, _rect.getMaxX() - in.right, _rect.getMaxX()};
    const float sy[4] = {_rect.origin.y, _rect.origin.y + in.top, _rect.getMaxY() - in.bottom, _rect.getMaxY()}; // y down

    // Piece edges land on whole pixels, so neighbouring pieces neither overlap nor leave gaps.
    float p0x, p0y, p1x, p1y;
    renderer.toPixels({0, 0}, p0x, p0y);
    renderer.toPixels({1, 1}, p1x, p1y);
    const float pxPerX = p1x - p0x, pxPerY = p1y - p0y;
    auto snapX = [&](float wx) { return pxPerX != 0 ? (std::round(p0x + wx * pxPerX) - p0x) / pxPerX : wx; };
    auto snapY = [&](float wy) { return pxPerY != 0 ? (std::round(p0y + wy * pxPerY) - p0y) / pxPerY : wy; };

    const bool fx = ctx.toWorld.sx < 0, fy = ctx.toWorld.sy < 0;
    for (int row = 0; row < 3; ++row) {       // source rows from the top
        int drow = 2 - row;                   // destination rows from the bottom
        float srcH = sy[row + 1] - sy[row];
        if (srcH <= 0 || dy[drow + 1] <= dy[drow]) continue;
        for (int col = 0; col < 3; ++col) {
            float srcW = sx[col + 1] - sx[col];
            if (srcW <= 0 || dx[col + 1] <= dx[col]) continue;
            Rect world = ctx.toWorld.applyRect({dx[col], dy[drow], dx[col + 1] - dx[col], dy[drow + 1] - dy[drow]});
            float x0 = snapX(world.getMinX()), x1 = snapX(world.getMaxX());
            float y0 = snapY(world.getMinY()), y1 = snapY(world.getMaxY());
            if (x1 <= x0 || y1 <= y0) continue;
            renderer.drawTexture(_texture, {sx[col], sy[row], srcW, srcH}, {x0, y0, x1 - x0, y1 - y0}, fx, fy,
                                 ctx.color, ctx.opacity);
        }
    }
}

} // namespace zge
