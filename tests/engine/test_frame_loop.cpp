// The frame loop: frames are drawn only when something changed, the window's requests redraw,
// waits counted in frames end on the same frame however the host ticks, the loop sleeps when
// idle, and the frame-step statistics.
#include "zge/Action.h"
#include "zge/ActionManager.h"
#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/DrawNode.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/FrameLoop.h"
#include "zge/FrameStats.h"
#include "zge/Harness.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

using namespace zge;

namespace {

// The length of one frame at 60 per second. Expected frame numbers below follow from it: 0.5 s is
// 30 frames and 10 s is 600.
constexpr double kDt = 1.0 / 60.0;

// A 64x64 harness running a scene with a layer, a sprite, a label and a drawing node.
struct LoopFixture : ::testing::Test
{
    Harness h{64, 64};
    Scene *scene = nullptr;
    ColorLayer *layer = nullptr;
    Sprite *sprite = nullptr;
    Label *label = nullptr;
    DrawNode *shape = nullptr;
    // A second texture that no node holds at first. The fixture owns one reference to it, taken in
    // SetUp and given back in TearDown.
    Texture *other = nullptr;

    // Builds the scene and runs it until it is quiet, so each test starts with nothing left to
    // draw.
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = Scene::create();
        layer = ColorLayer::create({200, 30, 30, 255}, 32, 32);
        scene->addChild(layer);
        sprite = Sprite::createWithTexture(makeTexture({0, 200, 0, 255}));
        sprite->setPosition(40, 40);
        scene->addChild(sprite);
        label = Label::create("A", "sans", 12, {});
        ASSERT_NE(label, nullptr);
        label->setPosition(10, 50);
        scene->addChild(label);
        shape = DrawNode::create();
        scene->addChild(shape);
        other = makeTexture({0, 0, 200, 255});
        // No node uses this texture yet, so without this reference the autorelease pool could
        // destroy it before a test sets it on the sprite.
        other->retain();
        h.runScene(scene);
        // These steps draw the changes made by the setup itself. They also count as frames, which
        // is why 30 more steps give a frame count of 32.
        h.step(2);
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion ended SetUp early, and then other is still null. It
        // runs before the harness member is destroyed, so the texture is released while the
        // harness is alive.
        if (other)
            other->release();
    }

    // Makes a plain 8x8 texture from a temporary surface, which is freed here. A caller that wants
    // the texture to outlive the pool, without a node holding it, must retain it.
    static Texture *makeTexture(Color4B c)
    {
        SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        Texture *t = Texture::createWithSurface(s);
        SDL_FreeSurface(s);
        return t;
    }

    // Counts frames really drawn, unlike the frames that ran. Tests compare it with an earlier
    // reading instead of a fixed number.
    unsigned drawn() const { return Director::getInstance()->getDrawnFrames(); }
};

TEST_F(LoopFixture, AFrameInWhichNothingChangedIsNotDrawn)
{
    const unsigned before = drawn();
    const uint32_t pixel = h.pixelAt(16, 16).r;
    h.step(30);
    EXPECT_EQ(drawn(), before) << "nothing changed: nothing drawn or presented";
    EXPECT_EQ(h.frameCount(), 32u) << "the frames still ran";
    EXPECT_EQ(h.pixelAt(16, 16).r, pixel) << "the frame kept shows the scene";
    layer->setPosition(0, 0); // the value it has
    sprite->setOpacity(sprite->getOpacity());
    label->setString("A");
    h.step();
    EXPECT_EQ(drawn(), before) << "setting a value a node already has changes nothing";
}

