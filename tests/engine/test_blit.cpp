// The offscreen blitter: SIMD and scalar blending agree, and rows split into clear, opaque and
// mixed runs.
#include "SoftwareBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace zge;

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Draws the same pixels along two different paths and requires the resulting 32-bit surfaces to be
// equal pixel for pixel; one test instead checks directly how a row is cut into runs. The pairs
// are a whole row against single pixels, drawing by runs against drawing every pixel, and a direct
// scaled draw against one through a scaled copy. Both targets of a pair start with equal contents,
// because blending reads what is already there. Fixed random seeds make a failure repeatable.
// Surfaces free themselves through their smart pointer and are asserted non-null before they are
// drawn on.
SurfacePtr row(const std::vector<uint32_t> &pixels)
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, int(pixels.size()), 1, 32, SDL_PIXELFORMAT_ARGB8888),
                 SDL_FreeSurface);
    // A single row has no gap between lines, so the copy can ignore the pitch. A surface that
    // could not be made is returned as null for the caller to assert.
    if (s)
        std::copy(pixels.begin(), pixels.end(), static_cast<uint32_t *>(s->pixels));
    return s;
}

uint32_t at(const SurfacePtr &s, int x)
{
    // Only row 0 is read and x is not range checked, so callers must keep it below the width.
    return static_cast<const uint32_t *>(s->pixels)[x];
}
} // namespace

// A row blitted at once goes through eight- and four-pixel SIMD steps; one pixel at a time goes through
// the scalar code. Both must give the same bytes, at any opacity and alpha.
TEST(SoftwareBlit, SimdAndScalarBlendAgree)
{
    std::mt19937 rng(12345);
    // 256 pixels let the index serve as the alpha, giving each value from 0 to 255 once.
    const int n = 256;
    std::vector<uint32_t> src(n), dst(n);
    for (int i = 0; i < n; ++i) {
        src[size_t(i)] = rng();
        dst[size_t(i)] = rng();
    }
    // Every source alpha from 0 to 255 appears; then blocks of eight clear, opaque and mixed
    // pixels (the whole-block shortcuts of the wider steps).
    std::vector<uint32_t> blocks(src);
    for (int i = 0; i < n; ++i) {
        src[size_t(i)] = (src[size_t(i)] & 0x00FFFFFFu) | (uint32_t(i) << 24);
        // Pixels 0 to 7 become clear, 8 to 15 opaque, 16 to 23 keep their random alpha, and 24
        // starts again with clear.
        const int kind = (i / 8) % 3;
        if (kind == 0)
            blocks[size_t(i)] &= 0x00FFFFFFu;
        if (kind == 1)
            blocks[size_t(i)] |= 0xFF000000u;
    }
    for (const std::vector<uint32_t> *pattern : {&src, &blocks}) {
        SurfacePtr source = row(*pattern);
        ASSERT_TRUE(source);
        for (uint8_t opacity : {uint8_t(255), uint8_t(254), uint8_t(128), uint8_t(55), uint8_t(1)}) {
            SurfacePtr whole = row(dst), single = row(dst);
            ASSERT_TRUE(whole && single);
            // The values are the source rectangle, the destination rectangle, the two mirror
            // flags, three tint channels and the opacity.
            BlitParams p{0, 0, n, 1, 0, 0, float(n), 1, false, false, 255, 255, 255, opacity};
            blitArgb(whole.get(), source.get(), p);
            for (int x = 0; x < n; ++x) {
                // Source and destination both start at x and are one pixel wide, so no group of
                // four or eight can form.
                BlitParams one{x, 0, 1, 1, float(x), 0, 1, 1, false, false, 255, 255, 255, opacity};
                blitArgb(single.get(), source.get(), one);
            }
            for (int x = 0; x < n; ++x)
                ASSERT_EQ(at(whole, x), at(single, x)) << "opacity " << int(opacity) << ", pixel " << x;
        }
    }
}

