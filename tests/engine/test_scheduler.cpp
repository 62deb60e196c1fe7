// Scheduler: per-frame updates, interval timers, and changes made from inside callbacks.
#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Scene.h"
#include "zge/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zge;

namespace {

// A node that counts its updates and checks that each one is passed the harness's fixed frame
// time.
class Counter : public Node
{
public:
    ZGE_CREATE_FUNC(Counter)
    int updates = 0;
    void update(float dt) override
    {
        ++updates;
        EXPECT_FLOAT_EQ(dt, Harness::kFrameTime);
    }
};

// The harness is built without drawing, as these tests watch callbacks and not pixels. The scene
// is made the running one in SetUp, so nodes added to it get their callbacks on the next steps.
struct SchedulerFixture : ::testing::Test
{
    Harness h{64, 64, false};
    Scene *scene = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = Scene::create();
        h.runScene(scene);
    }
    Scheduler *sched() { return Director::getInstance()->getScheduler(); }
};

} // namespace

TEST_F(SchedulerFixture, UpdateRunsEveryFrameWhileScheduled)
{
    Counter *c = Counter::create();
    scene->addChild(c);
    c->scheduleUpdate();
    // If the second call added another entry, ten steps would give 20 updates instead of 10.
    c->scheduleUpdate(); // once only
    h.step(10);
    EXPECT_EQ(c->updates, 10);
    c->unscheduleUpdate();
    h.step(5);
    EXPECT_EQ(c->updates, 10);
}

TEST_F(SchedulerFixture, IntervalTimerFiresOnTheFramesItsIntervalSpans)
{
    Node *n = Node::create();
    scene->addChild(n);
    std::vector<unsigned> frames;
    // The count inside a callback covers finished frames, so one is added to number the frame now
    // running. Time left over after a call carries into the next interval; restarting from zero
    // each time would give 10, 20, 30 instead of 10, 20, 29.
    n->schedule([&](float) { frames.push_back(h.frameCount() + 1); }, 0.16f, "deal");
    h.step(60);
    // 0.16 s = 9.6 frames: the k-th call comes on frame ceil(9.6 k).
    EXPECT_EQ(frames, (std::vector<unsigned>{10, 20, 29, 39, 48, 58}));
}

TEST_F(SchedulerFixture, TimerAtTheFrameIntervalRunsEveryFrame)
{
    Node *n = Node::create();
    scene->addChild(n);
    int calls = 0;
    // Interval and frame time are equal here, so a rounding error in the summed time must not push
    // a call into the following frame.
    n->schedule([&](float) { ++calls; }, Director::getInstance()->getAnimationInterval(), "tick");
    h.step(120);
    EXPECT_EQ(calls, 120);
}

TEST_F(SchedulerFixture, ScheduleOnceAndReplacingAKey)
{
    Node *n = Node::create();
    scene->addChild(n);
    int once = 0, a = 0, b = 0;
    // Half a second is 30 frames: nothing after 29 steps, one call on the 30th. The interval of 0
    // used for "k" means once per frame, hence 29 + 1 + 60 = 90 calls for its second callback.
    n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    n->schedule([&](float) { ++a; }, 0.0f, "k");
    n->schedule([&](float) { ++b; }, 0.0f, "k"); // replaces the first
    h.step(29);
    EXPECT_EQ(once, 0);
    h.step(1);
    EXPECT_EQ(once, 1);
    h.step(60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 90);
    EXPECT_FALSE(n->isScheduled("once"));
    EXPECT_TRUE(n->isScheduled("k"));
}

TEST_F(SchedulerFixture, ChangesFromInsideCallbacksAreSafe)
{
    Node *n = Node::create();
    scene->addChild(n);
    std::vector<std::string> log;
    // After unscheduling itself the lambda still reads its captures, so the scheduler has to keep
    // the running callback alive until it returns.
    n->schedule(
        [&](float) {
            log.push_back("self");
            n->unschedule("self");                                            // unschedules itself
            n->unschedule("victim");                                          // and one later in the same pass
            n->schedule([&](float) { log.push_back("late"); }, 0.0f, "late"); // starts next frame
        },
        0.0f, "self");
    n->schedule([&](float) { log.push_back("victim"); }, 0.0f, "victim");
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"self"}));
    h.step();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "late"}));
}

TEST_F(SchedulerFixture, CallbacksPauseOffSceneAndEndWithTheNode)
{
    Node *n = Node::create();
    scene->addChild(n);
    // This extra reference keeps the node alive while it is out of the scene. Passing false on
    // removal keeps its timer too, so adding it back resumes the calls: 3 + 2 = 5.
    n->retain();
    int calls = 0;
    n->schedule([&](float) { ++calls; }, 0.0f, "k");
    h.step(3);
    n->removeFromParentAndCleanup(false);
    h.step(3);
    EXPECT_EQ(calls, 3) << "paused while off the scene";
    scene->addChild(n);
    h.step(2);
    EXPECT_EQ(calls, 5);
    n->release(); // the scene holds the last reference
    // No cleanup is asked for, so the timer has to go through the node's destruction. The pointer
    // must not be used after this.
    n->removeFromParentAndCleanup(false);
    EXPECT_EQ(sched()->size(), 0u) << "a destroyed node leaves nothing scheduled";
}

TEST_F(SchedulerFixture, CallbackMayDestroyItsOwnNode)
{
    Node *n = Node::create();
    scene->addChild(n);
    int calls = 0;
    n->schedule(
        [&](float) {
            ++calls;
            // The node may be gone once this returns, so nothing after it touches the node. The
            // counter belongs to the test and stays valid.
            n->removeFromParent();
        },
        0.0f, "k");
    h.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sched()->size(), 0u);
}
