// Offscreen rendering: a demo scene saved as PNG, checked at a few points.
#include "EngineTestUtil.h"

#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Renderer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace zge;
using zge_test::near;
using zge_test::pngPixel;
using zge_test::ScopedAssetDir;
using zge_test::ScopedEnv;
using zge_test::str;
using zge_test::TempDir;

namespace {
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kYellow{255, 255, 0, 255}, kMagenta{255, 0, 255, 255}, kBlack{0, 0, 0, 255};

// Each test starts from fresh temporary folders, its own image files and a new 300 × 100 harness.
// SetUp points the asset directory at the folder before building the harness, and TearDown goes
// the other way, so the directory stays set for as long as the harness lives.
struct RenderFixture : ::testing::Test
{
    TempDir assets, out;
    std::unique_ptr<ScopedAssetDir> env;
    std::unique_ptr<Harness> h;
    void SetUp() override
    {
        // The last argument picks the direction of the bands: true puts them side by side (red
        // left, green right), false stacks them from the top (yellow over magenta). The probes
        // below depend on this layout.
        ASSERT_TRUE(zge_test::writeBandsPng(assets.file("halves.png"), 40, 20, {kRed, kGreen}, true));
        ASSERT_TRUE(zge_test::writeBandsPng(assets.file("stripes.png"), 20, 40, {kYellow, kMagenta}, false));
        ASSERT_TRUE(zge_test::writeBandsPng(assets.file("white.png"), 20, 20, {kWhite}, true));
        env = std::make_unique<ScopedAssetDir>(assets.path());
        h = std::make_unique<Harness>(300, 100);
        ASSERT_TRUE(h->ok()) << h->error();
    }
    void TearDown() override
    {
        h.reset();
        env.reset();
    }
    // Creates a sprite centred on (x, y) and hands it to the parent. A failed load is reported
    // with EXPECT, because gtest's ASSERT macros return without a value and can't be used in a
    // function that returns a pointer.
    Sprite *sprite(Node *parent, const char *file, float x, float y)
    {
        Sprite *s = Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        if (!s)
            return nullptr;
        s->setPosition(x, y);
        parent->addChild(s);
        return s;
    }
};
} // namespace

