// Table views: the data source is asked only for what shows, cells are reused, dragging
// scrolls within the ends, taps reach the delegate and drawing stays inside the window.
#include "WidgetTestUtil.h"

#include "zge/Button.h"
#include "zge/DrawNode.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/TableView.h"

#include <set>
#include <vector>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {
const Color4B kBlack{0, 0, 0, 255};

// Neighbouring rows differ in colour, so a row shifted by one shows in a pixel probe.
Color4B cellColour(size_t i)
{
    return i % 2 ? Color4B{200, 40, 40, 255} : Color4B{40, 40, 200, 255};
}

// Cells of 50 units (or the heights given), each filled with its colour.
struct Source : TableViewDataSource, TableViewDelegate
{
    // Twenty rows of 50 make a list of 1000 units. Tests change the heights and then have to call
    // reloadData().
    std::vector<float> heights = std::vector<float>(20, 50.0f);
    std::vector<size_t> asked; // indexes of cellAt calls
    int created = 0, reused = 0;
    std::vector<size_t> touched;
    int scrolled = 0;

    size_t cellCount(TableView *) override { return heights.size(); }
    Size cellSize(TableView *t, size_t i) override { return {t->getViewSize().width, heights[i]}; }
    TableViewCell *cellAt(TableView *t, size_t i) override
    {
        // Recorded before anything else, so the list holds the order in which the table asked.
        asked.push_back(i);
        // The queue is tried first and a new cell is made only when it is empty, so created and
        // reused together equal the number of calls.
        TableViewCell *cell = t->dequeueCell();
        if (cell) {
            ++reused;
            // A cell from the queue still holds the fill of its former row. Left in place, the old
            // fills would pile up under the new one.
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        DrawNode *fill = DrawNode::create();
        // The fill leaves one unit free at the bottom and top of the row, so probes have to keep
        // away from the borders between rows.
        fill->drawPolygon(
            {{0, 1}, {t->getViewSize().width, 1}, {t->getViewSize().width, heights[i] - 1}, {0, heights[i] - 1}},
            cellColour(i));
        cell->addChild(fill);
        cell->setTag(int(i));
        return cell;
    }
    void cellTouched(TableView *, TableViewCell *cell) override { touched.push_back(cell->getIndex()); }
    void tableScrolled(TableView *) override { ++scrolled; }
};

// A set, so the comparison does not depend on the order in which the table keeps its cells.
std::set<size_t> shownIndexes(const TableView *t)
{
    std::set<size_t> out;
    for (TableViewCell *c : t->visibleCells())
        out.insert(c->getIndex());
    return out;
}

struct TableTest : zge_test::WidgetFixture
{
    // A member of the fixture, so every test starts with fresh counters and the full twenty rows.
    // The table works through a pointer to it.
    Source source;
    // A 300 × 200 window at (50, 50).
    TableView *makeTable(Scene *scene)
    {
        TableView *t = TableView::create(&source, {300, 200});
        EXPECT_NE(t, nullptr);
        if (!t)
            return nullptr;
        t->setDelegate(&source);
        // The position is the window's lower left corner, so it covers x 50 to 350 and y 50 to
        // 250.
        t->setPosition(50, 50);
        scene->addChild(t);
        return t;
    }
};
} // namespace

TEST_F(TableTest, AsksOnlyForTheCellsThatShowAndStartsAtTheTop)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    // 200 / 50 = 4 rows fit exactly. They are there before the first frame has run.
    EXPECT_EQ(shownIndexes(t), (std::set<size_t>{0, 1, 2, 3}));
    // One question per visible row, from the top down, and none for the sixteen others.
    EXPECT_EQ(source.asked, (std::vector<size_t>{0, 1, 2, 3}));
    EXPECT_EQ(t->getContentHeight(), 1000);
    TableViewCell *first = t->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    Rect box = first->getWorldBoundingBox();
    EXPECT_EQ(box.getMaxY(), 250) << "index 0 at the top of the window";
    EXPECT_EQ(box.getMinY(), 200);
    EXPECT_EQ(first->getContentSize(), Size(300, 50)) << "a cell has the size the source gave";
    h->step();
    EXPECT_TRUE(near(h->pixelAt(100, 225), cellColour(0)));
    EXPECT_TRUE(near(h->pixelAt(100, 175), cellColour(1)));
}

