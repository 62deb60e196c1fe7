// A table whose images cannot be read ends the game with a message naming the image, instead
// of using a null sprite (a crash) or waiting for ever (a table that never deals, a turn
// without buttons, a settled match without the ready button).
#include "DamagedAssets.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"

#include <gtest/gtest.h>

namespace {

using zarn_test::Damage;
using zarn_test::DamagedAssets;

const std::string &EndError()
{
    return zge::Director::getInstance()->getEndError();
}

TEST(TableFaults, ADamagedTemplateImageStopsTheTableBeforeItIsShown)
{
    for (const char *name : {"heitao_2.png", "fangpian_3.png", "poker_back.png", "jinqian_num_7.png", "desktop.png"}) {
        for (Damage how : {Damage::Empty, Damage::Half, Damage::Random}) {
            SCOPED_TRACE(std::string(name) + ", " + zarn_test::DamageName(how));
            zarn_test::TempDataDir data;
            DamagedAssets assets;
            assets.damage(name, how);
            zge::Harness h(1280, 720, false);
            ASSERT_TRUE(h.ok()) << h.error();
            EXPECT_EQ(PlayPokerView::createScene(0), nullptr);
            EXPECT_TRUE(zge::Director::getInstance()->isEnded());
            EXPECT_NE(EndError().find(std::string("\"") + name + "\""), std::string::npos) << EndError();
        }
    }
}

// Images the table loads only when it needs them: the human's buttons at the first turn, the
// ready button at settlement.
TEST(TableFaults, AnImageThatCannotBeLoadedDuringAMatchEndsTheGame)
{
    for (const char *name : {"play_up_0.png", "ready_up_0.png"}) {
        SCOPED_TRACE(name);
        zarn_test::TempDataDir data;
        DamagedAssets assets;
        assets.damage(name, Damage::Half);
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *table = zarn_test::StartTable(h, 0);
        ASSERT_NE(table, nullptr);
        const bool ended = h.stepUntil(
            [&] {
                if (zge::Director::getInstance()->isEnded())
                    return true;
                if (table->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN && !table->getActionButtons().empty())
                    zarn_test::ActForHuman(h, table);
                return false;
            },
            40000);
        ASSERT_TRUE(ended) << "the game went on without " << name;
        EXPECT_NE(EndError().find(std::string("\"") + name + "\""), std::string::npos) << EndError();
    }
}

} // namespace
