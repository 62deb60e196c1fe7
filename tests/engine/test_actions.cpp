// Actions: timing at 1/60 s, sequences, and stopping when a node is removed.
#include "zge/Action.h"
#include "zge/ActionManager.h"
#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zge;

namespace {

// Each test hangs nodes on a running scene, starts actions on them, steps the harness a counted
// number of frames and compares opacity, position, callback order or the count of running actions.
// SetUp has to run the scene first, because actions on a scene that is not running make no
// progress. The expected values rest on one step being 1/60 s, so 0.6 s is 36 frames. The scene
// holds the nodes, so a test that detaches one and uses it afterwards retains it.
struct ActionFixture : ::testing::Test
{
    Harness h{64, 64, false};
    Scene *scene = nullptr;
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = Scene::create();
        h.runScene(scene);
    }
    Node *addNode()
    {
        Node *n = Node::create();
        scene->addChild(n);
        return n;
    }
    // Frames until the node has no running action (0 when it never finishes within the limit).
    int framesUntilIdle(Node *n, int limit = 600)
    {
        // The step comes before the check, so an action that ends on its first frame returns 1 and
        // 0 is left to mean the limit was reached.
        for (int f = 1; f <= limit; ++f) {
            h.step();
            if (n->getNumberOfRunningActions() == 0)
                return f;
        }
        return 0;
    }
};

} // namespace

TEST_F(ActionFixture, DurationsEndOnTheExpectedFrame)
{
    struct Case
    {
        float duration;
        int frames;
    };
    // ceil(duration * 60), with 0 taking the first frame.
    const Case cases[] = {{0.6f, 36}, {0.39f, 24}, {1.0f, 60}, {0.16f, 10}, {0.1f, 6}, {0.0f, 1}, {16.0f, 960}};
    // 0.1f and 0.6f are stored slightly above their decimal values, so a strict ceiling of the
    // exact products would give 7 and 37. The expected 6 and 36 require that this rounding costs
    // no extra frame.
    for (const Case &c : cases) {
        Node *n = addNode();
        n->runAction(DelayTime::create(c.duration));
        // The limit is raised to 2000 because the 16 s case needs 960 frames, more than the
        // default 600.
        EXPECT_EQ(framesUntilIdle(n, 2000), c.frames) << "duration " << c.duration;
    }
}

TEST_F(ActionFixture, FadeOutReachesZeroExactlyOnFrame36)
{
    Node *n = addNode();
    n->runAction(FadeOut::create(0.6f));
    h.step(35);
    EXPECT_GT(n->getOpacity(), 0);
    // After 35 of 36 frames 1/36 of 255 is left, about 7.
    EXPECT_LT(n->getOpacity(), 15);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    h.step();
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, FadeInStartsFromTheCurrentOpacity)
{
    Node *n = addNode();
    n->setOpacity(0);
    n->runAction(FadeIn::create(0.6f));
    h.step(18);
    // 18 of 36 frames is half of 255, or 127.5, so the tolerance of 1 accepts rounding either way.
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    h.step(18);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(200);
    n->runAction(FadeTo::create(0.5f, 100));
    h.step(15);
    // 15 of 30 frames is halfway from 200 to 100. Starting from 255 instead would give about 178.
    EXPECT_NEAR(n->getOpacity(), 150, 1);
}

TEST_F(ActionFixture, MoveToInterpolatesAndLandsExactly)
{
    Node *n = addNode();
    n->setPosition(0, 100);
    n->runAction(MoveTo::create(0.6f, {300.3f, -50.7f}));
    h.step(18);
    // Halfway, x is 300.3 / 2 = 150.15 and y is (100 - 50.7) / 2 = 24.65.
    EXPECT_NEAR(n->getPositionX(), 150.15f, 0.01f);
    EXPECT_NEAR(n->getPositionY(), 24.65f, 0.01f);
    h.step(18);
    // The end is compared without the tolerance used halfway, so small errors added up over the
    // frames must not show in the final position.
    EXPECT_EQ(n->getPosition(), Vec2(300.3f, -50.7f));
}

TEST_F(ActionFixture, SequenceRunsEachStepOnceInOrderCarryingTime)
{
    Node *n = addNode();
    std::vector<std::pair<std::string, unsigned>> log;
    // frameCount() does not yet include the frame being run when a callback fires, so one is added
    // and the first step logs as 1.
    auto mark = [&](const char *what) { log.push_back({what, h.frameCount() + 1}); };
    n->runAction(Sequence::create(CallFunc::create([&] { mark("a"); }), DelayTime::create(0.1f),
                                  CallFunc::create([&] { mark("b"); }), FadeOut::create(0.6f),
                                  CallFuncN::create([&](Node *target) {
                                      EXPECT_EQ(target, n);
                                      mark("c");
                                  })));
    // Running far past frame 42 would expose a step that is called twice.
    h.step(120);
    // a on the first frame; b when the 0.1 s delay ends (frame 6); c when the fade ends (42).
    std::vector<std::pair<std::string, unsigned>> expected{{"a", 1}, {"b", 6}, {"c", 42}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, NestedSequencesAndZeroLengthSteps)
{
    Node *n = addNode();
    std::string order;
    n->runAction(Sequence::create(
        Sequence::create(CallFunc::create([&] { order += "1"; }), CallFunc::create([&] { order += "2"; })),
        Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { order += "3"; }))));
    // Both instant steps run in the first frame, and the delay already counts that frame, which is
    // why it ends on the third step and not the fourth.
    h.step();
    EXPECT_EQ(order, "12");
    h.step();
    EXPECT_EQ(order, "12");
    h.step(); // 0.05 s = 3 frames
    EXPECT_EQ(order, "123");
    h.step(10);
    EXPECT_EQ(order, "123");
}

