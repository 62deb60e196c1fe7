// Whole matches on the table: fade-in, deal, turn loop with its waits, settlement, both modes.
#include "ClassicMode.h"
#include "GameData.h"
#include "HumanDriver.h"
#include "ImageNumberLayer.h"
#include "MatchCheck.h"
#include "MatchRules.h"
#include "PlayPokerView.h"
#include "RecordSaveReports.h"
#include "RecordSaves.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

namespace {

using zarn_test::PlayToSettlement;
using zarn_test::StartTable;
using zarn_test::SupplyFor;

class TableMatch : public ::testing::Test
{
protected:
    void SetUp() override { PlayPokerView::setShuffleSeed(20240611); }
    void TearDown() override { PlayPokerView::clearShuffleSeed(); }
    zarn_test::TempDataDir m_data;
};

// Settings written before the table is built, so that its own store reads them.
void WriteSpeed(float speed, bool autoPass = false)
{
    CGameData data;
    data.setSpeed(speed);
    data.setAutoPass(autoPass);
    data.SaveGameSetting();
}

int CardsHeld(PlayPokerView *t)
{
    int n = 0;
    for (int p = 0; p < 4; ++p)
        n += t->getSeat(p)->GetHandCardNum();
    return n;
}

TEST_F(TableMatch, DealGivesThirteenDistinctCardsToEachSeatWhileCountsClimb)
{
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = StartTable(h, 0);
    ASSERT_NE(t, nullptr);

    h.step(35);
    EXPECT_EQ(t->getDealtCount(), 0) << "nothing is dealt during the fade-in";
    h.step(1);
    EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_DEALING);
    ASSERT_EQ(t->getSupplyCard().size(), 52u);

    // The supply's order decides the hands: seat p gets supply[51 - p - 4j].
    const VecCard supply = t->getSupplyCard();
    std::vector<int> lastCount(4, 0);
    bool climbing = true;
    for (int f = 0; f < 400 && t->getActivePlayer() == nullptr; ++f) {
        h.step();
        for (int p = 1; p < 4; ++p) {
            const int n = t->getSeat(p)->GetHandCardNum();
            climbing = climbing && (n == lastCount[p] || n == lastCount[p] + 1);
            lastCount[p] = n;
            const NPC_UI_VIEWS &v = t->getSeatViews(p);
            if (n > 0) {
                EXPECT_EQ(v.m_vBackSprite.size(), 1u) << "one face-down card per computer seat";
            }
        }
    }
    EXPECT_TRUE(climbing);
    ASSERT_NE(t->getActivePlayer(), nullptr) << "the deal did not complete";
    EXPECT_EQ(t->getDealtCount(), 52);

    std::set<std::pair<int, int>> seen;
    for (int p = 0; p < 4; ++p) {
        CPlayer *seat = t->getSeat(p);
        const int played = (seat == t->getActivePlayer() && p != 0) ? int(t->getDeskCard().size()) : 0;
        EXPECT_EQ(seat->GetHandCardNum() + played, 13) << "seat " << p;
        for (int j = 0; j < 13; ++j) {
            const SCard c = supply[51 - p - 4 * j];
            seen.insert({c._type, c._value});
        }
    }
    EXPECT_EQ(seen.size(), 52u);
    // The holder of 3D leads, with 3D.
    const SCard d3(0, 0);
    int holder = -1;
    for (int j = 0; j < 52; ++j)
        if (supply[j] == d3)
            holder = (51 - j) % 4;
    EXPECT_EQ(t->getActivePlayer()->GetPos(), holder);
    if (holder != 0) {
        EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_AFTER_PLAY);
        EXPECT_TRUE(std::find(t->getDeskCard().begin(), t->getDeskCard().end(), d3) != t->getDeskCard().end());
    } else {
        EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_HUMAN_TURN);
    }
    EXPECT_EQ(t->getSeatViews(0).m_mapHandSprite.size(), size_t(t->getSeat(0)->GetHandCardNum()));
}

struct SpeedCase
{
    float speed;
    int factor;
};

