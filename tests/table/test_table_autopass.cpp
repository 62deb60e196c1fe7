// The automatic pass on the table: it passes the human only when no selection of the hand
// beats the desk.
#include "GameData.h"
#include "MatchRules.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "Cards.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

namespace {

// Match 488 of seed 1: seat 3 leads the flush 3D 5D 10D KD 2D; seat 0 beats it with the
// spade flush 3S 7S 8S AS 2S, which the prompt's search does not find.
TEST(TableAutoPass, DoesNotPassAHandThatCanBeatTheDesk)
{
    zarn_test::TempDataDir data;
    {
        CGameData settings;
        settings.setAutoPass(true);
        settings.SaveGameSetting();
    }
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = zarn_test::StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    CMatchRandom random(MatchSeed(1, 488));
    t->setNextSupply(ShuffleDeck(random));

    int frames = 0;
    while (t->getFrameState() != 2 && t->getFrameState() != 3 && frames++ < 3000)
        h.step();
    ASSERT_LT(frames, 3000);
    EXPECT_EQ(zarntest::CardsToString(t->getSeat(0)->GetHandCard()), "3S 4C 6D 7D 7S 8D 8S JD QH KS AC AS 2S");
    EXPECT_EQ(zarntest::CardsToString(t->getDeskCard()), "3D 5D TD KD 2D");
    EXPECT_EQ(t->getFrameState(), 2) << "the human gets the turn instead of an automatic pass";
    EXPECT_EQ(t->getActivePlayer(), t->getSeat(0));
    ASSERT_EQ(t->getActionButtons().size(), 4u);
    EXPECT_EQ(t->getActionButtons()[0]->getTag(), 0) << "the prompt stays as it was: it has nothing to suggest";
    EXPECT_EQ(t->getSeatViews(0).m_pPassBubble, nullptr);
}

} // namespace