TEST_F(LoopFixture, EachKindOfChangeIsDrawn)
{
    // The spare node is created long before the case that adds it, and the case after that removes
    // it again. Its own reference keeps it alive outside the tree.
    Node *spare = Node::create();
    spare->retain();
    struct Case
    {
        const char *what;
        std::function<void()> change;
    };
    // The cases share one scene and run in order, so order matters: "shown" needs "hidden" before
    // it, "child removed" needs "child added", and the scene is replaced last because the others
    // use its nodes. Each value must differ from the current one, as setting an equal value draws
    // nothing.
    const std::vector<Case> cases = {
        {"position", [&] { layer->setPosition(1, 2); }},
        {"position x", [&] { layer->setPositionX(3); }},
        {"anchor",
         [&] {
             sprite->setAnchorPoint({0.4f, 0.5f});
         }},
        {"content size",
         [&] {
             layer->setContentSize({30, 30});
         }},
        {"scale", [&] { sprite->setScale(1.5f); }},
        {"scale y", [&] { sprite->setScaleY(0.5f); }},
        {"hidden", [&] { sprite->setVisible(false); }},
        {"shown", [&] { sprite->setVisible(true); }},
        {"opacity", [&] { layer->setOpacity(100); }},
        {"colour",
         [&] {
             sprite->setColor({10, 20, 30});
         }},
        {"cascading opacity", [&] { scene->setCascadeOpacityEnabled(true); }},
        {"z-order", [&] { layer->setLocalZOrder(5); }},
        {"child added", [&] { scene->addChild(spare); }},
        {"child removed", [&] { scene->removeChild(spare); }},
        {"texture", [&] { sprite->setTexture(other); }},
        {"texture rectangle",
         [&] {
             sprite->setTextureRect({0, 0, 4, 4});
         }},
        {"mirrored", [&] { sprite->setFlippedX(true); }},
        {"label text", [&] { label->setString("B"); }},
        {"label size", [&] { label->setFontSize(14); }},
        {"label alignment", [&] { label->setHorizontalAlignment(TextHAlignment::Right); }},
        {"shape",
         [&] {
             shape->drawSolidRect({0, 0}, {5, 5}, Color4F(1, 1, 1, 1));
         }},
        {"shapes cleared", [&] { shape->clear(); }},
        {"action", [&] { layer->runAction(DelayTime::create(0.1f)); }},
        {"input",
         [&] {
             // The fixture registers no listener, so the input itself has to cause the draw, not
             // something a handler changed.
             h.queue({InputEvent::Kind::KeyReleased, {}, KeyCode::Other});
         }},
        {"redraw asked for", [&] { Director::getInstance()->requestRedraw(); }},
        {"scene replaced", [&] { h.runScene(Scene::create()); }},
    };
    for (const Case &c : cases) {
        // The delay action lasts 0.1 s, which is 6 frames, so 12 steps outlast it and the next
        // case starts quiet.
        h.step(12); // actions started by earlier cases end
        const unsigned before = drawn();
        c.change();
        h.step();
        EXPECT_EQ(drawn(), before + 1) << c.what;
        h.step();
        // A change costs one draw, so the second step adds nothing. The exception is a running
        // action, which makes every frame draw: there the total is before + 2.
        EXPECT_EQ(drawn(), before + 1 + (Director::getInstance()->getActionManager()->hasRunningActions() ? 1 : 0))
            << c.what << ": drawn once (again only while an action runs)";
    }
    spare->release();
}

TEST_F(LoopFixture, TheWindowsRequestsRedraw)
{
    for (Uint8 what : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_RESTORED),
                       Uint8(SDL_WINDOWEVENT_SIZE_CHANGED), Uint8(SDL_WINDOWEVENT_SHOWN)}) {
        const unsigned before = drawn();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        h.pushSdlEvent(e);
        h.step();
        EXPECT_EQ(drawn(), before + 1) << "window event " << int(what);
        // The request is used up by one draw. If it stayed set, this step would draw again.
        h.step();
        EXPECT_EQ(drawn(), before + 1);
    }
    // With the animation stopped (a minimised game), the scene is still drawn when asked for.
    Director::getInstance()->stopAnimation();
    // Three counters part ways while stopped. Over the two steps below the harness counts 2
    // frames, the drawn count grows by 1 and the director's total stays put.
    const unsigned frames = h.frameCount(), stopped = drawn(), ran = Director::getInstance()->getTotalFrames();
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    h.pushSdlEvent(exposed);
    h.step();
    EXPECT_EQ(drawn(), stopped + 1) << "exposed while stopped";
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), ran) << "no game time passes while stopped";
    h.step();
    EXPECT_EQ(drawn(), stopped + 1);
    EXPECT_EQ(h.frameCount(), frames + 2);
    // The animation runs again before the next event, so the lost drawing is tested in the normal
    // state.
    Director::getInstance()->startAnimation();

    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    const unsigned before = drawn();
    h.pushSdlEvent(reset);
    h.step();
    EXPECT_EQ(drawn(), before + 1) << "the renderer lost its drawing";
}

