/*
 * Works out which pixels a list of one-coloured triangles fills and adds them to a CoverMask,
 * which must be sized with reset first. coverTriangles walks the whole list before filling,
 * holding each triangle back until the next one shows whether the two pair as a rectangle. Filling
 * then solves a triangle's three edge inequalities for one span of columns per row.
 * coverTrianglesWithSdl gets its marks by drawing and reading the alpha back.
 */
#include "TriangleCover.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace zge {

namespace {

struct FixedPoint
{
    int64_t x, y; // twice the whole pixel position: pixel centres are odd
};

// Positive when c lies below an edge running right, as y grows downwards: a (0, 0), b (8, 0), c
// (1, 1) gives 8.
int64_t cross(const FixedPoint &a, const FixedPoint &b, int64_t cx, int64_t cy)
{
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// A centre exactly on an edge counts only for top and left edges, so two triangles on either side
// of that edge do not both fill it. The winding decides which way those edges run: clockwise, a
// left edge goes up.
bool topLeft(const FixedPoint &a, const FixedPoint &b, bool clockwise)
{
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t floorDiv(int64_t a, int64_t b) // b > 0
{
    // Plain division rounds towards zero; this rounds down, so -7 / 2 gives -4, not -3.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

FixedPoint fixedPoint(const std::vector<float> &xy, int k)
{
    // SDL truncates the position to a whole pixel, then doubles it.
    return {int64_t(int(xy[size_t(2 * k)])) * 2, int64_t(int(xy[size_t(2 * k + 1)])) * 2};
}

void coverTriangle(const FixedPoint &d0, const FixedPoint &d1, const FixedPoint &d2, CoverMask &m)
{
    const int64_t area = cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return;
    // Bounding box in whole pixels, clipped to the target; an empty box fills nothing.
    const int64_t minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int64_t minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    // The coordinates are even, so the shifts lose nothing. The box ends before column maxX / 2,
    // whose centre already lies past the rightmost vertex; rows likewise.
    const int64_t bx = minX >> 1, by = minY >> 1, bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
    if (bw <= 0 || bh <= 0)
        return;
    const int64_t x0 = std::max<int64_t>(bx, 0), x1 = std::min<int64_t>(bx + bw, m.w);
    const int64_t y0 = std::max<int64_t>(by, 0), y1 = std::min<int64_t>(by + bh, m.h);
    if (x0 >= x1 || y0 >= y1)
        return;
    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    const FixedPoint *edges[3][2] = {{&d1, &d2}, {&d2, &d0}, {&d0, &d1}};
    int64_t bias[3], stepX[3];
    for (int e = 0; e < 3; ++e) {
        const FixedPoint &a = *edges[e][0], &b = *edges[e][1];
        // The cross products are whole numbers, so -1 turns the >= 0 test into > 0 for the other
        // edges.
        bias[e] = topLeft(a, b, clockwise) ? 0 : -1;
        stepX[e] = sign * 2 * (a.y - b.y);
    }
    for (int64_t y = y0; y < y1; ++y) {
        // Pixel x is covered when sign * cross(edge, centre) + bias >= 0 for every edge:
        // c + x * step >= 0, with c the value at x = 0.
        int64_t lo = x0, hi = x1;
        // Triangle (0, 0), (4, 0), (0, 4) at y = 1: the slanted edge has c = 32 - 1 = 31 and s =
        // -16, so hi = 1 + 1 = 2, and the left edge leaves lo at 0. Column 2, whose centre is on
        // the slanted edge, stays out.
        for (int e = 0; e < 3 && lo < hi; ++e) {
            const FixedPoint &a = *edges[e][0], &b = *edges[e][1];
            const int64_t c = sign * cross(a, b, 1, 2 * y + 1) + bias[e];
            const int64_t s = stepX[e];
            if (s > 0)
                lo = std::max(lo, -floorDiv(c, s)); // x >= ceil(-c / s)
            else if (s < 0)
                hi = std::min(hi, floorDiv(c, -s) + 1); // x <= floor(c / -s)
            else if (c < 0)
                hi = lo;
        }
        if (lo >= hi)
            continue;
        std::memset(m.bits.data() + size_t(y) * size_t(m.w) + size_t(lo), 1, size_t(hi - lo));
        // Several triangles can mark one row, so the bounds only widen and may enclose unmarked
        // pixels.
        m.lo[size_t(y)] = std::min(m.lo[size_t(y)], int(lo));
        m.hi[size_t(y)] = std::max(m.hi[size_t(y)], int(hi));
    }
}

bool samePosition(const std::vector<float> &xy, int a, int b)
{
    return xy[size_t(2 * a)] == xy[size_t(2 * b)] && xy[size_t(2 * a + 1)] == xy[size_t(2 * b + 1)];
}

// SDL reuses the index of an equal vertex of the previous triangle.
int remap(const int prev[3], int k, const std::vector<float> &xy)
{
    if (prev[0] == -1)
        return k;
    // With shared corners given the same index, formsRectangle can count them by comparing
    // indices.
    for (int i = 0; i < 3; ++i)
        if (samePosition(xy, prev[i], k))
            return prev[i];
    return k;
}

// Whether SDL fills the previous triangle and this one as one rectangle (both one colour).
bool formsRectangle(const int prev[3], int k0, int k1, int k2, const std::vector<float> &xy)
{
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        if (prev[j] == k0 || prev[j] == k1 || prev[j] == k2)
            ++shared;
    if (shared != 2)
        return false;
    auto X = [&](int k) { return xy[size_t(2 * k)]; };
    auto Y = [&](int k) { return xy[size_t(2 * k + 1)]; };
    int A, B, C, C2;
    // Looks for A lowest and B highest in both x and y, falling back to k2 unchecked; the corner
    // test then decides. After (0, 0), (0, 4), (4, 4), the triangle (0, 0), (4, 0), (4, 4) gives C
    // = (4, 0) and C2 = (0, 4): a rectangle.
    if (X(k0) <= X(k1) && Y(k0) <= Y(k1))
        A = X(k0) <= X(k2) && Y(k0) <= Y(k2) ? k0 : k2;
    else
        A = X(k1) <= X(k2) && Y(k1) <= Y(k2) ? k1 : k2;
    if (X(k0) >= X(k1) && Y(k0) >= Y(k1))
        B = X(k0) >= X(k2) && Y(k0) >= Y(k2) ? k0 : k2;
    else
        B = X(k1) >= X(k2) && Y(k1) >= Y(k2) ? k1 : k2;
    C = k0 != A && k0 != B ? k0 : k1 != A && k1 != B ? k1 : k2;
    C2 = prev[0] != A && prev[0] != B ? prev[0] : prev[1] != A && prev[1] != B ? prev[1] : prev[2];
    auto corner = [&](int c) { return (X(A) == X(c) && Y(B) == Y(c)) || (Y(A) == Y(c) && X(B) == X(c)); };
    return corner(C) && corner(C2);
}

} // namespace

void CoverMask::reset(int width, int height)
{
    w = std::max(width, 0);
    h = std::max(height, 0);
    bits.assign(size_t(w) * size_t(h), 0);
    // An empty row has lo = w and hi = 0, so its first span sets both bounds.
    lo.assign(size_t(h), w);
    hi.assign(size_t(h), 0);
}

bool coverTriangles(const std::vector<float> &xy, CoverMask &mask)
{
    // Leftover vertices are ignored: 7 positions give 6.
    const int count = int(xy.size() / 2) / 3 * 3;
    // First the triangles SDL fills one by one, in its order; a rectangle pair means SDL's way.
    std::vector<int> fill;
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < count; i += 3) {
        const int k0 = remap(prev, i, xy), k1 = remap(prev, i + 1, xy), k2 = remap(prev, i + 2, xy);
        if (prev[0] == -1) {
            prev[0] = k0, prev[1] = k1, prev[2] = k2;
            continue;
        }
        if (formsRectangle(prev, k0, k1, k2, xy))
            return false;
        fill.insert(fill.end(), prev, prev + 3);
        prev[0] = k0, prev[1] = k1, prev[2] = k2;
    }
    if (prev[0] != -1)
        fill.insert(fill.end(), prev, prev + 3);
    for (size_t t = 0; t + 2 < fill.size(); t += 3)
        coverTriangle(fixedPoint(xy, fill[t]), fixedPoint(xy, fill[t + 1]), fixedPoint(xy, fill[t + 2]), mask);
    return true;
}

bool coverTrianglesWithSdl(const std::vector<float> &xy, CoverMask &mask)
{
    SDL_Surface *target = SDL_CreateRGBSurfaceWithFormat(0, mask.w, mask.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer *r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r) {
        // Opaque white is written without blending over a transparent clear, so non-zero alpha
        // marks a filled pixel.
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        std::vector<SDL_Vertex> v(xy.size() / 2);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = SDL_Vertex{{xy[2 * i], xy[2 * i + 1]}, {255, 255, 255, 255}, {0, 0}};
        SDL_RenderGeometry(r, nullptr, v.data(), int(v.size()), nullptr, 0);
        // SDL may queue draws, so they must be carried out before the pixels are read.
        SDL_RenderFlush(r);
        for (int y = 0; y < mask.h; ++y) {
            const auto *m =
                reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(target->pixels) + y * target->pitch);
            for (int x = 0; x < mask.w; ++x) {
                if ((m[x] >> 24) == 0)
                    continue;
                mask.bits[size_t(y) * size_t(mask.w) + size_t(x)] = 1;
                mask.lo[size_t(y)] = std::min(mask.lo[size_t(y)], x);
                mask.hi[size_t(y)] = std::max(mask.hi[size_t(y)], x + 1);
            }
        }
        SDL_DestroyRenderer(r);
    }
    if (target)
        SDL_FreeSurface(target);
    return r != nullptr;
}

} // namespace zge
