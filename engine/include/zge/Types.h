// Small value types of the engine: points, sizes, rectangles and colours.
// Coordinates are in layout units with y pointing up and the origin at the bottom-left.
#ifndef ZGE_TYPES_H
#define ZGE_TYPES_H

#include <cstdint>

namespace zge {

struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(const Vec2 &o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2 &o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2 &o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2 &o) const { return !(*this == o); }
};

struct Size
{
    float width = 0.0f;
    float height = 0.0f;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size &o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size &o) const { return !(*this == o); }
};

// Axis-aligned rectangle; origin is the bottom-left corner. Edges count as inside.
struct Rect
{
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr bool containsPoint(const Vec2 &p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect &r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect &o) const { return origin == o.origin && size == o.size; }
};

struct Color3B
{
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B &o) const { return r == o.r && g == o.g && b == o.b; }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B
{
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color4B &o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Colour with channels as fractions 0..1 (for shapes given in fractions).
struct Color4F
{
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    Color4B toColor4B() const;
};

// Scale-and-translate transform (the engine has no rotation): p' = (sx * p.x + tx, sy * p.y + ty).
struct Transform2D
{
    float sx = 1, sy = 1, tx = 0, ty = 0;
    constexpr Vec2 apply(const Vec2 &p) const { return {sx * p.x + tx, sy * p.y + ty}; }
    // this ∘ inner: apply inner first, then this.
    constexpr Transform2D concat(const Transform2D &inner) const
    {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    // Inverse; a zero scale maps everything to the translation (no division by zero).
    Transform2D inverse() const;
    // The rectangle covered by r after the transform (normalised for negative scales).
    Rect applyRect(const Rect &r) const;
};

} // namespace zge

#endif