TEST(SoftwareBlit, RowsSplitIntoClearOpaqueAndMixedRuns)
{
    const uint32_t C = 0x00000000u, O = 0xFF102030u, M = 0x80102030u;
    // Expands counts into pixels: {3, C}, {20, O} gives 23 pixels, the first three clear.
    auto pixels = [](std::initializer_list<std::pair<int, uint32_t>> parts) {
        std::vector<uint32_t> v;
        for (auto [count, px] : parts)
            v.insert(v.end(), size_t(count), px);
        return v;
    };
    // A run packs its exclusive end column above two bits of kind, so a run ending at 20 is 80
    // combined with the kind.
    auto run = [](int end, PixelRuns::Kind k) { return (uint32_t(end) << 2) | k; };
    struct Case
    {
        const char *why;
        std::vector<uint32_t> row;
        std::vector<uint32_t> runs;
    };
    // Ends are running totals over the row: 3, 3 + 20 = 23, 23 + 2 = 25, 25 + 10 = 35. Short
    // stretches beside others become mixed: 4 opaque and 3 mixed pixels join into one run from 10
    // to 17. The 8 clear pixels in the last case are long enough to keep their kind.
    const Case cases[] = {
        {"one opaque row", pixels({{20, O}}), {run(20, PixelRuns::Opaque)}},
        {"a narrow row keeps its one kind", pixels({{5, C}}), {run(5, PixelRuns::Clear)}},
        {"short clear and mixed stretches merge",
         pixels({{3, C}, {20, O}, {2, M}, {10, C}}),
         {run(3, PixelRuns::Mixed), run(23, PixelRuns::Opaque), run(25, PixelRuns::Mixed), run(35, PixelRuns::Clear)}},
        {"a short opaque stretch is mixed",
         pixels({{10, C}, {4, O}, {3, M}, {10, C}}),
         {run(10, PixelRuns::Clear), run(17, PixelRuns::Mixed), run(27, PixelRuns::Clear)}},
        {"alphas 1 and 254 are mixed, 0 and 255 are not",
         pixels({{6, 0x01102030u}, {5, 0xFE102030u}, {9, O}, {8, C}, {1, O}}),
         {run(11, PixelRuns::Mixed), run(20, PixelRuns::Opaque), run(28, PixelRuns::Clear), run(29, PixelRuns::Mixed)}},
    };
    for (const Case &c : cases) {
        SurfacePtr s = row(c.row);
        ASSERT_TRUE(s);
        PixelRuns r = PixelRuns::of(s.get());
        // rowStart holds the index of each row's first run plus a closing entry, so one row gives
        // 0 and the number of runs.
        ASSERT_EQ(r.rowStart, (std::vector<uint32_t>{0, uint32_t(c.runs.size())})) << c.why;
        EXPECT_EQ(r.runs, c.runs) << c.why;
    }
    EXPECT_TRUE(PixelRuns::of(nullptr).empty());
}

// Drawing at the image's own size follows its runs (clear skipped, opaque copied or blended
// as opaque); it must give the bytes of blending every pixel, at any opacity and tint.
TEST(SoftwareBlit, DrawingByRunsEqualsDrawingEveryPixel)
{
    std::mt19937 rng(99);
    // 157 is 19 * 8 + 5, so rows do not divide evenly into the wide steps and leave pixels over at
    // the end.
    const int w = 157, h = 9;
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(source);
    for (int y = 0; y < h; ++y) {
        // Each row is located by the pitch in bytes, which may be larger than the width times
        // four.
        uint32_t *r = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(source->pixels) + y * source->pitch);
        for (int x = 0; x < w;) { // stretches of one kind, 1 to 40 long
            // Kind 0 is clear and 1 opaque. Kind 2 draws its alpha from 1 to 254 (rng() % 254 +
            // 1), so a mixed pixel never passes for one of the others.
            const int len = int(rng() % 40) + 1, kind = int(rng() % 3);
            for (int k = 0; k < len && x < w; ++k, ++x)
                r[x] = (rng() & 0xFFFFFFu) | (kind == 0 ? 0u : kind == 1 ? 0xFF000000u : (rng() % 254 + 1) << 24);
        }
    }
    const PixelRuns runs = PixelRuns::of(source.get());
    struct Case
    {
        uint8_t opacity, tint;
    };
    const Case cases[] = {{255, 255}, {254, 255}, {128, 255}, {77, 200}, {1, 255}, {255, 90}};
    for (const Case &c : cases) {
        // The target is 6 wider and 4 taller than the image, which is drawn at 3, 2. The margin
        // shows if one path writes outside the image.
        SurfacePtr byRuns(SDL_CreateRGBSurfaceWithFormat(0, w + 6, h + 4, 32, SDL_PIXELFORMAT_ARGB8888),
                          SDL_FreeSurface);
        SurfacePtr every(SDL_CreateRGBSurfaceWithFormat(0, w + 6, h + 4, 32, SDL_PIXELFORMAT_ARGB8888),
                         SDL_FreeSurface);
        ASSERT_TRUE(byRuns && every);
        // Both targets get the same varied backdrop at half alpha. The product wraps in 32 bits
        // and the shift clears its top byte, so the alpha stays 0x80.
        for (SDL_Surface *t : {byRuns.get(), every.get()})
            for (int i = 0; i < t->w * t->h; ++i)
                static_cast<uint32_t *>(t->pixels)[i] = 0x80000000u | (uint32_t(i) * 2654435761u >> 8);
        // The destination is the image's own size, which drawing by runs needs. The tint changes
        // the first and third channels and leaves the middle one at 255, so mixed-up channels
        // would show.
        const BlitParams p{0, 0, w, h, 3, 2, float(w), float(h), false, false, c.tint, 255, c.tint, c.opacity};
        for (bool withRuns : {true, false}) {
            std::vector<int> xmaps;
            DrawOp op;
            SDL_Surface *target = withRuns ? byRuns.get() : every.get();
            ASSERT_TRUE(prepareBlit(target, source.get(), p, xmaps, op, withRuns ? &runs : nullptr));
            // This proves that the runs were really taken up; if they were ignored, both targets
            // would be drawn the same way and the comparison would mean nothing.
            ASSERT_EQ(op.runs != nullptr, withRuns);
            // xmaps is filled by prepareBlit and may be reallocated there, so its data pointer is
            // taken only now.
            runDrawOp(target, op, xmaps.data(), 0, target->h);
        }
        for (int i = 0; i < byRuns->w * byRuns->h; ++i)
            ASSERT_EQ(static_cast<uint32_t *>(byRuns->pixels)[i], static_cast<uint32_t *>(every->pixels)[i])
                << "opacity " << int(c.opacity) << " tint " << int(c.tint) << " pixel " << i;
    }
}