TEST_F(TableMatch, WaitsAfterPlaysPassesAndBeforeSettlementFollowTheSpeed)
{
    for (const SpeedCase c : {SpeedCase{1.0f, 1}, SpeedCase{2.5f, 2}, SpeedCase{4.0f, 4}}) {
        SCOPED_TRACE(c.speed);
        WriteSpeed(c.speed);
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = StartTable(h, 0);
        ASSERT_NE(t, nullptr);

        // Every computer play or pass starts a wait; the next seat acts exactly s x 10 frames
        // later (the frame count then equals s x 10 on the state's own clock).
        int gapsChecked = 0;
        int lastState = -1;
        int framesInState = 0;
        bool gapsOk = true;
        int settleWait = -1;
        const bool done = PlayToSettlement(h, t, 20000, [&] {
            const int s = t->getFrameState();
            const int count = t->getFrameCount();
            if (s == lastState && count == framesInState + 1) {
                framesInState = count;
                return;
            }
            // A state began during this frame's update (its count is then 1).
            if ((lastState == PlayPokerView::FRAME_AFTER_PLAY || lastState == PlayPokerView::FRAME_AFTER_PASS) &&
                count == 1) {
                const bool matchOver =
                    lastState == PlayPokerView::FRAME_AFTER_PLAY && s == PlayPokerView::FRAME_MATCH_OVER;
                if (matchOver)
                    settleWait = framesInState;
                else if (framesInState != c.factor * 10)
                    gapsOk = false;
                else
                    ++gapsChecked;
            }
            lastState = s;
            framesInState = count;
        });
        ASSERT_TRUE(done);
        EXPECT_TRUE(gapsOk);
        EXPECT_GT(gapsChecked, 10);
        EXPECT_EQ(settleWait, c.factor * 50);
        EXPECT_EQ(t->getSpeedFactor(), c.factor);
    }
}

TEST_F(TableMatch, FreeModeSettlementBooksPointsCoinsWinsAndSaves)
{
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    CGameData *store = t->getGameData();
    int coinsBefore[4];
    std::copy(store->m_nCoin, store->m_nCoin + 4, coinsBefore);
    const int winsBefore = store->m_nWin, lostBefore = store->m_nLost;

    int cardsLeft[4] = {0, 0, 0, 0}, zarns[4] = {0, 0, 0, 0};
    bool conserved = true;
    ASSERT_TRUE(PlayToSettlement(h, t, 20000, [&] {
        if (t->getActivePlayer() && t->getFrameState() != PlayPokerView::FRAME_MATCH_OVER) {
            conserved = conserved && CardsHeld(t) + int(t->getOutHistory().size()) == 52;
            for (int p = 0; p < 4; ++p) {
                cardsLeft[p] = t->getSeat(p)->GetHandCardNum();
                zarns[p] = t->getSeat(p)->remainZarn();
            }
        }
    }));
    EXPECT_TRUE(conserved);

    int expected[4];
    const int winner = SettlePoints(cardsLeft, zarns, expected);
    ASSERT_GE(winner, 0);
    int sum = 0;
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(t->getLastPoints()[p], expected[p]) << "seat " << p;
        EXPECT_EQ(store->m_nCoin[p], coinsBefore[p] + expected[p]);
        sum += t->getLastPoints()[p];
    }
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(store->m_nWin, winsBefore + (winner == 0 ? 1 : 0));
    EXPECT_EQ(store->m_nLost, lostBefore + (winner == 0 ? 0 : 1));

    // The saved file holds the same progress.
    ASSERT_TRUE(m_data.exists("zarn_freemode_data.save"));
    CGameData reread;
    ASSERT_TRUE(reread.LoadFreemodeData());
    EXPECT_EQ(reread.m_nWin, store->m_nWin);
    EXPECT_EQ(reread.m_nLost, store->m_nLost);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(reread.m_nCoin[p], store->m_nCoin[p]);

    // Computer seats that still hold cards show them face up in a row; plays are cleared.
    for (int p = 1; p < 4; ++p) {
        const NPC_UI_VIEWS &v = t->getSeatViews(p);
        EXPECT_TRUE(v.m_vOutSprite.empty());
        if (cardsLeft[p] > 0) {
            EXPECT_EQ(v.m_vBackSprite.size(), size_t(cardsLeft[p]));
        }
        ASSERT_NE(v.m_pResultLayer, nullptr);
        // The numbers stay above any revealed row (side rows can reach under the top seat's).
        for (int q = 1; q < 4; ++q)
            for (const zge::Sprite *card : t->getSeatViews(q).m_vBackSprite) {
                EXPECT_GT(v.m_pResultLayer->getLocalZOrder(), card->getLocalZOrder());
                EXPECT_GT(v.m_pMoneyIcon->getLocalZOrder(), card->getLocalZOrder());
            }
    }
    EXPECT_EQ(t->getFrameState(), PlayPokerView::FRAME_MATCH_OVER);
}

