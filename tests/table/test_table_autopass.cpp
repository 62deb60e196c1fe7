// The automatic pass on the table: it passes the human only when no selection of the hand
// beats the desk.
#include "BeatSearch.h"
#include "GameData.h"
#include "MatchRules.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "Cards.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    while (t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN &&
           t->getFrameState() != PlayPokerView::FRAME_AFTER_PASS && frames++ < 3000)
        h.step();
    ASSERT_LT(frames, 3000);
    EXPECT_EQ(zarntest::CardsToString(t->getSeat(0)->GetHandCard()), "3S 4C 6D 7D 7S 8D 8S JD QH KS AC AS 2S");
    EXPECT_EQ(zarntest::CardsToString(t->getDeskCard()), "3D 5D TD KD 2D");
    EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN)
        << "the human gets the turn instead of an automatic pass";
    EXPECT_EQ(t->getActivePlayer(), t->getSeat(0));
    ASSERT_EQ(t->getActionButtons().size(), 4u);
    EXPECT_EQ(t->getActionButtons()[0]->getTag(), 0) << "the prompt stays as it was: it has nothing to suggest";
    EXPECT_EQ(t->getSeatViews(0).m_pPassBubble, nullptr);
}

// Every time the turn comes to the human with auto-pass on: leading, the buttons are shown;
// following with nothing that beats the desk, the pass is made on that very frame (its bubble
// and sound, no buttons, the after-pass wait); following with a beat, the buttons are shown.
TEST(TableAutoPass, PassesAtOnceWithoutButtonsAndNeverWhileLeading)
{
    zarn_test::TempDataDir data;
    {
        CGameData settings;
        settings.setAutoPass(true);
        settings.setSpeed(1);
        settings.SaveGameSetting();
    }
    PlayPokerView::setShuffleSeed(31);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = zarn_test::StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    CPlayer *human = t->getSeat(0);
    int leads = 0, autoPasses = 0, follows = 0;
    CPlayer *before = nullptr;
    auto onFrame = [&] {
        CPlayer *active = t->getActivePlayer();
        if (active == human && before != human) {
            const VecCard desk = t->getDeskCard();
            const bool passSounded = std::any_of(h.sounds().begin(), h.sounds().end(),
                                                 [](const zge::SoundRecord &r) { return r.name == "pass.wav"; });
            if (desk.empty()) {
                ++leads;
                EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN)
                    << "never an automatic pass when leading";
                EXPECT_EQ(t->getActionButtons().size(), 4u);
            } else if (!CanBeatDesk(*human, desk)) {
                ++autoPasses;
                EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_AFTER_PASS) << "the pass is made at once";
                EXPECT_EQ(t->getFrameCount(), 1);
                EXPECT_NE(t->getSeatViews(0).m_pPassBubble, nullptr) << "the pass bubble is shown";
                EXPECT_TRUE(t->getActionButtons().empty()) << "no buttons for an automatic pass";
                EXPECT_TRUE(passSounded);
            } else {
                ++follows;
                EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
                EXPECT_EQ(t->getActionButtons().size(), 4u);
            }
        }
        before = active;
        h.clearSounds();
    };
    for (int match = 0; match < 3; ++match) {
        before = nullptr;
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000, onFrame)) << "match " << match;
        if (match < 2) {
            zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag, t);
            ASSERT_NE(ready, nullptr);
            ASSERT_TRUE(h.tapNode(ready));
        }
    }
    PlayPokerView::clearShuffleSeed();
    EXPECT_GT(leads, 0);
    EXPECT_GT(autoPasses, 0);
    EXPECT_GT(follows, 0);
}

} // namespace