TEST_F(RenderFixture, DemoSceneToPngHasTheExpectedColours)
{
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create(kBlue));
    // Positions are sprite centres, so the 40 × 20 image at (30, 50) covers x 10 to 50 and y 40 to
    // 60. The probes at x 15 and 45 fall well inside its red and green halves, away from the
    // edges.
    sprite(scene, "halves.png", 30, 50);                      // red | green
    sprite(scene, "halves.png", 80, 50)->setFlippedX(true);   // green | red
    sprite(scene, "stripes.png", 120, 50)->setFlippedY(true); // magenta over yellow
    // White at 128/255 over blue gives 255 × 128/255 = 128 in red and green, while blue gets 128 +
    // 127 = 255. That is the {128, 128, 255} probed below.
    sprite(scene, "white.png", 160, 50)->setOpacity(128);     // half white over blue
    // This sprite is there to supply its texture. It is hidden so that it doesn't paint over the
    // lower left corner, where the background is probed at (5, 5).
    Sprite *src = sprite(scene, "halves.png", 0, 0);
    src->setVisible(false);
    Sprite *part = Sprite::createWithTexture(src->getTexture(), {20, 0, 20, 20}); // the green half
    ASSERT_NE(part, nullptr);
    part->setPosition(200, 50);
    scene->addChild(part);
    Sprite *big = sprite(scene, "halves.png", 260, 50);
    // Doubling the height stretches the sprite from y 40–60 to y 30–70. The probes at y 68 and 32
    // lie outside the unscaled image, so they fail if the scale is ignored.
    big->setScale(1.0f, 2.0f); // 40 × 40
    Layer *faded = Layer::create();
    // Without the cascade flag the layer's opacity would not reach its child: the white sprite has
    // full opacity of its own and would show at (30, 85).
    faded->setCascadeOpacityEnabled(true);
    faded->setOpacity(0);
    scene->addChild(faded);
    sprite(faded, "white.png", 30, 85); // hidden by the cascade
    h->runScene(scene);
    h->step();
    std::string png = out.file("demo.png");
    ASSERT_TRUE(h->saveScreenshot(png));

    struct Probe
    {
        const char *what;
        int x, y; // world coordinates (y up)
        Color4B expected;
    };
    const Probe probes[] = {
        {"background", 5, 5, kBlue},
        {"sprite left half", 15, 50, kRed},
        {"sprite right half", 45, 50, kGreen},
        {"mirrored left half", 65, 50, kGreen},
        {"mirrored right half", 95, 50, kRed},
        {"flipped: top shows the bottom band", 120, 65, kMagenta},
        {"flipped: bottom shows the top band", 120, 35, kYellow},
        {"half opacity blends", 160, 50, {128, 128, 255, 255}},
        {"texture rectangle shows only its part", 195, 50, kGreen},
        {"texture rectangle keeps its own size", 215, 50, kBlue},
        {"scaled in y reaches further up", 250, 68, kRed},
        {"scaled sprite right half", 270, 32, kGreen},
        {"cascade to zero hides the child", 30, 85, kBlue},
    };
    for (const Probe &p : probes) {
        // The file's rows count down from the top while the probes count up from the bottom, so y
        // 65 is read from row 100 - 1 - 65 = 34.
        Color4B got = pngPixel(png, p.x, 100 - 1 - p.y);
        EXPECT_TRUE(near(got, p.expected)) << p.what << ": got " << str(got) << " want " << str(p.expected);
        // Compared with the colour read from the file, not with the expected one: this checks that
        // both ways of reading a frame agree, even where the scene itself came out wrong.
        EXPECT_TRUE(near(h->pixelAt(float(p.x), float(p.y)), got)) << p.what << ": pixelAt agrees with the file";
    }
}

TEST_F(RenderFixture, ColourLayerTintAndOpacity)
{
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create(kBlack));
    // White at alpha 125 over black gives 125 in each channel. The layer is 100 wide and starts at
    // the left edge, so x 50 is dimmed and x 150 keeps the black below. The tint multiplies: white
    // × (255, 0, 0) is red.
    ColorLayer *dim = ColorLayer::create({255, 255, 255, 125}, 100, 100);
    scene->addChild(dim);
    Sprite *tinted = sprite(scene, "white.png", 200, 50);
    tinted->setColor({255, 0, 0});
    h->runScene(scene);
    h->step();
    EXPECT_TRUE(near(h->pixelAt(50, 50), {125, 125, 125, 255})) << str(h->pixelAt(50, 50));
    EXPECT_TRUE(near(h->pixelAt(150, 50), kBlack));
    EXPECT_TRUE(near(h->pixelAt(200, 50), kRed)) << str(h->pixelAt(200, 50));
}

TEST_F(RenderFixture, NoDrawModeDrawsOnlyOnDemand)
{
    // The fixture's harness is destroyed first. Assigning straight away would build the new one
    // while the old one still existed, since the right-hand side is evaluated before the old
    // object is released.
    h.reset();
    h = std::make_unique<Harness>(100, 100, false);
    ASSERT_TRUE(h->ok());
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create(kGreen));
    h->runScene(scene);
    h->step(3);
    EXPECT_EQ(Director::getInstance()->lastDrawCalls(), 0u) << "frames are not drawn";
    EXPECT_TRUE(near(h->pixelAt(50, 50), kGreen)) << "a screenshot draws on demand";
    EXPECT_TRUE(h->saveScreenshot(out.file("nodraw.png")));
}