TEST_F(TableTest, DragScrollsWithinTheEndsAndReusesCells)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    // The offset is window height minus list height at the top, 200 - 1000 = -800, and rises to 0
    // at the end.
    const float start = t->getContainerOffset();
    EXPECT_EQ(start, -800) << "the list's top at the window's top";
    h->touchBegan({200, 100});
    h->touchMoved({200, 130});
    h->touchMoved({200, 160});
    h->step(10); // the finger rests before lifting: no glide
    h->touchEnded({200, 160});
    h->step(5);
    // From y 100 to 160 the finger went up 60, and no distance is lost to telling a drag from a
    // tap.
    EXPECT_EQ(t->getContainerOffset(), start + 60) << "the list follows the finger";
    // The window now shows 60 to 260 of the list, which cuts into row 1 at the top and row 5 at
    // the bottom.
    EXPECT_EQ(shownIndexes(t), (std::set<size_t>{1, 2, 3, 4, 5}));
    EXPECT_GT(source.scrolled, 0);
    // Scroll through the whole list: cells come back from the queue.
    for (int i = 0; i < 6; ++i)
        h->drag({200, 60}, {200, 240}, 6);
    // Six drags of 180 make 1080 units, more than the 800 there are, so the end is reached even
    // without gliding. The wait lets any glide run out.
    h->step(120);
    EXPECT_EQ(t->getContainerOffset(), 0) << "clamped at the end of the list";
    EXPECT_EQ(shownIndexes(t), (std::set<size_t>{16, 17, 18, 19}));
    // A window of four rows touches five at most while scrolling, which leaves one to spare.
    EXPECT_LE(source.created, 6) << "cells are reused";
    EXPECT_GT(source.reused, 10);
    // Eight drags back cover 1440 units and are sure to reach the start.
    for (int i = 0; i < 8; ++i)
        h->drag({200, 240}, {200, 60}, 6);
    h->step(120);
    EXPECT_EQ(t->getContainerOffset(), start) << "clamped at the start";
    EXPECT_FALSE(t->isGliding());
}

TEST_F(TableTest, AFlickGlidesOnThenStops)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    const float start = t->getContainerOffset();
    h->drag({200, 60}, {200, 120}, 3); // 20 units per frame, lifted while moving
    float atLift = t->getContainerOffset();
    // Lifting straight after a move starts the glide. The tests that want an exact offset hold the
    // finger still for some frames first.
    EXPECT_TRUE(t->isGliding());
    ASSERT_TRUE(h->stepUntil([&] { return !t->isGliding(); }, 240)) << "the glide ends";
    EXPECT_GT(t->getContainerOffset(), atLift + 20) << "it went on after the finger lifted";
    EXPECT_LT(t->getContainerOffset(), start + 500) << "a short glide";
    // A touch during a glide stops it and is not a tap.
    h->drag({200, 60}, {200, 120}, 3);
    EXPECT_TRUE(t->isGliding());
    // The tap lands on a row, so an empty list below means the touch was used up by stopping the
    // glide.
    h->tap({200, 150});
    EXPECT_FALSE(t->isGliding());
    EXPECT_TRUE(source.touched.empty());
}

TEST_F(TableTest, TapsReachTheDelegateButDragsDoNot)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    // Row 0 covers y 200 to 250 and row 1 covers 150 to 200, so these two taps give 0 and 1.
    h->tap({100, 240});
    h->tap({300, 160});
    // Moves 3 units within row 2, which covers y 100 to 150.
    h->drag({100, 110}, {100, 113}, 2); // within the slop: still a tap
    // 40 units is a real drag and scrolls, so row 2 must not be reported again.
    h->drag({100, 110}, {100, 150}, 3);
    h->tap({100, 260}); // above the window
    EXPECT_EQ(source.touched, (std::vector<size_t>{0, 1, 2})) << "cells under the taps, in order";
}

TEST_F(TableTest, DrawsOnlyInsideItsWindow)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    h->touchBegan({200, 100});
    h->touchMoved({200, 115});
    h->touchMoved({200, 125}); // 25 up: index 0 half out of the top
    h->step(5);
    h->touchEnded({200, 125});
    h->step();
    // An assertion, since the probes below mean something only at this exact offset: row 0 then
    // covers y 225 to 275 and row 4 covers 25 to 75.
    ASSERT_EQ(t->getContainerOffset(), -775);
    EXPECT_TRUE(near(h->pixelAt(100, 240), cellColour(0))) << "the visible half";
    // y = 255 lies in the part of row 0 above the window, and y = 45 in the part of row 4 below
    // it, so both would show a row's colour without the clipping.
    EXPECT_TRUE(near(h->pixelAt(100, 255), kBlack)) << "cut at the window's top: " << str(h->pixelAt(100, 255));
    EXPECT_TRUE(near(h->pixelAt(100, 45), kBlack)) << "cut at the window's bottom: " << str(h->pixelAt(100, 45));
    EXPECT_TRUE(near(h->pixelAt(100, 55), cellColour(4)));
}