// The human holds a dragon with 3D and plays it whole at the first lead.
const char *const kHumanDragon = "3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD 2D";
const char *const kClubs = "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2C";
const char *const kHearts = "3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH 2H";
const char *const kSpades = "3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS 2S";

void PlayDragonAndSettle(zge::Harness &h, PlayPokerView *t)
{
    ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 600));
    CPlayer *human = t->getSeat(0);
    ASSERT_TRUE(human->isHandDragon());
    const VecCard hand = human->GetHandCard();
    for (const SCard &c : hand)
        ASSERT_TRUE(zarn_headless::TapCard(h, t, c));
    ASSERT_TRUE(zarn_headless::IsActionActive(t, 3)) << "a dragon is a legal first lead";
    ASSERT_TRUE(zarn_headless::TapAction(h, t, 3));
    EXPECT_EQ(human->GetHandCardNum(), 0);
    ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER; }, 600));
}

// The chip record before a match: the base, each seat's chips and (if not negative) the top score.
void SeedChips(int base, const std::array<int, 4> &chips, int topScore = -1)
{
    CGameData seed;
    seed.LoadChipmodeData();
    seed.m_nChipBase = base;
    if (topScore >= 0)
        seed.m_nTopScore = topScore;
    for (int p = 0; p < 4; ++p)
        seed.m_nChip[p] = chips[size_t(p)];
    seed.SaveChipmodeData();
}

// A chip-mode table where the human holds the diamonds dragon and plays it out at once.
void PlayChipDragon(zge::Harness &h, PlayPokerView *&t)
{
    ASSERT_TRUE(h.ok()) << h.error();
    t = StartTable(h, 1);
    ASSERT_NE(t, nullptr);
    t->setNextSupply(SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
    PlayDragonAndSettle(h, t);
}

TEST_F(TableMatch, ChipMatchWonRaisesTheBaseAndResetsChips)
{
    SeedChips(50, {50, 50, 50, 50}, 0);
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = nullptr;
    ASSERT_NO_FATAL_FAILURE(PlayChipDragon(h, t));

    // Each other seat owes 13 x 2 (ten or more) x 2 (one 2) = 52 > 50 chips.
    EXPECT_EQ(t->getLastPoints()[0], 156);
    EXPECT_EQ(t->getLastPoints()[1], -52);
    EXPECT_TRUE(t->isSomeoneBroke());
    EXPECT_TRUE(t->isChallengeWon());
    CGameData *store = t->getGameData();
    EXPECT_EQ(store->m_nChipBase, 60);
    EXPECT_EQ(store->m_nTopScore, 206);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(store->m_nChip[p], 60) << "chips reset to the new base";
    ASSERT_NE(t->getGameoverPannel(), nullptr);

    CGameData reread;
    ASSERT_TRUE(reread.LoadChipmodeData());
    EXPECT_EQ(reread.m_nChipBase, 60);
    EXPECT_EQ(reread.m_nTopScore, 206);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(reread.m_nChip[p], 60);
}

// The chips are reset and saved when a chip match ends: that one save holds the finished match
// (the settlement's own save of the same bytes is not made again).
TEST_F(TableMatch, FinishedChipMatchSavesItsFileOnce)
{
    // The record files alone: outside classic mode the statistics, the chip match's history and
    // the deal in progress are saved beside them (test_table_player.cpp, test_table_resume.cpp).
    struct Classic
    {
        bool was = IsClassicMode();
        Classic() { SetClassicMode(true); }
        ~Classic() { SetClassicMode(was); }
    } classic;
    SeedChips(50, {50, 50, 50, 50}, 0);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = StartTable(h, 1);
    ASSERT_NE(t, nullptr);
    t->setNextSupply(SupplyFor(kHumanDragon, kClubs, kHearts, kSpades));
    int saves = 0;
    zarn::SetRecordSaveQueuedListener([&saves] { ++saves; });
    PlayDragonAndSettle(h, t);
    zarn::ConnectRecordSavesToDirector();
    EXPECT_TRUE(t->isSomeoneBroke());
    EXPECT_EQ(saves, 1);
    CGameData reread;
    ASSERT_TRUE(reread.LoadChipmodeData());
    EXPECT_EQ(reread.m_nChipBase, 60);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(reread.m_nChip[p], 60);
}

TEST_F(TableMatch, ChipMatchLostKeepsTheBase)
{
    SeedChips(50, {10, 50, 300, 50}, 500); // the human is behind before the match
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = nullptr;
    // Seat 1 holds the clubs and the human the diamonds dragon: the human still wins the match,
    // but seat 2 keeps more chips, so the chip match is lost.
    ASSERT_NO_FATAL_FAILURE(PlayChipDragon(h, t));
    EXPECT_TRUE(t->isSomeoneBroke());
    EXPECT_FALSE(t->isChallengeWon());
    CGameData *store = t->getGameData();
    EXPECT_EQ(store->m_nChipBase, 50);
    EXPECT_EQ(store->m_nTopScore, 500) << "166 chips do not beat the top score";
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(store->m_nChip[p], 50);
    EXPECT_NE(t->getGameoverPannel(), nullptr);
}

TEST_F(TableMatch, ChipsCarryOverWhileNobodyIsBroke)
{
    SeedChips(50, {100, 100, 100, 100});
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = nullptr;
    ASSERT_NO_FATAL_FAILURE(PlayChipDragon(h, t));
    EXPECT_FALSE(t->isSomeoneBroke());
    EXPECT_EQ(t->getGameoverPannel(), nullptr);
    CGameData *store = t->getGameData();
    EXPECT_EQ(store->m_nChip[0], 256);
    EXPECT_EQ(store->m_nChip[1], 48);
    EXPECT_EQ(store->m_nChipBase, 50);
}

} // namespace

