// The application start: surface, view, frame rate, design resolution, first scene, and the
// frame loop stopped in the background and restarted in the foreground.
#include "AppDelegate.h"
#include "MenuTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using zarn_test::RunningMenu;

// The parameter is the frame's width and height. The data folder is a member, so it exists before
// the test body launches the application and outlives the harness and the application, which are
// locals there.
class AppStart : public ::testing::TestWithParam<std::pair<int, int>>
{
protected:
    zarn_test::TempDataDir data;
};

TEST_P(AppStart, ConfiguresTheViewAndRunsTheMenu)
{
    auto [w, hgt] = GetParam();
    zge::Harness h(w, hgt, false);
    ASSERT_TRUE(h.ok()) << h.error();
    AppDelegate app;
    ASSERT_TRUE(h.launch(app));

    zge::SurfaceAttributes a = zge::Application::getSurfaceAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_EQ(a.multisamplingCount, 0);

    zge::Director *d = zge::Director::getInstance();
    ASSERT_NE(d->getView(), nullptr);
    EXPECT_EQ(d->getView()->getName(), "GameScene");
    // One sixtieth of a second, rounded to float.
    EXPECT_FLOAT_EQ(d->getAnimationInterval(), 0.016666668f);
    EXPECT_EQ(d->getView()->getResolutionPolicy(), zge::ResolutionPolicy::NoBorder);
    // The design size equals the frame size, so NoBorder has nothing to scale or crop and the
    // visible size below must equal the frame as well.
    EXPECT_EQ(d->getView()->getDesignResolutionSize().width, float(w));
    EXPECT_EQ(d->getView()->getDesignResolutionSize().height, float(hgt));
    EXPECT_EQ(d->getVisibleSize().width, float(w));
    EXPECT_EQ(d->getVisibleSize().height, float(hgt));
    EXPECT_FALSE(d->isDisplayStats());

    // Looked up before any step, so the launch itself must have made the menu scene the running
    // one.
    UIMainMenu *menu = RunningMenu(h);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_fScreenWidth, float(w));
    EXPECT_EQ(menu->m_fScreenHeight, float(hgt));
    h.step(2);
    EXPECT_FALSE(d->isEnded());
}

// Two 16:9 sizes, one 4:3 and one 20:9, so a design size fixed to one shape would fail.
INSTANTIATE_TEST_SUITE_P(FrameSizes, AppStart,
                         ::testing::Values(std::make_pair(1280, 720), std::make_pair(1920, 1080),
                                           std::make_pair(800, 600), std::make_pair(2400, 1080)));

TEST(AppLifecycle, BackgroundStopsTheFrameLoopAndForegroundRestartsIt)
{
    zarn_test::TempDataDir data;
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    AppDelegate app;
    ASSERT_TRUE(h.launch(app));
    zge::Director *d = zge::Director::getInstance();
    h.step(3);
    ASSERT_TRUE(d->isAnimating());

    struct Step
    {
        const char *why;
        Uint32 type;
        // Read only when type is SDL_WINDOWEVENT; the application events leave it 0.
        Uint8 windowEvent;
        bool animating;
    };
    // The rows run in order on one application and alternate between stopped and running, so an
    // event that is ignored leaves the previous row's state and fails its own row.
    const Step steps[] = {
        {"minimised", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, false},
        {"restored", SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, true},
        {"app to the background", SDL_APP_WILLENTERBACKGROUND, 0, false},
        {"app to the foreground", SDL_APP_DIDENTERFOREGROUND, 0, true},
    };
    for (const Step &s : steps) {
        SDL_Event e{};
        e.type = s.type;
        if (s.type == SDL_WINDOWEVENT)
            e.window.event = s.windowEvent;
        h.pushSdlEvent(e);
        // The pushed event has to take effect within this single step.
        h.step(1);
        EXPECT_EQ(d->isAnimating(), s.animating) << s.why;
    }

    // While stopped, no frame advances; after the restart frames count again.
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    h.pushSdlEvent(minimise);
    h.step(1);
    // Read after the step that handles the event, so a frame drawn before the stop cannot be
    // mistaken for one drawn after it.
    unsigned frozen = d->getTotalFrames();
    h.step(10);
    EXPECT_EQ(d->getTotalFrames(), frozen);
    // The copy keeps the event type; only the window event changes.
    SDL_Event restore = minimise;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;
    h.pushSdlEvent(restore);
    h.step(10);
    EXPECT_GT(d->getTotalFrames(), frozen);
}

} // namespace
