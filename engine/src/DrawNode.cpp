/*
 * Turns filled polygons into an image and draws that image as one texture. drawPolygon() splits an
 * outline into triangles, stores them as a shape and raises _version; draw() finds the pixels per
 * unit and calls rasterise() only if the image at hand has another version or scale. rasterise()
 * describes the picture by a key and takes a recent image with the same key, or else paints the
 * shapes in order into a new surface. The node holds one reference to its current image and each
 * _recent entry holds its own, so dropping the current image leaves the kept ones alive.
 */
#include "zge/DrawNode.h"

#include "zge/Renderer.h"
#include "zge/Texture.h"

#include "TriangleCover.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zge {

namespace {

// Twice the signed area of the triangle o, a, b, positive if it turns counter-clockwise with y
// upwards: (0,0), (1,0), (0,1) gives 1. Zero means the three lie on one line.
float cross(const Vec2 &o, const Vec2 &a, const Vec2 &b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Scale-aware tolerance for "collinear" and "same point".
float tolerance(const std::vector<Vec2> &pts)
{
    // Grows with the largest coordinate, as float precision does: coordinates up to 1000 give
    // 0.001, while those up to 1 stay at the floor of 0.000001.
    float extent = 0;
    for (const Vec2 &p : pts)
        extent = std::max(extent, std::max(std::fabs(p.x), std::fabs(p.y)));
    return std::max(1e-6f, extent * 1e-6f);
}

// Drops repeated points, collinear middle points and non-finite points.
std::vector<Vec2> cleaned(const std::vector<Vec2> &in)
{
    std::vector<Vec2> pts;
    for (const Vec2 &p : in)
        if (std::isfinite(p.x) && std::isfinite(p.y))
            pts.push_back(p);
    const float eps = tolerance(pts);
    bool changed = true;
    // Passes repeat until one removes nothing, because taking out a point gives its neighbours a
    // new line that may make them superfluous too.
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            const Vec2 &prev = pts[(i + pts.size() - 1) % pts.size()];
            const Vec2 &next = pts[(i + 1) % pts.size()];
            const Vec2 &cur = pts[i];
            bool same = std::fabs(cur.x - prev.x) <= eps && std::fabs(cur.y - prev.y) <= eps;
            float len = std::hypot(next.x - prev.x, next.y - prev.y);
            // The cross product is the distance of cur from the line prev-next times that line's
            // length, so scaling eps by the length makes this a test of distance.
            bool straight = std::fabs(cross(prev, cur, next)) <= eps * std::max(1.0f, len);
            // A point on the segment between its neighbours adds nothing; a spike back does.
            bool between = (cur.x - prev.x) * (next.x - cur.x) + (cur.y - prev.y) * (next.y - cur.y) >= 0;
            if (same || (straight && between)) {
                pts.erase(pts.begin() + long(i));
                changed = true;
                // Looks again at the point that moved into this place. At i = 0 the unsigned value
                // wraps round and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3)
        pts.clear();
    return pts;
}

// Expects counter-clockwise corners. A point on an edge counts as inside.
bool inTriangle(const Vec2 &p, const Vec2 &a, const Vec2 &b, const Vec2 &c)
{
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

// Returns a flat list with three points per triangle, empty if fewer than three useful points
// remain. A convex outline becomes a fan; others are cut ear by ear.
std::vector<Vec2> triangulatePolygon(const std::vector<Vec2> &outline)
{
    std::vector<Vec2> pts = cleaned(outline);
    std::vector<Vec2> tris;
    if (pts.size() < 3)
        return tris;
    // Twice the signed area by the shoelace sum: a counter-clockwise unit square gives 2. A
    // negative sum means clockwise, and the corner tests below rely on the opposite order.
    float area2 = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 &a = pts[i], &b = pts[(i + 1) % pts.size()];
        area2 += a.x * b.y - b.x * a.y;
    }
    if (area2 < 0)
        std::reverse(pts.begin(), pts.end()); // counter-clockwise from here on
    const size_t n = pts.size();
    bool convex = true;
    for (size_t i = 0; i < n && convex; ++i)
        if (cross(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < 0)
            convex = false;
    // n corners make n - 2 triangles, so five corners need room for nine points.
    tris.reserve((n - 2) * 3);
    if (convex) {
        // Every triangle shares the first corner: four points give (0,1,2) and (0,2,3).
        for (size_t i = 1; i + 1 < n; ++i)
            tris.insert(tris.end(), {pts[0], pts[i], pts[i + 1]});
        return tris;
    }
    // Ear clipping.
    std::vector<size_t> idx(n);
    for (size_t i = 0; i < n; ++i)
        idx[i] = i;
    // Counts the corners tried, so the search ends after about n * n tries however awkward the
    // outline is.
    size_t guard = 0;
    while (idx.size() > 3 && guard < n * n) {
        bool clipped = false;
        for (size_t k = 0; k < idx.size(); ++k, ++guard) {
            size_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
            const Vec2 &a = pts[ia], &b = pts[ib], &c = pts[ic];
            if (cross(a, b, c) <= 0)
                continue; // reflex or flat corner
            bool empty = true;
            for (size_t j : idx) {
                if (j == ia || j == ib || j == ic)
                    continue;
                // Another corner inside the triangle, or on its edge, means that cutting here
                // could take away area outside the outline.
                if (inTriangle(pts[j], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            tris.insert(tris.end(), {a, b, c});
            idx.erase(idx.begin() + long(k));
            clipped = true;
            break;
        }
        if (!clipped)
            break; // self-intersecting: the rest goes as a fan
    }
    // After normal clipping three corners are left and this adds the last triangle.
    for (size_t i = 1; i + 1 < idx.size(); ++i)
        tris.insert(tris.end(), {pts[idx[0]], pts[idx[i]], pts[idx[i + 1]]});
    return tris;
}

DrawNode::~DrawNode()
{
    dropImage();
    for (Recent &r : _recent)
        r.image->release();
}

void DrawNode::dropImage()
{
    if (_image)
        _image->release();
    _image = nullptr;
}

// The images in _recent are kept on purpose, so drawing equal shapes again can find them by key.
void DrawNode::clear()
{
    _shapes.clear();
    ++_version;
    noteSceneChange();
    dropImage();
}

void DrawNode::drawPolygon(const std::vector<Vec2> &points, const Color4B &fill)
{
    Shape s{triangulatePolygon(points), fill};
    // An outline without area changes nothing, so neither the version nor the scene generation
    // moves and the current image stays valid.
    if (s.triangles.empty())
        return;
    _shapes.push_back(std::move(s));
    ++_version;
    noteSceneChange();
}

void DrawNode::drawPolygon(const std::vector<Vec2> &points, const Color4F &fill)
{
    drawPolygon(points, fill.toColor4B());
}

void DrawNode::drawSolidRect(const Vec2 &corner, const Vec2 &opposite, const Color4F &fill)
{
    drawPolygon({corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}}, fill);
}

void DrawNode::drawTriangle(const Vec2 &a, const Vec2 &b, const Vec2 &c, const Color4F &fill)
{
    drawPolygon({a, b, c}, fill);
}

namespace {

// Source over destination, straight (not premultiplied) alpha.
uint32_t over(const Color4B &c, uint32_t d)
{
    // The result's alpha is the source's plus what shows through: alpha 128 over opaque gives 128
    // + 127 = 255, and red 255 over black then becomes 128. The source alpha must not be 0, since
    // over a clear pixel outA would be 0 and mix() would divide by it.
    const uint32_t sa = c.a, da = d >> 24;
    const uint32_t outA = sa + (da * (255 - sa) + 127) / 255;
    const auto mix = [&](uint32_t sc, uint32_t dc) {
        return (sc * sa * 255 + dc * da * (255 - sa) + outA * 127) / (outA * 255);
    };
    return (outA << 24) | (mix(c.r, (d >> 16) & 0xFF) << 16) | (mix(c.g, (d >> 8) & 0xFF) << 8) | mix(c.b, d & 0xFF);
}

// Puts the colour over the covered pixels. A shape lies mostly over one colour, so the last
// result is reused while the colour beneath repeats (four pixels at a time where it does).
void paint(SDL_Surface *out, const CoverMask &mask, const Color4B &c)
{
    // Starts with the result over a clear pixel, which is what a new surface holds.
    uint32_t below = 0, result = over(c, 0);
    for (int y = 0; y < mask.h; ++y) {
        const uint8_t *m = mask.bits.data() + size_t(y) * size_t(mask.w);
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + y * out->pitch);
        int x = mask.lo[size_t(y)];
        const int end = mask.hi[size_t(y)];
#if defined(__SSE2__)
        for (; x + 4 <= end; x += 4) {
            uint32_t covered;
            std::memcpy(&covered, m + x, 4);
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + x));
            // The fast step needs all four mask bytes set and all four pixels equal to the
            // remembered colour; 0xFFFF says that all sixteen bytes matched. Anything else goes to
            // the loop below.
            if (covered != 0x01010101u || _mm_movemask_epi8(_mm_cmpeq_epi32(d, _mm_set1_epi32(int(below)))) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(o + x), _mm_set1_epi32(int(result)));
        }
#endif
        for (; x < end; ++x) {
            if (!m[x])
                continue;
            if (o[x] != below) {
                below = o[x];
                result = over(c, below);
            }
            o[x] = result;
#if defined(__SSE2__)
            // Back to four at a time once aligned with a run of the same colour beneath.
            for (; x + 5 <= end; x += 4) {
                // x is the pixel just painted, so the block is x + 1 to x + 4 and the bound is x +
                // 5. With x = 2 and end = 10 it fills 3 to 6, stops at x = 6, and the outer ++x
                // goes on at 7.
                uint32_t covered;
                std::memcpy(&covered, m + x + 1, 4);
                const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(o + x + 1));
                if (covered != 0x01010101u ||
                    _mm_movemask_epi8(_mm_cmpeq_epi32(d, _mm_set1_epi32(int(below)))) != 0xFFFF)
                    break;
                _mm_storeu_si128(reinterpret_cast<__m128i *>(o + x + 1), _mm_set1_epi32(int(result)));
            }
#endif
        }
    }
}

void appendBits(std::vector<uint32_t> &key, float f)
{
    // The exact bits are compared instead of rounded values, so a kept image is reused only for
    // identical corners.
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    key.push_back(bits);
}

} // namespace

// Fills the shapes into an image at the given pixels per unit. Each shape covers the pixels
// SDL_RenderGeometry would fill (worked out row by row), then its colour goes over what lies
// beneath. The images of the last few shape sets are kept: a cleared node drawn again with
// shapes of the same sizes (a marker moved back to a seat) takes its image again.
bool DrawNode::rasterise(float kx, float ky)
{
    // Dropped first, so a failure below leaves no image and the next draw() tries again.
    dropImage();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Shape &s : _shapes)
        for (const Vec2 &p : s.triangles) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // Written as a negated test so that it also stops when there are no points, where the limits
    // are still infinite.
    if (!(maxX > minX && maxY > minY))
        return false;
    constexpr float kMaxSide = 4096;
    // Keeps a side within 4096 pixels: shapes 10000 units wide get at most 0.4096 pixels per unit.
    kx = std::min(kx, kMaxSide / (maxX - minX));
    ky = std::min(ky, kMaxSide / (maxY - minY));
    // Rounded up so that a partly covered last pixel has room: 10.2 units at 2 pixels per unit are
    // 20.4, so 21 pixels.
    const int w = std::max(1, int(std::ceil((maxX - minX) * kx))), h = std::max(1, int(std::ceil((maxY - minY) * ky)));
    // Everything the pixels depend on: the size, and each shape's colour and corners in pixels.
    std::vector<std::vector<float>> corners(_shapes.size());
    std::vector<uint32_t> key{uint32_t(w), uint32_t(h)};
    for (size_t k = 0; k < _shapes.size(); ++k) {
        const Shape &s = _shapes[k];
        std::vector<float> &xy = corners[k];
        xy.resize(s.triangles.size() * 2);
        for (size_t i = 0; i < s.triangles.size(); ++i) {
            xy[2 * i] = (s.triangles[i].x - minX) * kx;
            // Rows count downwards in a surface while y grows upwards, so the highest point lands
            // on row 0.
            xy[2 * i + 1] = (maxY - s.triangles[i].y) * ky;
        }
        key.push_back((uint32_t(s.color.a) << 24) | (uint32_t(s.color.r) << 16) | (uint32_t(s.color.g) << 8) |
                      s.color.b);
        // The number of coordinates marks where one shape ends, so different sets of shapes cannot
        // run together into the same key.
        key.push_back(uint32_t(xy.size()));
        for (float f : xy)
            appendBits(key, f);
    }
    for (auto it = _recent.begin(); it != _recent.end(); ++it) {
        if (it->key == key) {
            _image = it->image;
            std::rotate(it, it + 1, _recent.end()); // most recent last
            break;
        }
    }
    if (!_image) {
        SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = out != nullptr;
        CoverMask mask; // the new surface is all clear
        for (size_t k = 0; ok && k < _shapes.size(); ++k) {
            // Each shape gets a fresh mask, so its colour goes over a pixel once even if its
            // triangles overlap, while separate shapes still blend over each other.
            mask.reset(w, h);
            ok = coverTriangles(corners[k], mask) || coverTrianglesWithSdl(corners[k], mask);
            // Fully transparent shapes are skipped: they would change nothing, and over() cannot
            // take an alpha of 0.
            if (ok && _shapes[k].color.a != 0)
                paint(out, mask, _shapes[k].color);
        }
        if (!ok) {
            if (out)
                SDL_FreeSurface(out);
            return false;
        }
        _image = Texture::createTakingSurface(out);
        if (!_image)
            return false;
        // This reference belongs to the _recent entry; the one taken further down is the node's
        // own. When the list is full, the front entry, used longest ago, goes.
        _image->retain();
        if (_recent.size() >= kRecentImages) {
            _recent.front().image->release();
            _recent.erase(_recent.begin());
        }
        _recent.push_back({std::move(key), _image});
        ++_rasterCount;
    }
    _image->retain();
    _imageVersion = _version;
    _imageScaleX = kx;
    _imageScaleY = ky;
    _imageW = w;
    _imageH = h;
    _imageArea = Rect(minX, minY, float(w) / kx, float(h) / ky);
    return true;
}

void DrawNode::draw(Renderer &renderer, const DrawContext &ctx)
{
    if (ctx.opacity == 0 || _shapes.empty())
        return;
    // Mapping two points one unit apart reveals the renderer's scale and origin. Pixel y runs
    // downwards, hence p0y - p1y: 590 and 588 give 2 pixels per unit.
    float p0x, p0y, p1x, p1y;
    renderer.toPixels({0, 0}, p0x, p0y);
    renderer.toPixels({1, 1}, p1x, p1y);
    const float pxPerX = p1x - p0x, pxPerY = p0y - p1y;
    // Mirroring is left to the flip flags of drawTexture(), so an image is as good for a negative
    // scale as for the positive one.
    const float kx = std::fabs(ctx.toWorld.sx) * pxPerX, ky = std::fabs(ctx.toWorld.sy) * pxPerY;
    if (!(kx > 0 && ky > 0))
        return;
    if (!_image || _imageVersion != _version || _imageScaleX != kx || _imageScaleY != ky) {
        if (!rasterise(kx, ky))
            return;
    }
    // The image on whole pixels.
    Rect world = ctx.toWorld.applyRect(_imageArea);
    // Rounds in pixels and converts back: with origin 10, 2 pixels per unit and x = 3.3, 16.6
    // becomes 17, so the image starts at 3.5 units. Its size comes from its own pixel count, so
    // each image pixel covers one screen pixel.
    float left = std::round(p0x + world.getMinX() * pxPerX);
    float bottom = std::round(world.getMinY() * pxPerY - p0y);
    Rect dst((left - p0x) / pxPerX, (bottom + p0y) / pxPerY, float(_imageW) / pxPerX, float(_imageH) / pxPerY);
    renderer.drawTexture(_image, {0, 0, float(_imageW), float(_imageH)}, dst, ctx.toWorld.sx < 0, ctx.toWorld.sy < 0,
                         ctx.color, ctx.opacity);
}

} // namespace zge
