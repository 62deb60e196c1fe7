// Frames of the table mid-match and after settlement. Set ZARN_TABLE_SCREENSHOTS to a folder
// to keep the PNGs for a look; otherwise they go to the test's temporary directory.
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct ScreenCase {
    int w, h;
};

TEST(TableScreens, MidMatchAndSettledFramesAreDrawn)
{
    PlayPokerView::setShuffleSeed(7);
    for (const ScreenCase c : {ScreenCase{1280, 720}, ScreenCase{1920, 1080}}) {
        zarn_test::TempDataDir data;
        const char *keep = std::getenv("ZARN_TABLE_SCREENSHOTS");
        const std::string dir = keep && *keep ? std::string(keep) + "/" : data.path();
        const std::string size = std::to_string(c.w) + "x" + std::to_string(c.h);
        zge::Harness h(c.w, c.h);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, 0);
        ASSERT_NE(t, nullptr);
        // Mid-match: a few tricks in, with plays on the desk.
        ASSERT_TRUE(h.stepUntil(
            [&] {
                zarn_test::ActForHuman(h, t);
                return t->getOutHistory().size() >= 14 && t->getFrameState() == 1;
            },
            6000));
        ASSERT_TRUE(h.saveScreenshot(dir + "table_mid_" + size + ".png"));
        // The table background fills the corners.
        EXPECT_GT(int(h.pixelAt(5, 5).a), 0);
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
        h.step(40); // result numbers fade in
        ASSERT_TRUE(h.saveScreenshot(dir + "table_settled_" + size + ".png"));
    }
    PlayPokerView::clearShuffleSeed();
}

} // namespace
