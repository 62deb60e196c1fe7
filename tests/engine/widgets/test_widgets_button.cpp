// Push buttons driven through the harness as a finger would: began, moved, ended, cancelled.
#include "WidgetTestUtil.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"

#include <map>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {
// The colours lie far apart, so one pixel tells which background image is being shown.
const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kGrey{128, 128, 128, 255};

// Holds the three state images and the counters that the handlers of makeButton fill; tests that
// reuse the fixture for several buttons must reset the counters themselves.
struct ButtonTest : zge_test::WidgetFixture
{
    // Indexing a kind that never came inserts a zero, so a test can compare a missing event with 0
    // directly.
    std::map<ControlEvent, int> events;
    int fired = 0;
    void SetUp() override
    {
        WidgetFixture::SetUp();
        solidPng("up.png", 40, 20, kRed);
        solidPng("down.png", 40, 20, kGreen);
        solidPng("gray.png", 40, 20, kGrey);
    }
    // A 40 × 20 button centred at (200, 150), recording every event.
    Button *makeButton(Node *parent)
    {
        Button *b = Button::create(NineSlice::create("up.png"));
        // The function returns a value, so a fatal ASSERT cannot be used here; the explicit null
        // return takes its place.
        EXPECT_NE(b, nullptr);
        if (!b)
            return nullptr;
        // With the 40 × 20 image the button covers x 180 to 220 and y 140 to 160, which the touch
        // points in the tests rely on.
        b->setPosition(200, 150);
        parent->addChild(b);
        // The kinds are combined with | so that one handler receives all six and counts each under
        // its own key.
        b->addHandler(ControlEvent::TouchDown | ControlEvent::DragEnter | ControlEvent::DragExit |
                          ControlEvent::TouchUpInside | ControlEvent::TouchUpOutside | ControlEvent::TouchCancel,
                      [this](Ref *sender, ControlEvent e) {
                          EXPECT_NE(dynamic_cast<Button *>(sender), nullptr) << "the sender is the button";
                          ++events[e];
                      });
        // A second handler for a kind that the first one also covers: both have to run, which the
        // tests check by comparing fired with events.
        b->addHandler(ControlEvent::TouchUpInside, [this](Ref *, ControlEvent) { ++fired; });
        return b;
    }
};
} // namespace