// The renderer draws a scaled image either from a kept copy at the pixel size or straight from
// the image (when a copy would be much bigger); mirrored or not, both must give the same bytes.
TEST(SoftwareBlit, ScaledDrawsFromTheImageEqualDrawsFromAScaledCopy)
{
    std::mt19937 rng(7);
    const int sw = 14, sh = 12; // even heights: mirrored rows land on exact halves
    SurfacePtr source(SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    ASSERT_TRUE(source);
    for (int i = 0; i < sw * sh; ++i)
        static_cast<uint32_t *>(source->pixels)[i] = rng() | 0xFF000000u;
    struct Case
    {
        int w, h;
        float x, y;
    };
    // The sizes cover enlarging, fractional positions, an image partly off the top left,
    // shrinking, and one narrower but taller than the source.
    const Case cases[] = {{29, 18, 0, 0}, {30, 30, 3.4f, 2.6f}, {26, 22, -5, -4}, {7, 5, 1, 1}, {13, 36, 2, 0}};
    for (const Case &c : cases) {
        for (int flips = 0; flips < 4; ++flips) {
            // The two low bits of flips give the four combinations: 0 none, 1 horizontal, 2
            // vertical, 3 both.
            const bool fx = flips & 1, fy = flips & 2;
            SurfacePtr direct(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
            SurfacePtr viaCopy(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888),
                               SDL_FreeSurface);
            ASSERT_TRUE(direct && viaCopy);
            BlitParams p{0, 0, sw, sh, c.x, c.y, float(c.w), float(c.h), fx, fy, 255, 255, 255, 200};
            blitArgb(direct.get(), source.get(), p);
            int x0, w, y0, h;
            // The copy has to be made at the whole-pixel width and height the direct draw covers,
            // or the second draw would scale it again. The start positions are not needed.
            pixelSpan(p.dstX, p.dstW, x0, w);
            pixelSpan(p.dstY, p.dstH, y0, h);
            SurfacePtr copy(scaledCopy(source.get(), 0, 0, sw, sh, w, h, fx), SDL_FreeSurface);
            ASSERT_TRUE(copy);
            // The copy is already mirrored horizontally, so that flag is false here, while the
            // vertical flip is still left to the draw.
            BlitParams q{0, 0, w, h, c.x, c.y, float(c.w), float(c.h), false, fy, 255, 255, 255, 200};
            blitArgb(viaCopy.get(), copy.get(), q);
            for (int i = 0; i < 40 * 40; ++i)
                ASSERT_EQ(static_cast<uint32_t *>(direct->pixels)[i], static_cast<uint32_t *>(viaCopy->pixels)[i])
                    << c.w << "x" << c.h << " flips " << flips << " pixel " << i;
        }
    }
}
