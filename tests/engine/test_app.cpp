// Application and director: launch, scene replacement, background/foreground, backend input.
#include "zge/Application.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/View.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zge;

namespace {

// Drives an application through launch, scene changes, background and foreground, SDL input and
// its own run loop, and compares what happened with a log of strings. The tracked scene writes to
// that log when it is entered, left and destroyed, and the test application adds its background
// and foreground calls. The scene only borrows the log and still writes to it from its destructor,
// so the log has to outlive whatever frees the scene. Frames come either from the harness, one
// step at a time, or from the application's run call, and the two cannot own the engine together.
class TrackedScene : public Scene
{
public:
    static TrackedScene *create(std::vector<std::string> *log, const std::string &name)
    {
        return createAndInit<TrackedScene>(log, name);
    }
    bool init(std::vector<std::string> *log, const std::string &name)
    {
        // The log is stored before the base init, so the destructor, which writes without a null
        // check, has it even if Scene::init fails.
        _log = log;
        _name = name;
        return Scene::init();
    }
    void onEnter() override
    {
        Scene::onEnter();
        _log->push_back(_name + ":enter");
    }
    void onExit() override
    {
        // Exit is logged before the base class runs, the mirror of onEnter, which logs after it.
        _log->push_back(_name + ":exit");
        Scene::onExit();
    }
    ~TrackedScene() override { _log->push_back(_name + ":freed"); }

private:
    std::vector<std::string> *_log = nullptr;
    std::string _name;
};

class TestApp : public Application
{
public:
    std::vector<std::string> log;
    bool applicationDidFinishLaunching() override
    {
        Director *d = Director::getInstance();
        // A view that is already installed is kept; one is created only when the director has
        // none.
        if (!d->getView())
            d->setView(View::create("GameScene"));
        Size frame = d->getView()->getFrameSize();
        // The design size is the frame size, so nothing is scaled or cropped. That is why a 640 x
        // 360 harness reports exactly that visible size, with its origin at 0, 0.
        d->getView()->setDesignResolutionSize(frame.width, frame.height, ResolutionPolicy::NoBorder);
        d->setAnimationInterval(1.0f / 60);
        d->runWithScene(TrackedScene::create(&log, "menu"));
        return true;
    }
    void applicationDidEnterBackground() override
    {
        // One entry is logged per call, so a background change delivered twice would show up as a
        // second entry.
        log.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        log.push_back("foreground");
        Director::getInstance()->startAnimation();
    }
};

SDL_Event windowEvent(Uint8 which)
{
    // The event starts zeroed, so the fields a test does not set hold 0 and not leftover memory.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

} // namespace

TEST(AppTest, LaunchInstallsTheViewAndFirstScene)
{
    TestApp app; // outlives the harness, whose purge frees the scene
    Harness h(640, 360, false);
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.launch(app));
    Director *d = Director::getInstance();
    EXPECT_EQ(d->getView()->getName(), "GameScene");
    EXPECT_EQ(d->getVisibleSize(), Size(640, 360));
    EXPECT_EQ(d->getVisibleOrigin(), Vec2(0, 0));
    // No step has been made yet: the launch itself enters the first scene.
    EXPECT_EQ(app.log, (std::vector<std::string>{"menu:enter"}));
    EXPECT_EQ(Application::getInstance(), &app);
}

TEST(AppTest, ReplaceSceneSwapsAtTheEndOfTheFrame)
{
    std::vector<std::string> log; // outlives the harness, whose purge frees the last scene
    Harness h(64, 64, false);
    ASSERT_TRUE(h.ok());
    h.runScene(TrackedScene::create(&log, "a"));
    TrackedScene *b = TrackedScene::create(&log, "b");
    Director::getInstance()->replaceScene(b);
    EXPECT_NE(h.scene(), b) << "not yet: the change waits for the safe point";
    h.step();
    EXPECT_EQ(h.scene(), b);
    // a is freed when the frame's autorelease pool drains (it was created this frame).
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "a:freed"}));
    // Two replacements in one frame: the last one wins, the other is freed unused.
    Director::getInstance()->replaceScene(TrackedScene::create(&log, "c"));
    Director::getInstance()->replaceScene(TrackedScene::create(&log, "d"));
    // b is freed during the swap, before d enters, because the pool of the frame that created it
    // has already drained. c was created in this frame, so it lasts until the pool drains after
    // the swap, and it never enters or exits.
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:exit", "b:enter", "a:freed", "b:exit", "b:freed", "d:enter",
                                             "c:freed"}));
}