TEST_F(RenderFixture, DesignResolutionPolicies)
{
    struct Case
    {
        const char *why;
        float dw, dh;
        ResolutionPolicy policy;
        Size visible;
        Vec2 origin;
    };
    // Frame 300 × 100.
    const Case cases[] = {
        {"design = frame: one unit per pixel", 300, 100, ResolutionPolicy::NoBorder, {300, 100}, {0, 0}},
        {"no border crops the longer side", 150, 100, ResolutionPolicy::NoBorder, {150, 50}, {0, 25}},
        {"show all keeps the whole design", 150, 100, ResolutionPolicy::ShowAll, {150, 100}, {0, 0}},
        {"exact fit stretches", 150, 100, ResolutionPolicy::ExactFit, {150, 100}, {0, 0}},
    };
    // No border takes the larger of the two scales: max(300/150, 100/100) = 2, so 150 × 50 units
    // are visible and the crop starts at (100 - 50) / 2 = 25. Show all takes the smaller, 1, and
    // the design fits whole. Exact fit uses 2 across and 1 down.
    for (const Case &c : cases) {
        View *v = View::create("GameScene");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getFrameSize(), Size(300, 100));
        v->setDesignResolutionSize(c.dw, c.dh, c.policy);
        EXPECT_EQ(v->getVisibleSize(), c.visible) << c.why;
        EXPECT_EQ(v->getVisibleOrigin(), c.origin) << c.why;
        // The middle of the frame maps to the middle of the design under each policy. With no
        // border, x is 150/2 = 75 and y is 50/2 plus the origin's 25, which is 50.
        Vec2 centre = v->pixelToWorld(150, 50);
        EXPECT_FLOAT_EQ(centre.x, c.dw / 2) << c.why;
        EXPECT_FLOAT_EQ(centre.y, c.dh / 2) << c.why;
    }
}

namespace {
// Draws the scene through SDL's renderer alone, or with the engine's direct drawing.
SDL_Surface *drawWith(Harness &h, Node *scene, bool direct)
{
    Backend *b = h.backend();
    SDL_Renderer *sdl = b->getSdlRenderer();
    Renderer r(sdl, 1, 1, 0, 0, b->getFrameSize().height, direct ? b->getDirectTarget() : nullptr);
    // Both ways of drawing share one backend, so the clear wipes what the previous call left in
    // the frame.
    r.clear({0, 0, 0, 255});
    scene->visit(r, DrawContext{});
    // The order matters: the engine's queued draws go out first, then SDL runs the commands it has
    // batched, and after that the frame is read. Reading earlier could miss draws still waiting in
    // a queue. The caller frees the returned surface.
    r.flush();
    SDL_RenderFlush(sdl);
    return b->readFrame();
}

// Pixels (of w × h) where the two frames differ by more than 3 in a colour channel.
int differingPixels(const SDL_Surface *a, const SDL_Surface *b)
{
    int differing = 0, total = a->w * a->h;
    for (int i = 0; i < total; ++i) {
        uint32_t pa = static_cast<uint32_t *>(a->pixels)[i], pb = static_cast<uint32_t *>(b->pixels)[i];
        // Pixels are 0xAARRGGBB, so 0xFF1E3C5A gives 30, 60, 90. Both alphas are set to 255, which
        // leaves the colour channels to decide.
        Color4B ca(uint8_t(pa >> 16), uint8_t(pa >> 8), uint8_t(pa), 255),
            cb(uint8_t(pb >> 16), uint8_t(pb >> 8), uint8_t(pb), 255);
        if (!near(ca, cb, 3))
            ++differing;
    }
    return differing;
}

// Draws the scene twice, first through SDL and then directly, and allows fewer than 200 differing
// pixels, under 1% of a 300 × 100 frame. The scene is visited by hand and need not be running. A
// failed ASSERT here leaves this helper, not the calling test.
void expectDirectMatchesSdl(Harness &h, Node *scene, const char *why)
{
    SDL_Surface *a = drawWith(h, scene, false);
    SDL_Surface *b = drawWith(h, scene, true);
    ASSERT_TRUE(a && b);
    // Sampling may differ by one pixel along the band edges of a scaled image; nothing else.
    EXPECT_LT(differingPixels(a, b), 200) << why;
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
}
} // namespace