TEST_F(ButtonTest, FiresOnlyOnATouchThatBeganAndEndedInside)
{
    // The right and top edges lie at 220 and 160, so the second point is one unit inside both, and
    // the third is 40 units past the right edge.
    const Vec2 in{205, 152}, edge{219, 159}, out{260, 150};
    struct Case
    {
        const char *why;
        std::function<void(zge::Harness &, Button *)> gesture;
        int fires;
    };
    const Case cases[] = {
        {"tap inside", [&](Harness &hh, Button *) { hh.tap(in); }, 1},
        {"tap on the edge counts as inside", [&](Harness &hh, Button *) { hh.tap(edge); }, 1},
        {"tap outside", [&](Harness &hh, Button *) { hh.tap(out); }, 0},
        {"began inside, ended outside", [&](Harness &hh, Button *) { hh.drag(in, out, 3); }, 0},
        {"began outside, ended inside", [&](Harness &hh, Button *) { hh.drag(out, in, 3); }, 0},
        {"out and back in before the end",
         [&](Harness &hh, Button *) {
             // Leaving the button does not end the gesture: the touch is still followed, and
             // coming back before the end makes it count again.
             hh.touchBegan(in);
             hh.touchMoved(out);
             hh.touchMoved(in);
             hh.touchEnded(in);
         },
         1},
        {"cancelled",
         [&](Harness &hh, Button *) {
             // A cancel comes while the finger is still inside, so position alone must not make
             // the button fire.
             hh.touchBegan(in);
             hh.touchCancelled();
         },
         0},
        {"disabled",
         [&](Harness &hh, Button *b) {
             b->setEnabled(false);
             hh.tap(in);
         },
         0},
        {"disabled while held",
         [&](Harness &hh, Button *b) {
             // The button accepted this touch before it was disabled. The end that follows must
             // neither fire nor leave the highlight on.
             hh.touchBegan(in);
             b->setEnabled(false);
             hh.touchEnded(in);
         },
         0},
        {"hidden",
         [&](Harness &hh, Button *b) {
             b->setVisible(false);
             hh.tap(in);
         },
         0},
        {"listeners of its parent paused",
         [&](Harness &hh, Button *b) {
             // The button's parent is the target here, and the true argument extends the pause to
             // the nodes below it, the button among them.
             Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(b->getParent(), true);
             hh.tap(in);
         },
         0},
        {"paused, then resumed",
         [&](Harness &hh, Button *b) {
             auto *d = Director::getInstance()->getEventDispatcher();
             d->pauseEventListenersForTarget(b->getParent(), true);
             // This tap is lost, not kept for later: after the resume the total is 1, not 2.
             hh.tap(in);
             d->resumeEventListenersForTarget(b->getParent(), true);
             hh.tap(in);
         },
         1},
    };
    for (const Case &c : cases) {
        // Every case gets a new scene, layer and button, so a disabled, hidden or paused state
        // cannot leak into the next one.
        Scene *scene = startScene();
        Layer *layer = Layer::create();
        scene->addChild(layer);
        Button *b = makeButton(layer);
        h->step();
        // The counters belong to the fixture and outlive each button, so they are cleared just
        // before the gesture.
        fired = 0;
        events.clear();
        c.gesture(*h, b);
        EXPECT_EQ(fired, c.fires) << c.why;
        EXPECT_EQ(events[ControlEvent::TouchUpInside], c.fires) << c.why;
        EXPECT_FALSE(b->isHighlighted()) << c.why << ": nothing stays highlighted";
    }
}

TEST_F(ButtonTest, HighlightFollowsTheFingerAndEventsReportIt)
{
    Scene *scene = startScene();
    Button *b = makeButton(scene);
    // The normal image came from makeButton; with these two, each of the three states has its own
    // colour.
    b->setBackgroundForState(NineSlice::create("down.png"), ButtonState::Highlighted);
    b->setBackgroundForState(NineSlice::create("gray.png"), ButtonState::Disabled);
    h->step();
    EXPECT_TRUE(near(h->pixelAt(200, 150), kRed)) << "normal";
    h->touchBegan({200, 150});
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_TRUE(near(h->pixelAt(200, 150), kGreen)) << "pressed while held";
    // This is 80 units past the right edge, so the button must let go of its highlight although
    // the finger is still down.
    h->touchMoved({300, 150});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_TRUE(near(h->pixelAt(200, 150), kRed)) << "normal again once the finger left";
    h->touchMoved({201, 151});
    EXPECT_TRUE(b->isHighlighted());
    h->touchEnded({201, 151});
    // The gesture went down, out, in and up, so each of these four kinds is expected exactly once.
    EXPECT_EQ(events[ControlEvent::TouchDown], 1);
    EXPECT_EQ(events[ControlEvent::DragExit], 1);
    EXPECT_EQ(events[ControlEvent::DragEnter], 1);
    EXPECT_EQ(events[ControlEvent::TouchUpInside], 1);
    b->setEnabled(false);
    h->step();
    EXPECT_EQ(b->getState(), ButtonState::Disabled);
    EXPECT_TRUE(near(h->pixelAt(200, 150), kGrey)) << "disabled image";
    // Passing null takes the image of a state away, after which the button, though still disabled,
    // falls back to the normal background.
    b->setBackgroundForState(nullptr, ButtonState::Disabled);
    h->step();
    EXPECT_TRUE(near(h->pixelAt(200, 150), kRed)) << "a state without an image shows the normal one";
    // Three backgrounds were added and one was taken away, leaving the normal and the highlighted
    // one; this button has no title.
    EXPECT_EQ(b->getChildrenCount(), 2u) << "the replaced background left the button";
}