TEST_F(LoopFixture, ACheckedRunFindsAChangeTheSceneDidNotReport)
{
    // In this mode a frame that would be skipped is compared with a fresh draw of the scene, and a
    // difference is counted.
    h.setCheckSkippedFrames(true);
    h.step(3);
    EXPECT_EQ(h.skippedFrameMismatches(), 0u) << "every skipped frame looks like the scene";
    // Pixels changed behind the scene's back: the kept frame no longer shows what a draw gives.
    SDL_Surface *target = h.backend()->getDirectTarget();
    ASSERT_NE(target, nullptr);
    // Writing straight into the target tells no node and no director about a change. The next
    // frame is therefore still treated as unchanged, and only the comparison can notice the blank
    // picture.
    SDL_FillRect(target, nullptr, 0);
    h.step();
    EXPECT_EQ(h.skippedFrameMismatches(), 1u);
    h.step();
    EXPECT_EQ(h.skippedFrameMismatches(), 1u) << "the check draws anew, so the next frame agrees again";
}

// Counts frames to N in an update callback, as the table's waits do, and notes the frame a
// timer fires in.
class FrameCounter : public Node
{
public:
    ZGE_CREATE_FUNC(FrameCounter)
    int wait = 45;
    int counted = 0;
    // Zero means "not yet" for both; runWaits keeps ticking until neither is zero.
    unsigned endedAt = 0, timerAt = 0;
    // The count is raised before the comparison, so the 45th call ends the wait. It then stops its
    // own updates, and the move marks a change so that the ending frame has something to draw.
    void update(float) override
    {
        if (++counted == wait) {
            endedAt = Director::getInstance()->getTotalFrames();
            unscheduleUpdate();
            setPosition(1, 1);
        }
    }
};

// Starts a counter and a 0.5 s timer, drives the loop with the given tick times and returns
// (frame the count ended in, frame the timer fired in).
std::pair<unsigned, unsigned> runWaits(Harness &h, const std::function<double(int)> &tickTime, int ticks)
{
    FrameCounter *c = FrameCounter::create();
    h.scene()->addChild(c);
    // Read before anything is scheduled, so both results are offsets from the same frame and do
    // not depend on how many frames earlier runs used.
    const unsigned start = Director::getInstance()->getTotalFrames();
    c->scheduleUpdate();
    c->scheduleOnce([c](float) { c->timerAt = Director::getInstance()->getTotalFrames(); }, 0.5f, "timer");
    // Each run has its own loop. The hosts all begin near the same clock time, so a loop kept from
    // the previous run would see time jump backwards.
    FrameLoop loop(*h.backend());
    // Stops as soon as both frames are known. The tick limit keeps a wait that never ends from
    // hanging the test.
    for (int i = 0; i < ticks && (c->timerAt == 0 || c->endedAt == 0); ++i)
        loop.tick(tickTime(i));
    // The results are taken out before the counter is removed, because removal may destroy it.
    std::pair<unsigned, unsigned> at{c->endedAt - start, c->timerAt - start};
    c->removeFromParent();
    return at;
}