TEST_F(RenderFixture, DirectDrawingMatchesSdlsRenderer)
{
    ASSERT_TRUE(zge_test::writeQuadrantsPng(assets.file("quads.png"), 40, 40, kRed, kGreen, kBlue, {255, 255, 0, 128}));
    // A clear quadrant (skipped) beside opaque and faint ones.
    ASSERT_TRUE(
        zge_test::writeQuadrantsPng(assets.file("holes.png"), 40, 40, kRed, {0, 0, 0, 0}, kBlue, {0, 255, 0, 40}));
    struct Case
    {
        const char *why;
        const char *file;
        float x, y, sx, sy;
        bool fx, fy;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {"plain", "quads.png", 50, 50, 1, 1, false, false, 255, Color3B::white()},
        {"scaled up, fractional position", "quads.png", 100.4f, 50.6f, 1.7f, 1.3f, false, false, 255, Color3B::white()},
        {"scaled down and mirrored", "quads.png", 200, 50, 0.55f, 0.8f, true, false, 255, Color3B::white()},
        {"mirrored both ways, translucent", "quads.png", 260, 50, 1, 1, true, true, 128, Color3B::white()},
        {"tinted and translucent", "quads.png", 50, 20, 1, 0.5f, false, false, 200, {255, 128, 0}},
        {"partly off screen", "quads.png", 295, 95, 1, 1, false, true, 255, Color3B::white()},
        {"clear quadrant", "holes.png", 70, 48, 1, 1, false, false, 255, Color3B::white()},
        {"clear quadrant, off the left edge, scaled", "holes.png", 5, 30, 1.5f, 2.2f, false, false, 255,
         Color3B::white()},
        {"clear quadrant, mirrored and faded", "holes.png", 150, 60, 1.2f, 1, true, false, 90, Color3B::white()},
        {"clear quadrant, tinted", "holes.png", 230, 40, 1, 1, false, true, 255, {128, 255, 64}},
    };
    for (const Case &c : cases) {
        Scene *scene = Scene::create();
        scene->addChild(ColorLayer::create({30, 60, 90, 255}));
        // The pale layer covers the lower left 120 × 40, so translucent sprites there blend over
        // two backdrops. Its red comes to 30 × 155/255 + 100, about 118, against 30 elsewhere.
        scene->addChild(ColorLayer::create({255, 255, 255, 100}, 120, 40));
        Sprite *s = sprite(scene, c.file, c.x, c.y);
        s->setScale(c.sx, c.sy);
        s->setFlippedX(c.fx);
        s->setFlippedY(c.fy);
        s->setOpacity(c.opacity);
        s->setColor(c.tint);
        expectDirectMatchesSdl(*h, scene, c.why);
    }
}

// More sizes of one image in one frame than the texture keeps scaled copies of: the queued
// draws of evicted copies still land, in order.
TEST_F(RenderFixture, DirectDrawingKeepsEvictedCopiesInOrder)
{
    ASSERT_TRUE(
        zge_test::writeQuadrantsPng(assets.file("holes.png"), 40, 40, kRed, {0, 0, 0, 0}, kBlue, {0, 255, 0, 40}));
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create({30, 60, 90, 255}));
    for (int i = 0; i < 12; ++i) {
        // The copies range from 32 to 98 pixels wide but stand 22 apart, so neighbours overlap and
        // a draw landing out of order would change the picture.
        Sprite *s = sprite(scene, "holes.png", 20.0f + 22.0f * float(i), 35.0f + 3.0f * float(i));
        s->setScale(0.8f + 0.15f * float(i));
        s->setFlippedX(i % 2 == 1);
    }
    expectDirectMatchesSdl(*h, scene, "twelve sizes");
}
