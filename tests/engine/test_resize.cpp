// A frame that changes size: the running scene is scaled to fit and letterboxed, pointer
// positions map onto it, and scenes created afterwards are laid out for the new size.
#include "EngineTestUtil.h"

#include "zge/Backend.h"
#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {

const Color4B kRed{220, 30, 30, 255};
const Color4B kBlack{0, 0, 0, 255};

// A scene filled red, as large as the layout it was created for.
Scene *redScene()
{
    Scene *scene = Scene::create();
    Size s = Director::getInstance()->getVisibleSize();
    scene->addChild(ColorLayer::create(kRed, s.width, s.height));
    return scene;
}

// As the game sets it up: the design size is the frame size, no-border policy.
void followFrame()
{
    View *v = Director::getInstance()->getView();
    Size f = v->getFrameSize();
    v->setDesignResolutionSize(f.width, f.height, ResolutionPolicy::NoBorder);
    v->setDesignFollowsFrame(true);
}

// The colour of a frame pixel (x from the left, y from the top).
Color4B framePixel(Harness &h, int x, int y)
{
    SDL_Surface *f = h.backend()->readFrame();
    if (!f)
        return {0, 0, 0, 0};
    Color4B c{0, 0, 0, 0};
    if (x >= 0 && y >= 0 && x < f->w && y < f->h) {
        uint32_t v = static_cast<const uint32_t *>(f->pixels)[size_t(y) * size_t(f->pitch / 4) + size_t(x)];
        c = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
    }
    SDL_FreeSurface(f);
    return c;
}

SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

} // namespace

TEST(ResizeTest, RunningSceneIsScaledToFitAndLetterboxed)
{
    Harness h(640, 360);
    ASSERT_TRUE(h.ok()) << h.error();
    followFrame();
    h.runScene(redScene());
    h.step(1);
    EXPECT_TRUE(near(framePixel(h, 0, 0), kRed)) << str(framePixel(h, 0, 0));

    // Taller than the layout's aspect: bars above and below; scale 400/640, content 225 high.
    ASSERT_TRUE(h.resize(400, 400));
    EXPECT_EQ(Director::getInstance()->getView()->getFrameSize().width, 400);
    struct Probe
    {
        int x, y;
        Color4B want;
    } tall[] = {
        {200, 10, kBlack}, {200, 86, kBlack}, // top bar: (400 - 225) / 2 = 87.5 rows
        {200, 90, kRed},   {0, 200, kRed},     {399, 200, kRed},
        {200, 310, kRed},  {200, 314, kBlack}, {200, 399, kBlack}, // bottom bar
    };
    for (const Probe &p : tall)
        EXPECT_TRUE(near(framePixel(h, p.x, p.y), p.want)) << p.x << "," << p.y << ": " << str(framePixel(h, p.x, p.y));

    // Wider: bars left and right; scale 360/360 = 1, content 640 wide in 1000.
    ASSERT_TRUE(h.resize(1000, 360));
    Probe wide[] = {{100, 180, kBlack}, {179, 180, kBlack}, {181, 180, kRed}, {818, 180, kRed}, {821, 180, kBlack}};
    for (const Probe &p : wide)
        EXPECT_TRUE(near(framePixel(h, p.x, p.y), p.want)) << p.x << "," << p.y << ": " << str(framePixel(h, p.x, p.y));
    // The running scene keeps its layout.
    EXPECT_EQ(h.scene()->getContentSize().width, 640);
}

TEST(ResizeTest, SceneCreatedAfterAResizeIsLaidOutForTheNewSize)
{
    Harness h(640, 360);
    ASSERT_TRUE(h.ok()) << h.error();
    followFrame();
    h.runScene(redScene());
    h.step(1);
    ASSERT_TRUE(h.resize(500, 700));
    // Overlays built for the running scene still get its size.
    EXPECT_EQ(Director::getInstance()->getVisibleSize().width, 640);
    h.runScene(redScene());
    h.step(1);
    EXPECT_EQ(Director::getInstance()->getVisibleSize().width, 500);
    EXPECT_EQ(Director::getInstance()->getVisibleSize().height, 700);
    EXPECT_EQ(h.scene()->getContentSize().height, 700);
    EXPECT_FLOAT_EQ(Director::getInstance()->getView()->getScaleX(), 1.0f);
    EXPECT_EQ(Director::getInstance()->getView()->getEffectivePolicy(), ResolutionPolicy::NoBorder);
    for (auto [x, y] : {std::pair{0, 0}, {499, 0}, {0, 699}, {499, 699}})
        EXPECT_TRUE(near(framePixel(h, x, y), kRed)) << x << "," << y;
}

TEST(ResizeTest, WithoutFollowingTheLayoutStays)
{
    Harness h(640, 360);
    ASSERT_TRUE(h.ok()) << h.error();
    View *v = Director::getInstance()->getView();
    v->setDesignResolutionSize(640, 360, ResolutionPolicy::ShowAll);
    h.runScene(redScene());
    ASSERT_TRUE(h.resize(1280, 720));
    h.runScene(redScene());
    h.step(1);
    EXPECT_EQ(Director::getInstance()->getVisibleSize().width, 640);
    EXPECT_FLOAT_EQ(v->getScaleX(), 2.0f);
}

// A click on the window lands on the control under it, before and after a resize.
TEST(ResizeTest, PointerPositionsMapOntoTheScaledLayout)
{
    Harness h(640, 360);
    ASSERT_TRUE(h.ok()) << h.error();
    followFrame();
    Scene *scene = redScene();
    int left = 0, right = 0;
    auto add = [&](float x, int *count) {
        Button *b = Button::create();
        b->setPreferredSize({80, 80});
        b->setPosition({x, 180});
        b->addHandler(ControlEvent::TouchUpInside, [count](Ref *, ControlEvent) { ++*count; });
        scene->addChild(b);
    };
    add(100, &left);
    add(540, &right);
    h.runScene(scene);
    h.step(1);

    BackendSignals signals;
    auto click = [&](int x, int y) {
        h.backend()->translateEvent(mouse(SDL_MOUSEBUTTONDOWN, x, y), signals);
        h.backend()->translateEvent(mouse(SDL_MOUSEBUTTONUP, x, y), signals);
        h.step(1);
    };
    click(100, 180);
    EXPECT_EQ(left, 1);
    ASSERT_TRUE(h.resize(1280, 1000)); // scale 2, layout 720 high, bars of 140 above and below
    click(200, 140 + 360);             // where the left button now shows
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 0);
    click(1080, 500);
    EXPECT_EQ(right, 1);
    click(100, 360); // the old place of the left button is empty now
    EXPECT_EQ(left, 2);
}