TEST(AppTest, MinimiseAndRestoreAreBackgroundAndForeground)
{
    TestApp app;
    Harness h(64, 64, false);
    ASSERT_TRUE(h.ok());
    ASSERT_TRUE(h.launch(app));
    Node *n = Node::create();
    h.scene()->addChild(n);
    int ticks = 0;
    // An interval of 0 fires on each frame, so ticks counts the frames that really ran.
    n->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    h.pushSdlEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    h.pushSdlEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN)); // start-up noise: not a background
    h.step();
    EXPECT_EQ(ticks, 1);
    h.pushSdlEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND; // the same change reported twice counts once
    h.pushSdlEvent(bg);
    h.step(10);
    EXPECT_EQ(ticks, 1) << "the frame loop stops in the background";
    h.pushSdlEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    h.step(2);
    // Two frames after the restore make 1 + 2 = 3. The ten background steps are not made up for.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(app.log, (std::vector<std::string>{"menu:enter", "background", "foreground"}));
}

TEST(AppTest, BackendTranslatesKeysMouseAndQuit)
{
    Harness h(200, 100, false);
    ASSERT_TRUE(h.ok());
    h.runScene(Scene::create());
    Node *n = Node::create();
    h.scene()->addChild(n);
    std::vector<std::string> log;
    auto *keys = EventListenerKeyboard::create();
    // isBackKey sorts the codes, so the log shows which SDL keys arrive as a back key without
    // naming each one.
    keys->onKeyReleased = [&](KeyCode k, Event *) { log.push_back(isBackKey(k) ? "back" : "other"); };
    auto *touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch *t, Event *) {
        log.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                      std::to_string(int(t->getLocation().y)));
        return true;
    };
    touch->onTouchMoved = [&](Touch *t, Event *) { log.push_back("moved " + std::to_string(int(t->getLocation().y))); };
    touch->onTouchEnded = [&](Touch *, Event *) { log.push_back("ended"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, n);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, n);

    // The first three keys should log as back and the letter as other, in the order they are
    // pushed.
    for (SDL_Keycode k : {SDLK_AC_BACK, SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_a}) {
        SDL_Event e{};
        e.type = SDL_KEYUP;
        e.key.keysym.sym = k;
        h.pushSdlEvent(e);
    }
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION; // no button held: not a touch
    m.motion.x = 5;
    m.motion.y = 5;
    h.pushSdlEvent(m);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 30; // 30 px from the top: y = 70 in world space
    h.pushSdlEvent(down);
    // The same motion event now counts as a move because the button is down. In a window 100 high,
    // 90 from the top is y = 10.
    m.motion.y = 90;
    h.pushSdlEvent(m);
    // Copying the press keeps the left button and position, so only the event type differs.
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    h.pushSdlEvent(up);
    h.step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "back", "back", "other", "began 20,70", "moved 10", "ended"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    h.pushSdlEvent(quit);
    h.step();
    // The quit event ends the director within the one frame that receives it.
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