TEST_F(ActionFixture, SequenceWithANullStepIsRefused)
{
    // One null step makes the whole creation return null instead of a shortened sequence.
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    Node *n = addNode();
    EXPECT_EQ(n->runAction(nullptr), nullptr);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionFixture, RemovingANodeStopsItsActions)
{
    Node *n = addNode();
    // This reference keeps the node alive after its parent lets go, so it can be read and added
    // back.
    n->retain();
    bool called = false;
    n->runAction(Sequence::create(MoveTo::create(1.0f, {600, 0}), CallFunc::create([&] { called = true; })));
    h.step(30);
    float x = n->getPositionX();
    n->removeFromParent();
    // No step lies between the removal and this check, so the actions must be dropped at once.
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    scene->addChild(n);
    // Sixty frames would be enough to finish the move and reach the callback if adding the node
    // back had revived the sequence.
    h.step(60);
    EXPECT_EQ(n->getPositionX(), x);
    EXPECT_FALSE(called);
    n->release();
}

TEST_F(ActionFixture, RemovalWithoutCleanupPausesUntilAddedBack)
{
    Node *n = addNode();
    n->retain();
    n->runAction(MoveTo::create(1.0f, {60, 0}));
    h.step(30);
    // Passing false keeps the action. The 30 frames spent detached do not count, so x stays
    // halfway at 30 and the last 30 frames bring it to 60.
    n->removeFromParentAndCleanup(false);
    h.step(30);
    EXPECT_NEAR(n->getPositionX(), 30, 0.01);
    scene->addChild(n);
    h.step(30);
    EXPECT_EQ(n->getPositionX(), 60);
    n->release();
}

TEST_F(ActionFixture, ActionsWaitForTheSceneToRun)
{
    Scene *next = Scene::create();
    next->retain(); // kept across frames before it runs
    Layer *layer = Layer::create();
    next->addChild(layer);
    layer->setOpacity(0);
    layer->runAction(FadeIn::create(0.6f));
    h.step(10);
    EXPECT_EQ(layer->getOpacity(), 0) << "not running yet";
    h.runScene(next); // replaced at the end of the next frame
    next->release();
    // One frame swaps the scene in, then the fade needs its full 36, having used none of them
    // while waiting.
    h.step(1 + 36);
    EXPECT_EQ(layer->getOpacity(), 255);
}

TEST_F(ActionFixture, CallbackMayRemoveItsOwnNodeAndOthers)
{
    Node *self = addNode();
    Node *other = addNode();
    other->runAction(MoveTo::create(1.0f, {10, 10}));
    int calls = 0;
    // The callback fires on frame 6 from inside the sequence whose node it removes. If the
    // sequence went on, the last step would raise calls to 2.
    self->runAction(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node *target) {
                                         ++calls;
                                         other->removeFromParent();
                                         target->removeFromParent();
                                     }),
                                     CallFunc::create([&] { ++calls; })));
    h.step(30);
    EXPECT_EQ(calls, 1) << "the sequence stops with its node";
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // An empty manager shows that the sequence removed while it was running is gone too, not just
    // the other node's move.
    EXPECT_EQ(Director::getInstance()->getActionManager()->size(), 0u);
}

TEST_F(ActionFixture, ActionStartedFromACallbackBeginsNextFrame)
{
    Node *n = addNode();
    // The move lasts two frames and is started during frame 1. It leaves x at 0 there, then gives
    // 1 after frame 2 and 2 after frame 3.
    n->runAction(CallFuncN::create([](Node *t) { t->runAction(MoveTo::create(2.0f / 60.0f, {2, 0})); }));
    h.step();
    EXPECT_EQ(n->getPositionX(), 0);
    h.step();
    EXPECT_NEAR(n->getPositionX(), 1, 1e-4);
    h.step();
    EXPECT_EQ(n->getPositionX(), 2);
}

TEST_F(ActionFixture, StopByTagAndQuery)
{
    Node *n = addNode();
    Action *a = n->runAction(DelayTime::create(1));
    // The tag is set after the start, through the pointer runAction returns, and the lookup below
    // still finds it.
    a->setTag(5);
    n->runAction(DelayTime::create(1));
    EXPECT_EQ(n->getActionByTag(5), a);
    n->stopActionByTag(5);
    EXPECT_EQ(n->getActionByTag(5), nullptr);
    // The untagged delay is untouched by the stop.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}