TEST_F(LoopFixture, WaitsCountedInFramesEndOnTheSameFrameHoweverTheHostTicks)
{
    // The harness: one frame per step, every one drawn if it changed.
    FrameCounter *c = FrameCounter::create();
    scene->addChild(c);
    const unsigned start = Director::getInstance()->getTotalFrames();
    c->scheduleUpdate();
    c->scheduleOnce([c](float) { c->timerAt = Director::getInstance()->getTotalFrames(); }, 0.5f, "timer");
    // Sixty steps are enough for both waits, the longer of which takes 45 frames.
    h.step(60);
    const unsigned stepEnded = c->endedAt - start, stepTimer = c->timerAt - start;
    // The total is read during the update, before the current frame is added to it. The first
    // update sees offset 0, so the 45th sees 44, and likewise the 30th frame gives 29 for the
    // timer.
    EXPECT_EQ(stepEnded, 44u);
    EXPECT_EQ(stepTimer, 29u) << "0.5 s is the 30th frame";
    c->removeFromParent();

    const double t0 = 1000.0;
    struct Host
    {
        const char *what;
        std::function<double(int)> at;
    };
    // The jitter is -4, 0 or +4 ms on frames of about 16.7 ms, so times still rise. In the stall
    // case i / 10 is a whole-number division: i = 9 gives frame 9 and i = 10 gives frame 13, a
    // jump of four frames in one tick.
    const std::vector<Host> hosts = {
        {"a tick per frame", [&](int i) { return t0 + i * kDt; }},
        {"ticks jittered around the frames", [&](int i) { return t0 + i * kDt + ((i % 3) - 1) * 0.004; }},
        {"two ticks per frame", [&](int i) { return t0 + i * kDt / 2; }},
        {"a stall of four frames now and then", [&](int i) { return t0 + (i + (i / 10) * 3) * kDt; }},
    };
    for (const Host &host : hosts) {
        // At two ticks per frame the 45-frame wait needs about 90 ticks, well inside the limit of
        // 400.
        auto [ended, timer] = runWaits(h, host.at, 400);
        EXPECT_EQ(ended, stepEnded) << host.what;
        EXPECT_EQ(timer, stepTimer) << host.what;
    }
}

TEST_F(LoopFixture, TheLoopSleepsWhenIdleAndWakesForTimersAndInput)
{
    FrameLoop loop(*h.backend());
    Director *d = Director::getInstance();
    double now = 50.0;
    // The first tick gives the loop its starting time; later ticks are measured from there.
    loop.tick(now);
    EXPECT_DOUBLE_EQ(loop.waitTime(now), FrameLoop::kMaxWait) << "nothing scheduled: wait for input";

    // Only a timer: sleep until the frame it fires in, then the frames before it run at once.
    int fired = 0;
    scene->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
    const unsigned before = d->getTotalFrames();
    loop.tick(now += kDt); // the next frame starts the timer's time
    const double wait = loop.waitTime(now);
    // One second is 60 frames. The tick above ran the first of them, so 59 remain to sleep
    // through.
    EXPECT_NEAR(wait, 59 * kDt, 1e-6) << "the timer fires in the 60th frame of its start";
    EXPECT_EQ(fired, 0);
    // A single late tick has to run all 59 remaining frames, the last of which fires the timer.
    // With the earlier one that makes the 60 checked below.
    loop.tick(now += wait);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(d->getTotalFrames() - before, 60u) << "every frame of the wait ran";
    EXPECT_DOUBLE_EQ(loop.waitTime(now), FrameLoop::kMaxWait);

    // Every-frame work: tick at each frame.
    layer->runAction(MoveTo::create(0.5f, {5, 5}));
    loop.tick(now += 0.5);
    // An action needs every frame, so the loop may sleep for one frame only, not until some later
    // end as with the timer.
    EXPECT_NEAR(loop.waitTime(now), kDt, 1e-9);

    // Idle frames are only counted: the frame count follows the clock.
    layer->stopAllActions();
    // One more tick lets the loop settle without the action before the idle count starts.
    loop.tick(now += kDt);
    const unsigned idleStart = d->getTotalFrames();
    loop.tick(now += 10.0);
    EXPECT_EQ(d->getTotalFrames() - idleStart, 600u);

    // Input while idle runs a frame at once.
    int keys = 0;
    auto *l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](KeyCode, Event *) { ++keys; };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, scene);
    h.queue({InputEvent::Kind::KeyReleased, {}, KeyCode::Other});
    // One millisecond is far less than a frame, so by the clock alone no frame would be due. The
    // key can be counted only because waiting input makes the loop run one.
    loop.tick(now += 0.001);
    EXPECT_EQ(keys, 1);
}

