#include "zge/DrawNode.h"

#include "zge/Renderer.h"

#include <algorithm>
#include <cmath>

namespace zge {

namespace {

float cross(const Vec2 &o, const Vec2 &a, const Vec2 &b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Scale-aware tolerance for "collinear" and "same point".
float tolerance(const std::vector<Vec2> &pts) {
    float extent = 0;
    for (const Vec2 &p : pts) extent = std::max(extent, std::max(std::fabs(p.x), std::fabs(p.y)));
    return std::max(1e-6f, extent * 1e-6f);
}

// Drops repeated points, collinear middle points and non-finite points.
std::vector<Vec2> cleaned(const std::vector<Vec2> &in) {
    std::vector<Vec2> pts;
    for (const Vec2 &p : in)
        if (std::isfinite(p.x) && std::isfinite(p.y)) pts.push_back(p);
    const float eps = tolerance(pts);
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vec2 &prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vec2 &next = pts[(i + 1) % pts.size()];
            const Vec2 &cur = pts[i];
            bool same = std::fabs(cur.x - prev.x) <= eps && std::fabs(cur.y - prev.y) <= eps;
            float len = std::hypot(next.x - prev.x, next.y - prev.y);
            bool straight = std::fabs(cross(prev, cur, next)) <= eps * std::max(1.0f, len);
            // A point on the segment between its neighbours adds nothing; a spike back does.
            bool between = (cur.x - prev.x) * (next.x - cur.x) + (cur.y - prev.y) * (next.y - cur.y) >= 0;
            if (same || (straight && between)) {
                pts.erase(pts.begin() + long(i));
                changed = true;
                --i;
            }
        }
    }
    if (pts.size() < 3) pts.clear();
    return pts;
}

bool inTriangle(const Vec2 &p, const Vec2 &a, const Vec2 &b, const Vec2 &c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

std::vector<Vec2> triangulatePolygon(const std::vector<Vec2> &outline) {
    std::vector<Vec2> pts = cleaned(outline);
    std::vector<Vec2> tris;
    if (pts.size() < 3) return tris;
    float area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (area2 < 0) std::reverse(pts.begin(), pts.end()); // counter-clockwise from here on
    const size_t n = pts.size();
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        if (cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < 0) convex = false;
    tris.reserve((n - 2) * 3);
    if (convex) {
        for (size_t i = 1; i + 1 < n; ++i) tris.insert(tris.end(), {pts[0], pts[i], pts[i + 1]});
        return tris;
    }
    // Ear clipping.
    std::vector<size_t> idx(n);
    for (size_t i = 0; i < n; ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k, ++guard) {
            size_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
            const Vec2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (size_t j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                if (inTriangle(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + long(k));
            clipped = true;
            break;
        }
        if (!clipped) break; // self-intersecting: the rest goes as a fan
    }
    for (size_t i = 1; i + 1 < idx.size(); ++i) tris.insert(tris.end(), {pts[idx[0]], pts[idx[i]], pts[idx[i + 1]]});
    return tris;
}

void DrawNode::drawPolygon(const std::vector<Vec2> &points, const Color4B &fill) {
    Shape s{triangulatePolygon(points), fill};
    if (!s.triangles.empty()) _shapes.push_back(std::move(s));
}

void DrawNode::drawPolygon(const std::vector<Vec2> &points, const Color4F &fill) { drawPolygon(points, fill.toColor4B()); }

void DrawNode::drawSolidRect(const Vec2 &corner, const Vec2 &opposite, const Color4F &fill) {
    drawPolygon({corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}}, fill);
}

void DrawNode::drawTriangle(const Vec2 &a, const Vec2 &b, const Vec2 &c, const Color4F &fill) {
    drawPolygon({a, b, c}, fill);
}

void DrawNode::draw(Renderer &renderer, const DrawContext &ctx) {
    if (ctx.opacity == 0) return;
    for (const Shape &s : _shapes) {
        auto mul = [](uint8_t a, uint8_t b) { return uint8_t((unsigned(a) * b + 127) / 255); };
        Color4B c{mul(s.color.r, ctx.color.r), mul(s.color.g, ctx.color.g), mul(s.color.b, ctx.color.b),
                  mul(s.color.a, ctx.opacity)};
        if (c.a == 0) continue;
        _scratch.clear();
        for (const Vec2 &p : s.triangles) _scratch.push_back(ctx.toWorld.apply(p));
        renderer.fillTriangles(_scratch, c);
    }
}

} // namespace zge
