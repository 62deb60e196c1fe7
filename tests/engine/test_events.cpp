// Touch and key dispatch: scene-graph priority, claiming, swallowing, pausing.
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zge;

namespace {

// Puts logging listeners on nodes, sends touches and keys through the harness, and compares the
// order of the log entries with the expected one. The harness delivers these inputs at once, so
// most tests check the log without stepping a frame. Listeners are tied to nodes, so adding,
// hiding, pausing or removing a node is how the tests change who hears an event. The handlers
// write to the fixture's shared log, which is cleared wherever a test reuses it for another round.
struct EventFixture : ::testing::Test
{
    Harness h{200, 200, false};
    Scene *scene = nullptr;
    std::vector<std::string> log;

    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = Scene::create();
        h.runScene(scene);
    }
    EventDispatcher *dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A 100 × 100 node at (x, y) whose listener logs "<name>:<phase>" and claims when asked.
    Node *box(Node *parent, const std::string &name, float x, float y, int z, bool claims, bool swallows)
    {
        Node *n = Node::create();
        n->setContentSize({100, 100});
        n->setPosition(x, y);
        parent->addChild(n, z);
        auto *l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The handler claims by its return value alone and never looks at the position. The name
        // and the answer are captured by value because the listener outlives this call.
        l->onTouchBegan = [this, name, claims](Touch *, Event *) {
            log.push_back(name + ":began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch *, Event *) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch *, Event *) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch *, Event *) { log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
        return n;
    }
    void keys(Node *n, const std::string &name, bool stop = false)
    {
        auto *k = EventListenerKeyboard::create();
        // Only releases are handled. The suffix tells whether isBackKey accepts the code, so a
        // test can see what kind of key arrived.
        k->onKeyReleased = [this, name, stop](KeyCode key, Event *e) {
            log.push_back(name + (isBackKey(key) ? ":back" : ":key"));
            // Stopping comes after the entry is logged, so the listener that stops the event still
            // appears in the log.
            if (stop)
                e->stopPropagation();
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(k, n);
    }
    void touch()
    {
        h.touchBegan({50, 50});
        h.touchMoved({60, 60});
        h.touchEnded({60, 60});
    }
};

} // namespace

TEST_F(EventFixture, TopmostListenerFirstAndClaimersGetMovesAndEnd)
{
    struct Case
    {
        const char *why;
        bool topClaims, topSwallows, bottomClaims;
        std::vector<std::string> expected;
    };
    // In the third case the top listener has swallowing on but declines the touch, and the bottom
    // still receives it: swallowing takes effect only together with a claim.
    const Case cases[] = {
        {"top claims and swallows: bottom never sees it", true, true, true, {"top:began", "top:moved", "top:ended"}},
        {"top claims without swallowing: both claim",
         true,
         false,
         true,
         {"top:began", "bottom:began", "top:moved", "bottom:moved", "top:ended", "bottom:ended"}},
        {"top declines: only the bottom claims",
         false,
         true,
         true,
         {"top:began", "bottom:began", "bottom:moved", "bottom:ended"}},
        {"nobody claims: began only", false, false, false, {"top:began", "bottom:began"}},
    };
    for (const Case &c : cases) {
        Layer *layer = Layer::create();
        scene->addChild(layer);
        box(layer, "top", 0, 0, 1, c.topClaims, c.topSwallows);
        box(layer, "bottom", 0, 0, 0, c.bottomClaims, false);
        log.clear();
        touch();
        EXPECT_EQ(log, c.expected) << c.why;
        // Removing the layer takes both listeners with it, so the next case starts with just its
        // own pair.
        layer->removeFromParent();
    }
}

TEST_F(EventFixture, PriorityFollowsDrawOrderNotRegistrationOrder)
{
    Node *parent = box(scene, "parent", 0, 0, 0, false, false);
    box(parent, "under", 0, 0, -1, false, false); // drawn before its parent
    box(parent, "first", 0, 0, 0, false, false);
    box(parent, "second", 0, 0, 0, false, false); // same z, added later: on top
    box(scene, "sibling", 0, 0, 5, false, false);
    // Drawing goes under, parent, first, second, sibling, and the touch visits them in reverse.
    // Nobody claims, so the one began event reaches all five.
    h.touchBegan({50, 50});
    EXPECT_EQ(
        log, (std::vector<std::string>{"sibling:began", "second:began", "first:began", "parent:began", "under:began"}));
}

TEST_F(EventFixture, HiddenAndDetachedNodesGetNothing)
{
    // The hidden and detached nodes lie above the shown one and would claim the touch, so they
    // would appear in the log if they were reached.
    Node *hidden = box(scene, "hidden", 0, 0, 1, true, false);
    hidden->setVisible(false);
    Node *detached = box(scene, "detached", 0, 0, 2, true, false);
    // The extra reference keeps the node alive while it has no parent; it is released once the log
    // has been checked.
    detached->retain();
    detached->removeFromParentAndCleanup(false);
    box(scene, "shown", 0, 0, 0, true, false);
    touch();
    EXPECT_EQ(log, (std::vector<std::string>{"shown:began", "shown:moved", "shown:ended"}));
    detached->release();
}

TEST_F(EventFixture, PausedListenersReceiveNothingUntilResumed)
{
    struct Case
    {
        const char *why;
        bool recursive;
        std::vector<std::string> whilePaused;
    };
    const Case cases[] = {
        {"the node alone: its child still listens", false, {"child:began"}},
        {"with descendants: nobody listens", true, {}},
    };
    for (const Case &c : cases) {
        Node *parent = box(scene, "parent", 0, 0, 0, false, false);
        box(parent, "child", 0, 0, 0, false, false);
        // The flag decides whether the pause goes down the tree: without it only the parent's own
        // listener is paused.
        dispatcher()->pauseEventListenersForTarget(parent, c.recursive);
        log.clear();
        h.touchBegan({50, 50});
        h.touchEnded({50, 50});
        EXPECT_EQ(log, c.whilePaused) << c.why;
        // Resuming is recursive in both cases. In the first the child was never paused, and it
        // must still hear the touch just once.
        dispatcher()->resumeEventListenersForTarget(parent, true);
        log.clear();
        h.touchBegan({50, 50});
        EXPECT_EQ(log, (std::vector<std::string>{"child:began", "parent:began"})) << c.why;
        // The touch is ended before the nodes go, so the next case does not begin with one still
        // held down.
        h.touchEnded({50, 50});
        parent->removeFromParent();
    }
}

TEST_F(EventFixture, PausingAClaimerStopsDeliveryToIt)
{
    Node *n = box(scene, "n", 0, 0, 0, true, false);
    h.touchBegan({50, 50});
    // The pause comes after the claim, so the listener owns the touch but gets neither the move
    // nor the end, and no cancel either.
    dispatcher()->pauseEventListenersForTarget(n);
    h.touchMoved({55, 55});
    h.touchEnded({55, 55});
    EXPECT_EQ(log, (std::vector<std::string>{"n:began"}));
}

TEST_F(EventFixture, ListenerResumedByAnEarlierHandlerMissesThatEvent)
{
    Node *below = Node::create();
    scene->addChild(below, 0);
    keys(below, "below");
    Node *above = Node::create();
    scene->addChild(above, 1);
    auto *k = EventListenerKeyboard::create();
    k->onKeyReleased = [&](KeyCode, Event *) {
        log.push_back("above:key");
        // The lower listener comes later in the same dispatch, so resuming it here tests whether
        // the event in progress picks it up.
        dispatcher()->resumeEventListenersForTarget(below);
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(k, above);
    // The lower listener is paused before the first key, so only the handler above can wake it.
    dispatcher()->pauseEventListenersForTarget(below);
    h.keyReleased(KeyCode::Escape);
    EXPECT_EQ(log, (std::vector<std::string>{"above:key"}));
    h.keyReleased(KeyCode::Escape);
    // The second key reaches both. The upper handler logs fixed text, while the lower one reports
    // Escape as a back key.
    EXPECT_EQ(log, (std::vector<std::string>{"above:key", "above:key", "below:back"}));
}

TEST_F(EventFixture, KeysGoToEveryListenerTopmostFirstUntilStopped)
{
    Node *a = Node::create();
    scene->addChild(a, 0);
    keys(a, "a");
    Node *b = Node::create();
    scene->addChild(b, 1);
    keys(b, "b");
    h.keyReleased(KeyCode::Back);
    h.keyPressed(KeyCode::Back); // nobody listens to presses
    h.keyReleased(KeyCode::Enter);
    EXPECT_EQ(log, (std::vector<std::string>{"b:back", "a:back", "b:key", "a:key"}));
    Node *c = Node::create();
    scene->addChild(c, 2);
    // The new node is topmost and stops the key, so b and a, which heard the earlier keys, log
    // nothing.
    keys(c, "c", true);
    log.clear();
    h.keyReleased(KeyCode::Backspace);
    EXPECT_EQ(log, (std::vector<std::string>{"c:back"}));
}

TEST_F(EventFixture, HandlerMayDestroyNodesWithListeners)
{
    Node *victim = box(scene, "victim", 0, 0, 0, true, false);
    Node *killer = Node::create();
    scene->addChild(killer, 1);
    auto *l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch *, Event *) {
        log.push_back("killer:began");
        // The victim is next in line for this very touch, and the killer's own listener is the one
        // running. Both nodes go before the handler returns.
        victim->removeFromParent();
        killer->removeFromParent();
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, killer);
    touch();
    // The claim returned by the handler has no effect, because its listener left with its node:
    // the move and end are not logged.
    EXPECT_EQ(log, (std::vector<std::string>{"killer:began"}));
    // The count also covers the listener that was running, which must not stay registered once its
    // dispatch is over.
    EXPECT_EQ(dispatcher()->listenerCount(), 0u);
}

TEST_F(EventFixture, SceneChangeCancelsTheClaimedTouch)
{
    box(scene, "old", 0, 0, 0, true, false);
    h.touchBegan({50, 50});
    h.runScene(Scene::create());
    // The scene is replaced at the end of this frame, and the held touch is cancelled as part of
    // the change. The end sent afterwards therefore finds no claimer.
    h.step();
    h.touchEnded({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"old:began", "old:cancelled"}));
}

TEST_F(EventFixture, TouchCarriesLocationsInWorldSpace)
{
    Node *n = Node::create();
    scene->addChild(n);
    std::vector<Vec2> seen;
    auto *l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch *t, Event *) {
        seen.push_back(t->getLocation());
        return true;
    };
    // The previous, current and start locations are logged in that order, after the one entry from
    // began.
    l->onTouchMoved = [&](Touch *t, Event *) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
        seen.push_back(t->getStartLocation());
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    h.touchBegan({10, 20});
    h.touchMoved({30, 40});
    // With a single move the previous and start locations are both 10, 20. The points come back
    // just as they were given to the harness.
    EXPECT_EQ(seen, (std::vector<Vec2>{{10, 20}, {10, 20}, {30, 40}, {10, 20}}));
}