TEST_F(LoopFixture, WaitingForEventsBlocksUntilAnEventArrives)
{
    using clock = std::chrono::steady_clock;
    auto t = clock::now();
    h.backend()->waitEvents(0.2);
    // The limit is 10 ms below the timeout, which leaves room for coarse system timers.
    EXPECT_GE(clock::now() - t, std::chrono::milliseconds(190)) << "no event: the whole timeout";

    // The event comes from another thread, since this one is blocked in waitEvents when it
    // arrives.
    std::thread pusher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        SDL_PushEvent(&e);
    });
    t = clock::now();
    // The timeout is far longer than the 100 ms delay. A wait under 20 s can then only have ended
    // through an event, not by running out.
    h.backend()->waitEvents(30.0);
    const auto waited = clock::now() - t;
    // A thread that is still joinable when destroyed ends the program, so it is joined before the
    // checks.
    pusher.join();
    EXPECT_GE(waited, std::chrono::milliseconds(90)) << "it blocked";
    EXPECT_LT(waited, std::chrono::seconds(20)) << "an event ends the wait";
    SDL_Event e;
    // Peeking leaves the queue as it is. The wait must not swallow the event, or the following
    // frame would never see it.
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT), 1) << "the event stays queued";
    h.step();
}

TEST(FrameStatsTest, PercentilesAndTheLine)
{
    FrameStats s;
    // With no samples the line still prints zeros in the usual format.
    EXPECT_EQ(s.line(), "frame-steps: n 0 p50 0.000 p99 0.000 max 0.000 ms");
    // The values 1 to 100 put each percentile near its own number, so p50 is about 50 and p99
    // about 99.
    for (int i = 1; i <= 100; ++i)
        s.add(double(i));
    EXPECT_EQ(s.count(), 100u);
    EXPECT_NEAR(s.percentileMs(0.50), 50.0, 0.5);
    EXPECT_NEAR(s.percentileMs(0.99), 99.0, 1.0);
    EXPECT_DOUBLE_EQ(s.maxMs(), 100.0);
    s.add(-1); // a clock step backwards counts as 0
    // The lowest sample is now 0, so the negative value was neither kept as -1 nor dropped; the
    // count of 101 below confirms that.
    EXPECT_NEAR(s.percentileMs(0.0), 0.0, 1e-3);
    // The line is exactly its numbers printed back in the one format.
    unsigned long long n = 0;
    double p50 = 0, p99 = 0, max = 0;
    // sscanf returns the number of values read and does not tell whether the closing " ms"
    // matched. Printing the values again and comparing the whole line covers that.
    ASSERT_EQ(std::sscanf(s.line().c_str(), "frame-steps: n %llu p50 %lf p99 %lf max %lf ms", &n, &p50, &p99, &max), 4)
        << s.line();
    char again[160];
    std::snprintf(again, sizeof again, "frame-steps: n %llu p50 %.3f p99 %.3f max %.3f ms", n, p50, p99, max);
    EXPECT_EQ(s.line(), again);
    EXPECT_EQ(n, 101u);
    EXPECT_NE(s.line().find("max 100.000 ms"), std::string::npos) << s.line();
    s.clear();
    EXPECT_EQ(s.count(), 0u);
}

} // namespace
