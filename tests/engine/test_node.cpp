// Scene graph: ownership, draw order, geometry, opacity and colour cascading.
#include "zge/Layer.h"
#include "zge/Node.h"
#include "zge/Ref.h"
#include "zge/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zge;

namespace {

// Counted by the destructors of both node classes below. It is a global because the objects are
// gone when it is read, and tests that use it set it to 0 first.
int g_destroyed = 0;

// Records the order in which nodes draw.
class Probe : public Node
{
public:
    // Passes its arguments on to init. The node stores only a pointer to the log, so the log must
    // outlive every draw.
    static Probe *create(std::vector<std::string> *log, const std::string &name)
    {
        return createAndInit<Probe>(log, name);
    }
    // This overload takes arguments, so the base init has to be called by name, and its result
    // decides whether create succeeds.
    bool init(std::vector<std::string> *log, const std::string &name)
    {
        _log = log;
        setName(name);
        return Node::init();
    }
    ~Probe() override { ++g_destroyed; }
    void draw(Renderer &, const DrawContext &) override { _log->push_back(getName()); }

private:
    std::vector<std::string> *_log = nullptr;
};

// A node whose init fails. Counting its destruction shows that create does not leak the half-made
// object.
class Refuses : public Node
{
public:
    ~Refuses() override { ++g_destroyed; }
    bool init() override { return false; }
    ZGE_CREATE_FUNC(Refuses)
};

// The log must be the one the probes were created with, since visiting the tree fills it through
// their draw calls. It is cleared first so that only this visit counts. Probe::draw ignores the
// renderer, so one without a target is enough.
std::vector<std::string> drawOrder(Node *root, std::vector<std::string> &log)
{
    log.clear();
    Renderer r(nullptr, 1, 1, 0, 0, 100);
    root->visit(r, DrawContext{});
    return log;
}

} // namespace

TEST(RefTest, CreatedObjectsLiveUntilTheDrainUnlessRetained)
{
    std::vector<std::string> log;
    g_destroyed = 0;
    Probe *kept = Probe::create(&log, "kept");
    Probe *dropped = Probe::create(&log, "dropped");
    ASSERT_TRUE(kept && dropped);
    // There are now two references, the pool's and this one. The drain takes the first away, which
    // leaves the count of 1 checked below.
    kept->retain();
    EXPECT_TRUE(AutoreleasePool::instance().contains(dropped));
    AutoreleasePool::instance().drain();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(g_destroyed, 2);
}

TEST(RefTest, FailedInitDestroysTheObjectAndReturnsNull)
{
    g_destroyed = 0;
    EXPECT_EQ(Refuses::create(), nullptr);
    // No drain has happened, so the object was destroyed inside create and was not left to the
    // pool.
    EXPECT_EQ(g_destroyed, 1);
}

TEST(RefTest, RefPtrHoldsOneReference)
{
    std::vector<std::string> log;
    g_destroyed = 0;
    {
        RefPtr<Probe> p = Probe::create(&log, "p");
        // After the drain the pointer p is the only owner. The copy q then raises the count to 2,
        // and both let go at the end of the block.
        AutoreleasePool::instance().drain();
        EXPECT_EQ(g_destroyed, 0);
        RefPtr<Probe> q = p;
        EXPECT_EQ(p->getReferenceCount(), 2u);
    }
    EXPECT_EQ(g_destroyed, 1);
}

TEST(NodeTreeTest, ParentOwnsChildrenAndRemovalReleasesThem)
{
    std::vector<std::string> log;
    g_destroyed = 0;
    Node *root = Node::create();
    // The root has no parent, so without this reference the drain below would destroy it in the
    // middle of the test.
    root->retain();
    Probe *a = Probe::create(&log, "a");
    root->addChild(a, 0, 7);
    AutoreleasePool::instance().drain();
    EXPECT_EQ(g_destroyed, 0);
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(a->getParent(), root);
    // The parent held the last reference, so this destroys the child. From here on the pointer a
    // must not be used.
    a->removeFromParent();
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    root->release();
}