namespace {

// The table's match compares flushes as the player's setting says: read from the table's own
// store at the deal, and followed from the next frame when the settings view switches it.
TEST_F(TableMatch, TheMatchsRulesFollowThePlayersFlushSetting)
{
    {
        CGameData data;
        data.setFiveSameSuitCompareBySuit(true);
    }
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(h.stepUntil([&] { return t->getActivePlayer() != nullptr; }, 2000));
    EXPECT_TRUE(t->getMatch().RuleOptions().bFlushBySuit);
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(t->getSeat(p)->GetRuleOptions().bFlushBySuit) << "seat " << p;

    t->getGameData()->setFiveSameSuitCompareBySuit(false); // as the settings view opened here does
    h.step(1);
    EXPECT_FALSE(t->getMatch().RuleOptions().bFlushBySuit);
    for (int p = 0; p < 4; ++p)
        EXPECT_FALSE(t->getSeat(p)->GetRuleOptions().bFlushBySuit) << "seat " << p;
}

// The per-turn checker on the table's own match: a whole match passes it; a card taken from a
// hand behind the table's back is caught at the next turn.
TEST_F(TableMatch, TheCheckerWatchesEveryTurnOfTheTable)
{
    WriteSpeed(1);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = StartTable(h, 0);
    ASSERT_NE(t, nullptr);
    struct Watch : CMatchChecker
    {
        int turns = 0, ends = 0;
        void OnTurn(const SPlayRecord &r, const CMatch &m) override
        {
            ++turns;
            CMatchChecker::OnTurn(r, m);
        }
        void OnEnd(const SMatchResult &r, const CMatch &m) override
        {
            ++ends;
            CMatchChecker::OnEnd(r, m);
        }
    } watch;
    t->getMatch().AddObserver(&watch);
    ASSERT_TRUE(PlayToSettlement(h, t, 20000));
    EXPECT_TRUE(watch.Ok()) << watch.Violation();
    EXPECT_EQ(watch.ends, 1);
    EXPECT_EQ(watch.turns, t->getMatch().Result().nTurns);
    EXPECT_GT(watch.turns, 13);

    // The next match: at the human's first turn a card of seat 2 disappears.
    zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag, t);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(h.tapNode(ready));
    ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 6000));
    EXPECT_TRUE(watch.Ok()) << watch.Violation();
    CPlayer *seat2 = t->getSeat(2);
    const VecCard stolen(1, seat2->GetHandCard().back());
    seat2->HandCardOut(stolen);
    ASSERT_TRUE(PlayToSettlement(h, t, 20000));
    t->getMatch().RemoveObserver(&watch);
    EXPECT_FALSE(watch.Ok());
    EXPECT_NE(watch.Violation().find("52 cards"), std::string::npos) << watch.Violation();
}

} // namespace
