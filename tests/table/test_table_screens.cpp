// Frames of the table mid-match and after settlement. Set ZARN_TABLE_SCREENSHOTS to a folder
// to keep the PNGs for a look; otherwise they go to the test's temporary directory.
#include "GameData.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "Cards.h"

#include "zge/Harness.h"
#include "zge/Label.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct ScreenCase
{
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
                return t->getOutHistory().size() >= 14 && t->getFrameState() == PlayPokerView::FRAME_AFTER_PLAY;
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

TEST(TableScreens, HumanTurnWithASelectionAndTheReminderInEachLanguage)
{
    PlayPokerView::setShuffleSeed(7);
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        zarn_test::TempDataDir data;
        const char *keep = std::getenv("ZARN_TABLE_SCREENSHOTS");
        const std::string dir = keep && *keep ? std::string(keep) + "/" : data.path();
        CGameData settings;
        settings.setLanguage(language);
        settings.SaveGameSetting();
        zge::Harness h(1280, 720);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, 0);
        ASSERT_NE(t, nullptr);
        t->setNextSupply(zarn_test::SupplyFor(
            "3D 3C 4D 4C 5D 6D 7D 8D 9D 10H JH QH KS", "3H 3S 4H 4S 5C 5H 5S 6C 6H 6S 7C 7H 7S",
            "8C 8H 8S 9C 9H 9S 10D 10C 10S JD JC JS QD", "QC QS KD KC KH AD AC AH AS 2D 2C 2H 2S"));
        ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
        // Two cards without 3D: raised, and the reminder shows above the buttons.
        for (const char *c : {"4D", "4C"})
            ASSERT_TRUE(zarn_headless::TapCard(h, t, zarntest::Card(c)));
        h.step(40);
        zge::Node *bubble = h.findByTag(PlayPokerView::kMsgViewTag);
        ASSERT_NE(bubble, nullptr);
        ASSERT_TRUE(h.saveScreenshot(dir + "table_turn_lang" + std::to_string(language) + "_1280x720.png"));
        // The bubble's shape is dark and translucent over the table, its text red.
        auto *label = h.findFirstOf<zge::Label>({}, bubble);
        ASSERT_NE(label, nullptr);
        const zge::Rect box = label->getWorldBoundingBox();
        const float s = t->getLayout().fUIScale;
        const zge::Color4B margin = h.pixelAt(box.getMidX(), box.getMaxY() + 3 * s);
        EXPECT_LT(int(margin.g), 100) << "dark fill in the margin";
        int red = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 2) {
            for (float x = box.getMinX(); x < box.getMaxX(); x += 1) {
                const zge::Color4B p = h.pixelAt(x, y);
                red += p.r > 180 && p.g < 120;
            }
        }
        EXPECT_GT(red, 0) << "red text";
    }
    PlayPokerView::clearShuffleSeed();
}

} // namespace