TEST(NodeTreeTest, RefusesSecondParentAndCycles)
{
    Node *a = Node::create();
    Node *b = Node::create();
    Node *c = Node::create();
    a->addChild(b);
    c->addChild(b); // already has a parent
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    // Here a has no parent of its own, so only the check of ancestors can refuse it. Accepting it
    // would make a loop that a visit never leaves.
    b->addChild(a); // a is b's ancestor
    EXPECT_EQ(a->getParent(), nullptr);
    b->addChild(b);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    a->addChild(nullptr);
    // Only the first, valid addition is left; the refused ones changed nothing.
    EXPECT_EQ(a->getChildrenCount(), 1u);
    AutoreleasePool::instance().drain();
}

TEST(NodeTreeTest, DrawOrderFollowsZThenInsertion)
{
    struct Case
    {
        const char *why;
        std::vector<int> zs; // z of children "0", "1", ... in insertion order
        std::vector<std::string> expected;
    };
    // Negative z goes before the parent, the rest after it, and equal values keep their order.
    // With z 0, -1, 1, -1 children 1 and 3 draw first, then P, then 0 and 2.
    const Case cases[] = {
        {"equal z keeps insertion order", {0, 0, 0}, {"P", "0", "1", "2"}},
        {"higher z draws later", {2, 1, 0}, {"P", "2", "1", "0"}},
        {"negative z draws before the parent", {0, -1, 1, -1}, {"1", "3", "P", "0", "2"}},
        {"ties among mixed values", {1, 0, 1, 0}, {"P", "1", "3", "0", "2"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> log;
        Probe *parent = Probe::create(&log, "P");
        for (size_t i = 0; i < c.zs.size(); ++i)
            parent->addChild(Probe::create(&log, std::to_string(i)), c.zs[i]);
        EXPECT_EQ(drawOrder(parent, log), c.expected) << c.why;
        // The drain is inside the loop so that this case's nodes are destroyed before the log they
        // point to.
        AutoreleasePool::instance().drain();
    }
}

TEST(NodeTreeTest, ReorderAndHiddenSubtrees)
{
    std::vector<std::string> log;
    Probe *p = Probe::create(&log, "P");
    Probe *a = Probe::create(&log, "a");
    Probe *b = Probe::create(&log, "b");
    p->addChild(a);
    p->addChild(b);
    // A grandchild shows that a subtree moves as a whole: when a is reordered or hidden, a1 goes
    // with it.
    a->addChild(Probe::create(&log, "a1"));
    EXPECT_EQ(drawOrder(p, log), (std::vector<std::string>{"P", "a", "a1", "b"}));
    a->setLocalZOrder(5);
    EXPECT_EQ(drawOrder(p, log), (std::vector<std::string>{"P", "b", "a", "a1"}));
    a->setVisible(false);
    EXPECT_EQ(drawOrder(p, log), (std::vector<std::string>{"P", "b"}));
    // Drawing by z must not rearrange the child list itself, so a is still first although its z is
    // higher.
    EXPECT_EQ(p->getChildren().front(), a) << "getChildren stays in insertion order";
    AutoreleasePool::instance().drain();
}

TEST(NodeGeometryTest, BoundingBoxInParentSpace)
{
    struct Case
    {
        const char *why;
        Vec2 pos, anchor;
        Size size;
        float sx, sy;
        Rect expected;
    };
    // The origin is the position minus anchor times size times scale. In the scaled case x is 100
    // - 0.5 * 40 * 2 = 60 and y is 100 - 0.5 * 20 * 0.5 = 95. With a scale of -1 the box runs from
    // 100 down to 60, so the origin becomes 60 and the width stays positive.
    const Case cases[] = {
        {"bottom-left anchor", {10, 20}, {0, 0}, {30, 40}, 1, 1, {10, 20, 30, 40}},
        {"centre anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, {80, 90, 40, 20}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, {40, 20}, 2, 0.5f, {60, 95, 80, 10}},
        {"mirrored stays normalised", {100, 100}, {0, 0}, {40, 20}, -1, 1, {60, 100, 40, 20}},
        {"top-right anchor", {50, 50}, {1, 1}, {10, 10}, 1, 1, {40, 40, 10, 10}},
    };
    for (const Case &c : cases) {
        Node *n = Node::create();
        n->setPosition(c.pos);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.sx, c.sy);
        Rect b = n->getBoundingBox();
        EXPECT_FLOAT_EQ(b.origin.x, c.expected.origin.x) << c.why;
        EXPECT_FLOAT_EQ(b.origin.y, c.expected.origin.y) << c.why;
        EXPECT_FLOAT_EQ(b.size.width, c.expected.size.width) << c.why;
        EXPECT_FLOAT_EQ(b.size.height, c.expected.size.height) << c.why;
    }
    AutoreleasePool::instance().drain();
}

TEST(NodeGeometryTest, WorldConversionsThroughNestedParents)
{
    Node *outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node *inner = Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(20, 10);
    outer->addChild(inner);
    // inner's origin: outer space (15, 5) -> world (130, 60).
    Vec2 w = inner->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(w.x, 130);
    EXPECT_FLOAT_EQ(w.y, 60);
    // The way back undoes the outer node first: (150 - 100) / 2 = 25, less the inner origin of 15,
    // gives 10. For y it is (80 - 50) / 2 - 5 = 10.
    Vec2 back = inner->convertToNodeSpace({150, 80});
    EXPECT_FLOAT_EQ(back.x, 10);
    EXPECT_FLOAT_EQ(back.y, 10);
    Rect wb = inner->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(wb.origin.x, 130);
    EXPECT_FLOAT_EQ(wb.size.width, 20);
    // The box spans 130 to 150 and 60 to 80, so this point is its far corner. The edges count as
    // inside.
    EXPECT_TRUE(wb.containsPoint({150, 80}));
    EXPECT_FALSE(wb.containsPoint({150.5f, 80}));
    AutoreleasePool::instance().drain();
}

TEST(NodeOpacityTest, CascadeMultipliesOnlyThroughEnabledParents)
{
    struct Case
    {
        const char *why;
        uint8_t grand, parent, child;
        bool grandCascades, parentCascades;
        uint8_t expectedChild;
    };
    // A parent's opacity counts only if its own flag is set. With both set, 255 * 128 / 255 * 128
    // / 255 is about 64.25, which gives 64. In the fourth case the grandparent dims the parent,
    // but the parent passes nothing on, so the child stays at 255.
    const Case cases[] = {
        {"no cascading: own opacity", 100, 100, 200, false, false, 200},
        {"parent cascades", 255, 128, 255, false, true, 128},
        {"both cascade: product", 128, 128, 255, true, true, 64},
        {"cascading stops at a parent that does not cascade", 128, 255, 255, true, false, 255},
        {"fully transparent parent hides the child", 255, 0, 255, false, true, 0},
    };
    for (const Case &c : cases) {
        Node *g = Node::create();
        Node *p = Node::create();
        Node *ch = Node::create();
        g->addChild(p);
        p->addChild(ch);
        g->setOpacity(c.grand);
        p->setOpacity(c.parent);
        ch->setOpacity(c.child);
        // The flags are set after the opacities, so switching one on has to affect values that are
        // already there.
        g->setCascadeOpacityEnabled(c.grandCascades);
        p->setCascadeOpacityEnabled(c.parentCascades);
        EXPECT_EQ(ch->getDisplayedOpacity(), c.expectedChild) << c.why;
    }
    AutoreleasePool::instance().drain();
}

TEST(NodeOpacityTest, ColourCascadesLikeOpacity)
{
    Node *p = Node::create();
    Node *c = Node::create();
    p->addChild(c);
    p->setColor({255, 128, 0});
    c->setColor({128, 255, 255});
    EXPECT_EQ(c->getDisplayedColor(), Color3B(128, 255, 255));
    p->setCascadeColorEnabled(true);
    // Each channel is multiplied separately: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128 and 255
    // * 0 / 255 = 0.
    EXPECT_EQ(c->getDisplayedColor(), Color3B(128, 128, 0));
    AutoreleasePool::instance().drain();
}