TEST_F(ButtonTest, SizeComesFromTheScaledBackgroundOrThePreferredSize)
{
    Scene *scene = startScene();
    NineSlice *bg = NineSlice::create("up.png");
    // The scale is set before the button is created, and the size follows from it: 40 × 1.5 = 60
    // and 20 × 1.5 = 30.
    bg->setScale(1.5f);
    Button *scaled = Button::create(bg);
    EXPECT_EQ(scaled->getContentSize(), Size(60, 30)) << "the background as drawn";
    Button *bare = Button::create();
    // Centred on (200, 150), this size covers x 140 to 260 and y 125 to 175.
    bare->setPreferredSize({120, 50});
    bare->setPosition(200, 150);
    scene->addChild(bare);
    bare->addHandler(ControlEvent::TouchUpInside, [this](Ref *, ControlEvent) { ++fired; });
    Button *stretched = Button::create(NineSlice::create("up.png"));
    stretched->setPreferredSize({100, 30});
    auto *stretchedBg = dynamic_cast<NineSlice *>(stretched->getBackgroundForState(ButtonState::Normal));
    ASSERT_NE(stretchedBg, nullptr);
    // The content size itself grows from 40 × 20 to 100 × 30.
    EXPECT_EQ(stretchedBg->getContentSize(), Size(100, 30)) << "a nine-slice background fills the preferred size";
    Button *titled = Button::create(Label::create("OK", "宋体", 20), nullptr);
    ASSERT_NE(titled, nullptr);
    EXPECT_GT(titled->getContentSize().width, titled->getTitleLabel()->getContentSize().width)
        << "a title-only button is its title with margins";
    h->step();
    EXPECT_TRUE(near(h->pixelAt(200, 150), {0, 0, 0, 255})) << "an image-less button draws nothing";
    // One unit inside the lower-left corner of the 120 × 50 box, where no image or title lies.
    h->tap({141, 126});
    EXPECT_EQ(fired, 1) << "and takes taps anywhere in its preferred size";
}

TEST_F(ButtonTest, HitTestFollowsScaledParentsAndSwallows)
{
    Scene *scene = startScene();
    int below = 0;
    Layer *under = Layer::create();
    scene->addChild(under);
    auto *catchAll = EventListenerTouchOneByOne::create();
    // Returning true claims any touch that gets this far, so the counter tells whether the button
    // let it through.
    catchAll->onTouchBegan = [&](Touch *, Event *) {
        ++below;
        return true;
    };
    // Scene-graph priority offers a touch to the nodes in front first. The layer was added before
    // the holder, so it lies behind the button.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(catchAll, under);
    Node *holder = Node::create();
    holder->setScale(2);
    holder->setPosition(-200, -150); // the button's centre lands at (200, 150), drawn 80 × 40
    scene->addChild(holder);
    Button *b = makeButton(holder);
    h->step();
    // The scaled box covers x 160 to 240 and y 130 to 170. This point is inside it but outside the
    // unscaled 40 × 20 box, so a hit test that ignored the parent's scale would miss it.
    h->tap({235, 165});
    EXPECT_EQ(fired, 1) << "inside the scaled box";
    EXPECT_EQ(below, 0) << "the button swallowed the touch";
    // Five units past the scaled right edge at 240.
    h->tap({245, 150});
    EXPECT_EQ(fired, 1) << "outside the scaled box";
    EXPECT_EQ(below, 1) << "the touch went on to the layer below";
    // A handler may take the button off the screen.
    b->addHandler(ControlEvent::TouchUpInside,
                  [](Ref *sender, ControlEvent) { static_cast<Node *>(sender)->removeFromParent(); });
    // The counting handlers and the removing one all answer this tap, so the button leaves its
    // parent while its own event is still being delivered. The next frame has to run without it.
    h->tap({200, 150});
    h->step();
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
}
