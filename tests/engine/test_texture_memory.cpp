// What textures keep: full-size pixels only while needed, copies per size drawn, another
// screen's images dropped; and the area filter used for shrunk images drawn through SDL.
#include "EngineTestUtil.h"

#include "ImageScale.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace zge;
using zge_test::ScopedAssetDir;
using zge_test::TempDir;

namespace {

// The frame's pixels in [x0, x1) × [y0, y1) (top-left origin).
std::vector<uint32_t> framePixels(Harness &h, int x0, int y0, int x1, int y1)
{
    std::vector<uint32_t> out;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Color4B c = h.pixelAt(x, y);
            // Each colour is packed as 0xAARRGGBB, row after row, so two areas of the same size
            // can be compared with a plain ==. The upper bounds are excluded: 0 to 400 by 0 to 240
            // gives 96,000 values.
            out.push_back((uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
        }
    return out;
}

// Frames after which a texture drawn only from much smaller copies has let its pixels go
// (they stay a while after a copy is made, while sizes settle).
constexpr int kSettleFrames = 64;

// Supplies big.png, 300 × 180, and the asset directory, but no harness: the tests build their own,
// some of them several in turn, to compare a texture with a history against one that starts
// afresh.
struct TextureMemory : ::testing::Test
{
    TempDir assets;
    std::unique_ptr<ScopedAssetDir> env;
    void SetUp() override
    {
        // Four quadrants with a band across: nearest sampling at any size shows where it samples.
        ASSERT_TRUE(zge_test::writeQuadrantsPng(assets.file("big.png"), 300, 180, {255, 0, 0, 255}, {0, 255, 0, 255},
                                                {0, 0, 255, 128}, {255, 255, 0, 0}));
        env = std::make_unique<ScopedAssetDir>(assets.path());
    }

    // The sprite area drawn at `scale` on a fresh harness, first at `firstScale` for a few
    // frames when given (so the texture may have let its pixels go in between).
    std::vector<uint32_t> drawAt(float scale, float firstScale, bool *heldAfterFirst)
    {
        Harness h(400, 240);
        EXPECT_TRUE(h.ok()) << h.error();
        Scene *scene = Scene::create();
        Sprite *s = Sprite::create("big.png");
        EXPECT_NE(s, nullptr);
        if (!s)
            return {1u}; // never equal to a drawn frame
        // The fractional position makes the result depend on how edges are placed on the pixel
        // grid, so a copy made for slightly different edges shows up in the comparison.
        s->setPosition(200.3f, 120.6f);
        scene->addChild(s);
        h.runScene(scene);
        // A firstScale of 0 skips this stage, which gives the reference frame. Whether the pixels
        // are held is read before the scale changes, because drawing at the new size may bring
        // them back.
        if (firstScale > 0) {
            s->setScale(firstScale);
            h.step(kSettleFrames);
            if (heldAfterFirst)
                *heldAfterFirst = s->getTexture()->holdsPixels();
        }
        s->setScale(scale);
        h.step(1);
        return framePixels(h, 0, 0, 400, 240);
    }
};

} // namespace

TEST_F(TextureMemory, PixelsGoWhenDrawnFromMuchSmallerCopiesAndComeBackForANewSize)
{
    struct Case
    {
        const char *what;
        float first, then;
        bool expectHeld;
    };
    // At a third the copy is 100 × 60, a ninth of the image's pixels, and the image can go. At 0.9
    // it is 270 × 162, or 81% of them, and the image stays.
    const Case cases[] = {
        {"a third, then a half", 1.0f / 3, 0.5f, false},         {"a third, then full size", 1.0f / 3, 1.0f, false},
        {"near full size keeps the pixels", 0.9f, 0.5f, true},   {"full size keeps the pixels", 1.0f, 1.0f / 3, true},
        {"much larger draws from the image", 2.0f, 0.25f, true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of what is expected, so the check below fails if drawAt returns
        // early without setting it.
        bool held = !c.expectHeld;
        const std::vector<uint32_t> after = drawAt(c.then, c.first, &held);
        const std::vector<uint32_t> fresh = drawAt(c.then, 0, nullptr);
        EXPECT_EQ(held, c.expectHeld) << c.what;
        EXPECT_TRUE(after == fresh) << c.what << ": the frame differs from one drawn by a texture that never let go";
    }
}

// Moving by fractions of a pixel, a sprite shown at 94.1 × 56.5 pixels is drawn 94 or 95 wide
// and 56 or 57 high: the copies of those sizes were made with the first, so the image, once let
// go, is not read again.
TEST_F(TextureMemory, ASpriteShownSmallMovesWithoutReadingItsFileAgain)
{
    const float scale = 0.3137f;
    // Quarter-pixel steps: the eight moves add up to two whole pixels and meet each of the
    // fractions 0, 0.25, 0.5 and 0.75 twice, so the sizes these positions call for come up more
    // than once.
    auto at = [](int i) { return Vec2(200.0f + 0.25f * float(i), 120.0f + 0.25f * float(i)); };
    auto sprite = [&](Harness &h, const Vec2 &p) {
        Scene *scene = Scene::create();
        Sprite *s = Sprite::create("big.png");
        if (s) {
            s->setScale(scale);
            s->setPosition(p);
            scene->addChild(s);
        }
        h.runScene(scene);
        return s;
    };
    std::vector<std::vector<uint32_t>> moved;
    {
        // The inner block ends this harness before the loop below builds its own, so those sprites
        // don't draw from copies made here.
        Harness h(400, 240);
        ASSERT_TRUE(h.ok()) << h.error();
        Sprite *s = sprite(h, at(0));
        ASSERT_NE(s, nullptr);
        h.step(kSettleFrames);
        ASSERT_FALSE(s->getTexture()->holdsPixels()) << "drawn only from a copy a tenth of its size";
        for (int i = 1; i <= 8; ++i) {
            s->setPosition(at(i));
            h.step(1);
            // If a move needed a copy of a size not yet made, the image would have to be decoded
            // again and its pixels would be held after the step.
            EXPECT_FALSE(s->getTexture()->holdsPixels()) << "moved by " << 0.25f * float(i) << " pixels";
            moved.push_back(framePixels(h, 0, 0, 400, 240));
        }
    }
    // Each position is drawn again by a new harness in its first frame, from copies made on the
    // spot. The recorded frames start with move 1, hence the index i - 1.
    for (int i = 1; i <= 8; ++i) {
        Harness h(400, 240);
        ASSERT_TRUE(sprite(h, at(i)));
        h.step(1);
        EXPECT_TRUE(framePixels(h, 0, 0, 400, 240) == moved[size_t(i - 1)])
            << "moved by " << 0.25f * float(i) << " pixels: not the frame of a sprite drawn there from the start";
    }
}

// A copy near the image's size (drawing it costs less than sampling the image) keeps the image,
// and goes once it has not been drawn for a while.
TEST_F(TextureMemory, ACopyNearFullSizeGoesWhenNotDrawnForAWhile)
{
    ASSERT_TRUE(zge_test::writeBandsPng(assets.file("dot.png"), 4, 4, {{9, 9, 9, 255}}, true));
    Harness h(400, 240);
    ASSERT_TRUE(h.ok()) << h.error();
    Scene *scene = Scene::create();
    Sprite *big = Sprite::create("big.png");
    Sprite *dot = Sprite::create("dot.png");
    ASSERT_TRUE(big && dot);
    big->setScale(0.9f);
    big->setPosition(200, 120);
    scene->addChild(big);
    scene->addChild(dot);
    h.runScene(scene);
    h.step(2);
    Texture *t = big->getTexture();
    // At four bytes a pixel the image takes 300 × 180 × 4 = 216,000 bytes and the copy at scale
    // 0.9 takes 270 × 162 × 4 = 174,960. The exact sum below also shows that no second copy is
    // kept.
    const size_t image = size_t(300) * 180 * 4, copy = size_t(270) * 162 * 4;
    EXPECT_TRUE(t->holdsPixels());
    EXPECT_EQ(t->heldBytes(), image + copy);
    // Hidden, not removed: the sprite goes on holding its texture, so what changes is that the
    // copy is no longer drawn.
    big->setVisible(false);
    for (int i = 0; i < 130; ++i) { // drawn frames without the copy
        // Moving the dot gives each step something new to show, so the frames counted here don't
        // depend on how an unchanged picture is treated.
        dot->setPosition(float(i), 10);
        h.step(1);
    }
    EXPECT_EQ(t->heldBytes(), image) << "the copy went, the image stays";
    big->setVisible(true);
    h.step(1);
    EXPECT_EQ(t->heldBytes(), image + copy) << "made again when drawn again";
}

TEST_F(TextureMemory, ASceneChangeDropsTheImagesOnlyTheOldSceneUsed)
{
    ASSERT_TRUE(zge_test::writeBandsPng(assets.file("kept.png"), 30, 30, {{1, 2, 3, 255}}, true));
    Harness h(200, 100);
    ASSERT_TRUE(h.ok()) << h.error();
    TextureCache *cache = Director::getInstance()->getTextureCache();
    Scene *first = Scene::create();
    first->addChild(Sprite::create("big.png"));
    // Loaded straight into the cache with no sprite using it, so after the scene change nothing
    // but the reference taken below speaks for keeping it.
    Texture *kept = cache->addImage("kept.png");
    ASSERT_NE(kept, nullptr);
    kept->retain(); // held outside any scene, e.g. a template
    h.runScene(first);
    h.step(2);
    EXPECT_EQ(cache->size(), 2u);
    const size_t before = cache->heldBytes();
    // An empty scene uses no images, so big.png loses its last user when the first scene goes. The
    // cache then holds one image instead of two, and fewer bytes.
    h.runScene(Scene::create());
    h.step(2);
    EXPECT_EQ(cache->size(), 1u);
    // The cache is keyed by the file's full path, not the short name given to addImage. Getting
    // the same pointer back shows that the image stayed and was not loaded a second time.
    EXPECT_EQ(cache->getTextureForKey(assets.file("kept.png")), kept);
    EXPECT_LT(cache->heldBytes(), before);
    kept->release();
}

TEST_F(TextureMemory, NineSlicesOfOneImageAndSizeShareTheirComposition)
{
    Harness h(300, 200);
    ASSERT_TRUE(h.ok()) << h.error();
    Scene *scene = Scene::create();
    h.runScene(scene);
    auto add = [&](float x) {
        NineSlice *n = NineSlice::create("big.png", {40, 40, 40, 40});
        if (!n)
            return n;
        n->setPreferredSize({300, 180});
        // The size on screen is 300 × 0.4 by 180 × 0.4, or 120 × 72 pixels. It is the same for
        // both slices, which is what lets them share one composition.
        n->setScale(0.4f);
        n->setPosition(x, 100);
        scene->addChild(n);
        return n;
    };
    NineSlice *a = add(80);
    ASSERT_NE(a, nullptr);
    // The first slice must be drawn before the second exists, so that its composition is ready to
    // be found and the two counts come out as 1 and 0.
    h.step(1);
    // Placed 140 pixels to the right of the first: the two cover x 20 to 140 and 160 to 280, the
    // areas compared at the end. A whole-pixel distance keeps both on the same grid fractions.
    NineSlice *b = add(220); // the same size on screen
    ASSERT_NE(b, nullptr);
    h.step(1);
    EXPECT_EQ(a->getComposeCount(), 1u);
    EXPECT_EQ(b->getComposeCount(), 0u) << "the second one reuses the first one's composition";
    // Both draw the same pixels.
    EXPECT_TRUE(framePixels(h, 20, 60, 140, 140) == framePixels(h, 160, 60, 280, 140));
}

namespace {

// The pixels of an SDL texture drawn 1:1 at the top-left of the offscreen frame.
std::vector<uint32_t> drawnThroughSdl(SDL_Texture *t, int w, int h)
{
    Backend *backend = Director::getInstance()->getBackend();
    SDL_Renderer *r = backend ? backend->getSdlRenderer() : nullptr;
    SDL_Surface *frame = backend ? backend->getDirectTarget() : nullptr;
    if (!r || !frame || !t)
        return {1u};
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // With blending off, the copy writes the texture's pixels into the frame as they are, alpha
    // included, so the result can be compared byte for byte. Blending is switched back on
    // afterwards because the texture still belongs to the engine.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    const SDL_Rect d{0, 0, w, h};
    SDL_RenderCopy(r, t, nullptr, &d);
    // SDL may batch the copy. The flush makes it reach the frame's surface before the loop below
    // reads that memory directly.
    SDL_RenderFlush(r);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.push_back(static_cast<const uint32_t *>(frame->pixels)[y * (frame->pitch / 4) + x]);
    return out;
}

} // namespace

TEST_F(TextureMemory, ImagesDrawnOnlyThroughTheRendererLetTheirPixelsGoAndDecodeThemForANewSize)
{
    // The window's way: shrunk copies uploaded to the renderer, nothing drawn from the pixels.
    Harness h(400, 240);
    ASSERT_TRUE(h.ok()) << h.error();
    // The running scene is empty, so stepping the harness passes frames without drawing this
    // texture from its own pixels.
    h.runScene(Scene::create());
    h.step(1);
    Texture *t = Director::getInstance()->getTextureCache()->addImage("big.png"); // 300 x 180
    ASSERT_NE(t, nullptr);
    t->retain(); // as a sprite would
    struct Case
    {
        const char *what;
        int dw, dh;
    };
    // The areas are 69%, 11% and 44% of the image. The pixels are expected to be gone at the end
    // of each case, so the second and third both have to decode the file again to make their copy.
    const Case cases[] = {
        {"near full size (more than half the area)", 250, 150},
        {"a third", 100, 60},
        {"another size after the pixels went", 200, 120},
    };
    for (const Case &c : cases) {
        SDL_Texture *copy = t->getSizedSdlTexture(0, 0, 300, 180, c.dw, c.dh);
        ASSERT_NE(copy, nullptr) << c.what;
        h.step(kSettleFrames);
        EXPECT_FALSE(t->holdsPixels()) << c.what << ": the pixels are kept although only the renderer draws";
        // Created from the file and not through the cache, so it is a separate texture whose copy
        // comes from newly decoded pixels. That makes it the reference for the copy made by the
        // long-lived one.
        Texture *fresh = Texture::createWithFile(assets.file("big.png"));
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(drawnThroughSdl(copy, c.dw, c.dh) ==
                    drawnThroughSdl(fresh->getSizedSdlTexture(0, 0, 300, 180, c.dw, c.dh), c.dw, c.dh))
            << c.what << ": the copy differs from one made by a texture that never let go";
    }
    t->release();
}

TEST(AreaScale, EachPixelIsTheCoverageWeightedMeanInPremultipliedAlpha)
{
    // Builds a surface from a list of pixels given row by row. Rows are addressed through the
    // pitch, which is in bytes and may be larger than the width × 4. The caller frees it.
    auto surface = [](int w, int h, const std::vector<uint32_t> &px) {
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                static_cast<uint32_t *>(s->pixels)[y * (s->pitch / 4) + x] = px[size_t(y * w + x)];
        return s;
    };
    struct Case
    {
        const char *what;
        int w, h;
        std::vector<uint32_t> in;
        int dw, dh;
        std::vector<uint32_t> expected;
    };
    // The checker averages to 127.5, rounded to 0x80. A red pixel beside a clear one halves the
    // alpha but keeps red at 0xFF, because colour is weighted by alpha. For 3 to 2, each target
    // spans 1.5 pixels: the outer one weighs 2/3 and the middle one 1/3, and 255/3 = 85 = 0x55.
    const Case cases[] = {
        {"black and white checker to grey", 2, 2, {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}, 1, 1, {0xFF808080}},
        {"a clear pixel adds no dark fringe", 2, 1, {0xFFFF0000, 0x00000000}, 1, 1, {0x80FF0000}},
        {"all clear stays clear", 2, 2, {0, 0, 0, 0}, 1, 1, {0}},
        {"thirds: 3 to 2 weighs the middle pixel half to each",
         3,
         1,
         {0xFF000000, 0xFFFFFFFF, 0xFF000000},
         2,
         1,
         {0xFF555555, 0xFF555555}},
        {"same size copies", 2, 1, {0xFF102030, 0x80405060}, 2, 1, {0xFF102030, 0x80405060}},
        {"a growing side takes the nearest pixel",
         2,
         1,
         {0xFF000000, 0xFFFFFFFF},
         4,
         1,
         {0xFF000000, 0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF}},
    };
    for (const Case &c : cases) {
        SDL_Surface *in = surface(c.w, c.h, c.in);
        SDL_Surface *out = areaScaledCopy(in, 0, 0, c.w, c.h, c.dw, c.dh);
        ASSERT_NE(out, nullptr) << c.what;
        for (int i = 0; i < c.dw * c.dh; ++i) {
            // The running index is split into row i / dw and column i % dw, so padding at the end
            // of a row is skipped.
            const uint32_t got = static_cast<uint32_t *>(out->pixels)[(i / c.dw) * (out->pitch / 4) + i % c.dw];
            EXPECT_EQ(got, c.expected[size_t(i)]) << c.what << " pixel " << i << std::hex << " got 0x" << got;
        }
        SDL_FreeSurface(out);
        SDL_FreeSurface(in);
    }
    EXPECT_EQ(areaScaledCopy(nullptr, 0, 0, 1, 1, 1, 1), nullptr);
}

namespace {

// The filter written plainly (each row's taps recomputed for every target row, libm rounding):
// the engine's faster one must give the same bytes.
SDL_Surface *plainAreaScaledCopy(const SDL_Surface *source, int x, int y, int w, int h, int dw, int dh)
{
    struct Tap
    {
        int src;
        float weight;
    };
    // Lists, for each of n target pixels, the source pixels it covers along one axis of length m,
    // with weights that add up to about 1. Columns and rows use it separately, which works because
    // the coverage of a rectangle is the product of its width and height shares.
    auto taps = [](int m, int n) {
        std::vector<std::vector<Tap>> out(static_cast<size_t>(n));
        const double k = double(m) / double(n);
        for (int i = 0; i < n; ++i) {
            // A side that grows or stays the same takes the one pixel under the target's centre.
            // From 2 to 4, k is 0.5 and the centres 0.25, 0.75, 1.25, 1.75 give pixels 0, 0, 1, 1.
            // The min keeps rounding from stepping past the end.
            if (k <= 1.0) {
                out[size_t(i)].push_back({std::min(m - 1, int((i + 0.5) * k)), 1.0f});
                continue;
            }
            const double a = i * k, b = (i + 1) * k;
            // The target covers a to b in source pixels. From 3 to 2, the first spans 0 to 1.5 and
            // gets pixel 0 with 1/1.5 and pixel 1 with 0.5/1.5. The test against m guards the last
            // target, where b may round to slightly more than m.
            for (int s = int(a); s < m && s < b; ++s) {
                const double wt = std::min(b, double(s + 1)) - std::max(a, double(s));
                // Drops slivers that come from rounding of a and b, not from real coverage.
                if (wt > 1e-9)
                    out[size_t(i)].push_back({s, float(wt / k)});
            }
        }
        return out;
    };
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    const auto cols = taps(w, dw), rows = taps(h, dh);
    // Four floats per target pixel: alpha, then red, green and blue each multiplied by alpha. One
    // holds the current source row scaled across, the other the weighted sum of those rows.
    // Results are compared byte for byte, so changing float to double or the order of additions
    // could tip a rounding.
    std::vector<float> line(size_t(dw) * 4), sum(size_t(dw) * 4);
    for (int ty = 0; ty < dh; ++ty) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap &r : rows[size_t(ty)]) {
            const auto *in = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(source->pixels) +
                                                                size_t(y + r.src) * size_t(source->pitch)) +
                             x;
            for (int tx = 0; tx < dw; ++tx) {
                float a = 0, cr = 0, cg = 0, cb = 0;
                for (const Tap &c : cols[size_t(tx)]) {
                    const uint32_t px = in[c.src];
                    // Colours are weighted by this product of alpha and coverage, so a clear pixel
                    // adds nothing, whatever colour its hidden bytes hold.
                    const float pa = float(px >> 24) * c.weight;
                    a += pa;
                    cr += float((px >> 16) & 0xFFu) * pa;
                    cg += float((px >> 8) & 0xFFu) * pa;
                    cb += float(px & 0xFFu) * pa;
                }
                float *l = &line[size_t(tx) * 4];
                l[0] = a, l[1] = cr, l[2] = cg, l[3] = cb;
            }
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += line[i] * r.weight;
        }
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + size_t(ty) * size_t(out->pitch));
        for (int tx = 0; tx < dw; ++tx) {
            const float *s = &sum[size_t(tx) * 4];
            const float a = s[0];
            auto channel = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
            // Zero alpha is written as 0, which also avoids dividing by it. Otherwise the colour
            // is divided by the summed alpha to undo the weighting: opaque red beside clear gives
            // alpha 127.5, rounded to 128, and red 255 × 127.5 / 127.5 = 255.
            o[tx] = a <= 0.0f
                        ? 0u
                        : (channel(a) << 24) | (channel(s[1] / a) << 16) | (channel(s[2] / a) << 8) | channel(s[3] / a);
        }
    }
    return out;
}

} // namespace