TEST(AppTest, HarnessFindsAndTapsNodes)
{
    Harness h(200, 200, false);
    ASSERT_TRUE(h.ok());
    h.runScene(Scene::create());
    Layer *layer = Layer::create();
    h.scene()->addChild(layer);
    ColorLayer *target = ColorLayer::create({1, 2, 3, 255}, 20, 20);
    target->setPosition(100, 40);
    layer->addChild(target, 0, 42);
    int taps = 0;
    Vec2 where;
    auto *l = EventListenerTouchOneByOne::create();
    // The touch is claimed only inside the target's box, so a tap that lands elsewhere would never
    // reach onTouchEnded and would not be counted.
    l->onTouchBegan = [&](Touch *t, Event *) { return target->getWorldBoundingBox().containsPoint(t->getLocation()); };
    l->onTouchEnded = [&](Touch *t, Event *) {
        ++taps;
        where = t->getLocation();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, target);
    EXPECT_EQ(h.findByTag(42), target);
    EXPECT_EQ(h.findFirstOf<ColorLayer>(), target);
    // The cast also matches derived classes, so the plain layer and the colour layer both count.
    EXPECT_EQ(h.findAll([](Node *n) { return dynamic_cast<Layer *>(n) != nullptr; }).size(), 2u);
    EXPECT_TRUE(h.tapTag(42));
    EXPECT_EQ(taps, 1);
    // The tap lands at the centre of the node: 100 + 20 / 2 = 110 and 40 + 20 / 2 = 50.
    EXPECT_EQ(where, Vec2(110, 50));
    target->setVisible(false);
    EXPECT_FALSE(h.tapNode(target)) << "hidden nodes cannot be tapped";
    EXPECT_FALSE(h.tapTag(7)) << "no such node";
    EXPECT_EQ(taps, 1);
}

TEST(AppTest, OnlyOneEngineAtATime)
{
    Harness first(32, 32, false);
    ASSERT_TRUE(first.ok());
    Harness second(32, 32, false);
    // The second harness reports its failure through ok() and error(), and the first keeps the
    // engine.
    EXPECT_FALSE(second.ok());
    EXPECT_FALSE(second.error().empty());
    second.step(); // harmless
    TestApp app;
    EXPECT_EQ(app.run(BackendOptions{}), 1) << "run refuses while the harness owns the engine";
}

TEST(AppTest, RunDrivesTheLoopOffscreenUntilTheEnd)
{
    struct EndingApp : TestApp
    {
        bool applicationDidFinishLaunching() override
        {
            // The base launch has to come first, because it creates the running scene that the
            // node is added to.
            TestApp::applicationDidFinishLaunching();
            Node *n = Node::create();
            Director::getInstance()->getRunningScene()->addChild(n);
            n->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.05f, "end");
            return true;
        }
    } app;
    BackendOptions o;
    o.kind = BackendKind::Offscreen;
    o.width = 64;
    o.height = 64;
    // The second argument caps the number of frames. The scheduled end at 0.05 s comes long before
    // 600, so it is what stops the loop.
    EXPECT_EQ(app.run(o, 600), 0);
    // The scene is left and freed before run returns, while the application and its log still
    // exist.
    EXPECT_EQ(app.log, (std::vector<std::string>{"menu:enter", "menu:exit", "menu:freed"}));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr) << "purged";
    EXPECT_FALSE(Director::getInstance()->isEnded()) << "ready to run again";
}

TEST(AppTest, RunWithoutTheClockStepsFixedFrames)
{
    struct CountingApp : TestApp
    {
        int frames = 0;
        // The sum is a double so that adding 600 float steps stays well within the tolerance
        // checked below.
        double total = 0;
        bool applicationDidFinishLaunching() override
        {
            TestApp::applicationDidFinishLaunching();
            Node *n = Node::create();
            Director::getInstance()->getRunningScene()->addChild(n);
            n->schedule(
                [this](float dt) {
                    ++frames;
                    total += dt;
                },
                0.0f, "count");
            return true;
        }
    } app;
    BackendOptions o;
    o.kind = BackendKind::NoDraw;
    o.width = 64;
    o.height = 64;
    // Without real time, frames do not follow the clock: 600 steps of 1/60 s add up to 10 s
    // however fast the test runs.
    o.realTime = false;
    EXPECT_EQ(app.run(o, 600), 0);
    // Nothing ends this application, so the cap stops it after exactly 600 frames, and run still
    // returns 0.
    EXPECT_EQ(app.frames, 600);
    EXPECT_NEAR(app.total, 10.0, 1e-4) << "every frame is exactly the animation interval";
}