TEST_F(TableTest, ReloadAsksAgainAndKeepsThePlace)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    h->touchBegan({200, 100});
    h->touchMoved({200, 130});
    h->touchMoved({200, 200});
    h->step(5);
    h->touchEnded({200, 200});
    // The finger went up 100, so this is -700, with the window 100 below the top of the list.
    const float before = t->getContainerOffset();
    source.asked.clear();
    source.heights = std::vector<float>(20, 50.0f);
    source.heights[0] = 80; // the first row grows: the window keeps its place from the top
    t->reloadData();
    // The list is now 1030 long and its top is at -830. Staying 100 below the top gives -730,
    // which is 30 less than before.
    EXPECT_EQ(t->getContainerOffset(), before - 30);
    // The questions were cleared before the reload, so this counts one per visible row and no
    // others.
    EXPECT_EQ(source.asked.size(), t->visibleCells().size());
    // Two rows of 30 make 60 units, less than the window, so there is nowhere to scroll to.
    source.heights.assign(2, 30.0f);
    t->reloadData();
    EXPECT_EQ(shownIndexes(t), (std::set<size_t>{0, 1}));
    EXPECT_EQ(t->getMinOffset(), t->getMaxOffset()) << "a short list does not scroll";
    EXPECT_EQ(t->cellAtIndex(0)->getWorldBoundingBox().getMaxY(), 250) << "and stays at the top";
    // Changing the order takes effect at once, without a reload.
    t->setFillOrder(TableFillOrder::BottomUp);
    EXPECT_EQ(t->cellAtIndex(0)->getWorldBoundingBox().getMinY(), 50) << "bottom-up: index 0 at the bottom";
    source.heights.clear();
    t->reloadData();
    EXPECT_TRUE(t->visibleCells().empty());
    // With no rows left, a tap inside the window finds no cell and the delegate hears nothing.
    h->tap({200, 150});
    EXPECT_TRUE(source.touched.empty());
}

TEST_F(TableTest, ControlsInCellsTakeOnlyTouchesInsideTheWindow)
{
    struct ButtonSource : Source
    {
        int pressed = 0;
        TableViewCell *cellAt(TableView *t, size_t i) override
        {
            // The base class does the queueing and empties a reused cell, buttons included, so
            // adding one here leaves a single button per cell.
            TableViewCell *cell = Source::cellAt(t, i);
            Button *b = Button::create();
            b->setPreferredSize({300, 50});
            b->setPosition(150, 25);
            b->addHandler(ControlEvent::TouchUpInside, [this](Ref *, ControlEvent) { ++pressed; });
            cell->addChild(b);
            return cell;
        }
    } buttons;
    Scene *scene = startScene();
    // makeTable() ties the table to the fixture's own source, so this one is built by hand around
    // the local source.
    TableView *t = TableView::create(&buttons, {300, 200});
    ASSERT_NE(t, nullptr);
    t->setPosition(50, 50);
    scene->addChild(t);
    h->step();
    // Moves the list up by 25 and lets it rest. This drag starts on a button too, and the count of
    // 1 below shows that scrolling did not press it.
    h->touchBegan({200, 100});
    h->touchMoved({200, 115});
    h->touchMoved({200, 125});
    h->step(5);
    h->touchEnded({200, 125});
    // Index 0's button reaches from y 225 to 275; the window ends at 250.
    h->tap({200, 240});
    EXPECT_EQ(buttons.pressed, 1);
    h->tap({200, 262});
    EXPECT_EQ(buttons.pressed, 1) << "the part outside the window takes nothing";
}

TEST_F(TableTest, TheWheelOverTheWindowScrollsWithinTheEnds)
{
    Scene *scene = startScene();
    TableView *t = makeTable(scene);
    ASSERT_NE(t, nullptr);
    h->step();
    const float start = t->getContainerOffset(); // -800: the top of the list shows
    // A tenth of the 200-unit window is 20, below the least step of 40, so one notch moves 40.
    h->scroll({200, 150}, -1);                   // towards the user: further down the list
    EXPECT_EQ(t->getContainerOffset(), start + 40) << "a notch is a tenth of the window, at least 40";
    h->scroll({200, 150}, -3);
    EXPECT_EQ(t->getContainerOffset(), start + 160);
    // The window shows 160 to 360 of the list: row 3 from 150 at the top, row 7 from 350 at the
    // bottom.
    EXPECT_EQ(shownIndexes(t), (std::set<size_t>{3, 4, 5, 6, 7}));
    h->scroll({10, 10}, -5); // outside the window: nothing
    EXPECT_EQ(t->getContainerOffset(), start + 160);
    // 100 notches would be 4000 units, five times the way there is.
    h->scroll({200, 150}, 100);
    EXPECT_EQ(t->getContainerOffset(), start) << "clamped at the start";
    h->scroll({200, 150}, -100);
    EXPECT_EQ(t->getContainerOffset(), 0) << "clamped at the end";
    t->setTouchEnabled(false);
    // The list is at its end, so the notch goes towards the start, where there is room to move.
    // Otherwise an unchanged offset would prove nothing.
    h->scroll({200, 150}, 1);
    EXPECT_EQ(t->getContainerOffset(), 0) << "a table that takes no touches takes no wheel";
}