TEST(AreaScale, GivesTheSameBytesAsThePlainFilterOnRandomImagesAndSizes)
{
    // The seed is fixed, so a failing round number leads to the same image and sizes when the test
    // is run again with the same build.
    std::mt19937 rng(20261225);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 300; ++round) {
        const int sw = pick(1, 160), sh = pick(1, 160);
        SDL_Surface *src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(src, nullptr);
        // The 300 rounds split evenly, 100 for each kind of alpha. Fully opaque and fully clear
        // pixels are the extremes, where a faster filter might take a shortcut.
        const int alphaKind = round % 3; // opaque, clear and opaque, any alpha
        for (int yy = 0; yy < sh; ++yy)
            for (int xx = 0; xx < sw; ++xx) {
                uint32_t px = uint32_t(rng()) & 0xFFFFFFu;
                const uint32_t a = alphaKind == 0 ? 255u : alphaKind == 1 ? (rng() % 2 ? 255u : 0u) : rng() % 256;
                static_cast<uint32_t *>(src->pixels)[yy * (src->pitch / 4) + xx] = px | (a << 24);
            }
        // The width and height are picked after the corner and limited by it, so the rectangle
        // stays inside the source: with a width of 160 and x = 150, w is 1 to 10.
        const int x = pick(0, sw - 1), y = pick(0, sh - 1), w = pick(1, sw - x), h = pick(1, sh - y);
        // Mostly shrinking (the filter's use), some sides growing or kept.
        const int dw = round % 5 == 0 ? pick(1, 2 * w) : pick(1, w), dh = round % 7 == 0 ? pick(1, 2 * h) : pick(1, h);
        SDL_Surface *fast = areaScaledCopy(src, x, y, w, h, dw, dh);
        SDL_Surface *plain = plainAreaScaledCopy(src, x, y, w, h, dw, dh);
        ASSERT_NE(fast, nullptr);
        // Rows are compared one at a time over dw × 4 bytes, leaving out any padding, whose
        // content is not part of the image. The loop stops at the first row that differs.
        bool same = true;
        for (int yy = 0; yy < dh && same; ++yy)
            same = std::memcmp(static_cast<uint8_t *>(fast->pixels) + yy * fast->pitch,
                               static_cast<uint8_t *>(plain->pixels) + yy * plain->pitch, size_t(dw) * 4) == 0;
        EXPECT_TRUE(same) << "round " << round << ": " << w << "x" << h << " at " << x << "," << y << " of " << sw
                          << "x" << sh << " to " << dw << "x" << dh;
        SDL_FreeSurface(fast);
        SDL_FreeSurface(plain);
        SDL_FreeSurface(src);
    }
}
