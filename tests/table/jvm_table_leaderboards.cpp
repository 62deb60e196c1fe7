// Leaderboard submissions at settlement, recorded by a real JVM host.
#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "GameData.h"
#include "JvmTestSupport.h"
#include "LevelSetting.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::u16string>;

// The line expected from the host for one score. Boards count from 1, so board 1 reads
// kLeaderboardIds[0]. The text is widened character by character, which is correct only while it
// is plain ASCII.
std::u16string Submit(int board, int score)
{
    const std::string text =
        std::string("submitScore|") + PlayPokerView::kLeaderboardIds[board - 1] + "|" + std::to_string(score);
    return std::u16string(text.begin(), text.end());
}

// Takes what the host has recorded and keeps the score submissions in call order, so comparing
// with a Calls list checks the order too. Other calls drained along the way are dropped.
Calls Submissions()
{
    Calls out;
    for (const std::u16string &c : zarn_test::DrainCalls())
        if (c.rfind(u"submitScore|", 0) == 0)
            out.push_back(c);
    return out;
}

// Each hand is a whole suit, hence a dragon. The diamonds hold 3D, so the seat given them leads.
const char *const kDiamonds = "3D 4D 5D 6D 7D 8D 9D 10D JD QD KD AD 2D";
const char *const kClubs = "3C 4C 5C 6C 7C 8C 9C 10C JC QC KC AC 2C";
const char *const kHearts = "3H 4H 5H 6H 7H 8H 9H 10H JH QH KH AH 2H";
const char *const kSpades = "3S 4S 5S 6S 7S 8S 9S 10S JS QS KS AS 2S";

class TableLeaderboards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = AppActivityClassName;
        AppActivityClassName = "org/zarn/test/RecordingActivity";
        zarn_test::ConfigureHost(0, 0, 0);
        // Discards calls left from an earlier test, which would otherwise be counted in this one.
        zarn_test::DrainCalls();
        PlayPokerView::setShuffleSeed(99);
    }
    void TearDown() override
    {
        PlayPokerView::clearShuffleSeed();
        AppActivityClassName = m_saved;
    }

    // Plays one match from the hands; the human plays a dragon whole, otherwise through the driver.
    void PlayHands(int mode, const char *h0, const char *h1)
    {
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, mode);
        ASSERT_NE(t, nullptr);
        // The supply has to be set before the first deal; the wait below for an active player
        // shows that the match is under way.
        t->setNextSupply(zarn_test::SupplyFor(h0, h1, kHearts, kSpades));
        ASSERT_TRUE(h.stepUntil([&] { return t->getActivePlayer() != nullptr; }, 600));
        // The result is ignored because the human may not lead, as when it holds the clubs;
        // PlayToSettlement then plays whatever is left.
        zarn_test::PlayDragonIfHeld(h, t);
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
    }

    // A fresh data folder for each test, shared by all the matches played within it.
    zarn_test::TempDataDir m_data;
    std::string m_saved;
};

TEST_F(TableLeaderboards, FreeModeWinSubmitsWinsPointsThenCoins)
{
    // The human leads its dragon; each other seat owes 13 x 2 x 2.
    PlayHands(0, kDiamonds, kClubs);
    // Three seats owing 52 each make 156 points, and the coins go from 600 to 756.
    EXPECT_EQ(Submissions(), (Calls{Submit(1, 1), Submit(5, 156), Submit(2, 756)}));
}

TEST_F(TableLeaderboards, FreeModeLossSubmitsNoWins)
{
    // Seat 1 holds the diamonds and goes out at once. The human keeps thirteen cards and pays 52,
    // so its coins fall from 600 to 548.
    PlayHands(0, kClubs, kDiamonds);
    EXPECT_EQ(Submissions(), (Calls{Submit(5, -52), Submit(2, 548)}));
}

TEST_F(TableLeaderboards, ChipMatchWonSubmitsPointsBaseAndTopScore)
{
    // Saved before the table is made, so that the match starts from these chips. The human's 50
    // plus the 156 won gives 206, which beats the saved top score of 0.
    CGameData seed;
    seed.m_nChipBase = 50;
    seed.m_nTopScore = 0;
    for (int p = 0; p < 4; ++p)
        seed.m_nChip[p] = 50;
    seed.SaveChipmodeData();
    PlayHands(1, kDiamonds, kClubs);
    EXPECT_EQ(Submissions(), (Calls{Submit(5, 156), Submit(3, 60), Submit(4, 206)}));
}

TEST_F(TableLeaderboards, OnlyMatchesAtTheClassicLevelReachTheBoards)
{
    struct Case
    {
        bool classicMode;
        ESeatLevel level;
        bool submits;
        const char *why;
    } cases[] = {
        {false, ESeatLevel::Expert, false, "a match against Expert seats is not comparable"},
        {false, ESeatLevel::Easy, false, "nor one against Easy seats"},
        {false, ESeatLevel::Classic, true, "Classic seats, the desktop's cues on"},
        {true, ESeatLevel::Hard, true, "classic mode plays every seat as Classic, whatever was chosen"},
    };
    // The mode outlives a single table, so the earlier value is put back after the cases.
    const bool saved = IsClassicMode();
    for (const Case &c : cases) {
        SetClassicMode(c.classicMode);
        zarn::ChooseSeatLevel(c.level);
        // Empties the record so that each case counts only its own submissions.
        zarn_test::DrainCalls();
        PlayHands(0, kDiamonds, kClubs);
        const Calls none;
        if (c.submits)
            EXPECT_EQ(Submissions().size(), 3u) << c.why;
        else
            EXPECT_EQ(Submissions(), none) << c.why;
        // The match's progress is booked all the same.
        CGameData data;
        data.LoadFreemodeData();
        EXPECT_GT(data.m_nWin, 0) << c.why;
    }
    SetClassicMode(saved);
}

} // namespace
