// CMatch, the one match object of the table and the driver: turns, tricks, the desk, the end,
// its observer; the prompt seat's policy; the run hash the simulator and the table both print.
#include "AiTest.h"
#include "Cards.h"
#include "GoldenRunHashes.h"
#include "Match.h"
#include "MatchDriver.h"
#include "Seat0Policy.h"
#include "TurnHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace aitest;

namespace {

// Records the observer's events as short texts.
class EventLog : public CMatchObserver
{
public:
    void OnStart(const CMatch &) override { events.push_back("start"); }
    void OnTrick(int leader, const CMatch &) override { events.push_back("trick " + std::to_string(leader)); }
    // An empty card list in the record means the seat passed. The record is stored by value, so
    // tests can look at it after the match has moved on.
    void OnTurn(const SPlayRecord &r, const CMatch &) override
    {
        events.push_back("turn " + std::to_string(r.nSeat) + (r.vCards.empty() ? " pass" : " play"));
        records.push_back(r);
    }
    void OnEnd(const SMatchResult &r, const CMatch &) override { events.push_back("end " + std::to_string(r.nWinner)); }

    std::vector<std::string> events;
    std::vector<SPlayRecord> records;
};

// Seats are filled in order 0 to 3 after a Reset, so no card of an earlier deal stays behind.
// Observers added before the call stay attached, and one that overrides OnReset hears of it.
void GiveHands(CMatch &m, const char *h0, const char *h1, const char *h2, const char *h3)
{
    m.Reset();
    const char *hands[4] = {h0, h1, h2, h3};
    for (int p = 0; p < 4; ++p) {
        for (const SCard &c : Cards(hands[p]))
            m.GiveCard(p, c);
    }
}

// The active seat plays the cards through the match, which takes them out of its hand.
void PlayOut(CMatch &m, const char *cards)
{
    // A fatal assertion in a helper leaves only the helper; the calling test goes on after a
    // refused play.
    ASSERT_EQ(m.SubmitCards(Cards(cards)), EPlayRefusal::None) << cards;
}

} // namespace

TEST(Match, TheTrickResetsWhenTheTurnComesBackAfterThreePasses)
{
    CMatch m;
    EventLog log;
    // The log is attached before the hands are given, yet its first entry is "start": EventLog
    // does not override OnReset, so the Reset in GiveHands leaves no entry.
    m.AddObserver(&log);
    GiveHands(m, "4D 5D", "3D 9S", "6D 7D", "8D 10D");
    ASSERT_TRUE(m.Begin());
    CPlayer *leader = m.Active();
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->GetPos(), 1) << "the holder of 3D leads";
    PlayOut(m, "3D");
    EXPECT_EQ(m.Desk(), Cards("3D"));
    EXPECT_EQ(m.LastOutPlayer(), leader);
    // Turn order wraps from seat 3 to seat 0. Each round first moves the turn with Advance and
    // then decides; Pass alone does not hand the turn on.
    for (int seat : {2, 3, 0}) {
        EXPECT_EQ(m.Advance(), EMatchStep::NextSeat) << "seat " << seat << " follows";
        EXPECT_EQ(m.Active()->GetPos(), seat);
        EXPECT_EQ(m.Pass(), EPlayRefusal::None);
        EXPECT_EQ(m.Desk(), Cards("3D")) << "a pass leaves the desk";
    }
    // This Advance, not the third pass, clears the desk and forgets the last player out, so seat 1
    // may lead any card again.
    EXPECT_EQ(m.Advance(), EMatchStep::NewTrick) << "back at the seat whose play lies on the desk";
    EXPECT_TRUE(m.Desk().empty());
    EXPECT_EQ(m.LastOutPlayer(), nullptr);
    PlayOut(m, "9S");
    EXPECT_TRUE(m.Over()) << "seat 1 has shed its cards";
    EXPECT_TRUE(m.Desk().empty()) << "the last play does not become the desk";
    EXPECT_EQ(m.LastOutPlayer(), nullptr);
    // Advancing a finished match just reports Over; the event list below still holds a single "end
    // 1".
    EXPECT_EQ(m.Advance(), EMatchStep::Over);
    const SMatchResult &r = m.Result();
    EXPECT_TRUE(r.bFinished);
    EXPECT_EQ(r.nWinner, 1);
    EXPECT_EQ(r.nTurns, 5);
    EXPECT_EQ(r.nPlays, 2);
    EXPECT_EQ(r.nPasses, 3);
    EXPECT_EQ(m.History(), Cards("3D 9S"));
    // The three losers each still hold two cards and lose 2; the winner gets the sum, 6, so the
    // points add up to zero.
    const int expected[4] = {-2, 6, -2, -2};
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(r.aPoints[p], expected[p]) << "seat " << p;
    // The second "trick 1" comes from the Advance that returned NewTrick. Comparing the whole list
    // also catches extra or misplaced events.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start", "trick 1", "turn 1 play", "turn 2 pass", "turn 3 pass",
                                                    "turn 0 pass", "trick 1", "turn 1 play", "end 1"}));
    // Fatal, because the checks below index into the records. Record 1 is seat 2's pass, facing
    // 3D; record 4 is the closing 9S.
    ASSERT_EQ(log.records.size(), 5u);
    EXPECT_EQ(log.records[1].vDesk, Cards("3D"));
    EXPECT_EQ(log.records[4].vHandBefore, Cards("9S")) << "the hand at the start of the turn";
    EXPECT_TRUE(log.records[4].bLead);
}

// A new deal, and a position set up, are told first: an observer can clear what it showed of the
// match before.
TEST(Match, AResetIsToldBeforeTheNextStart)
{
    struct Log : EventLog
    {
        void OnReset(const CMatch &m) override
        {
            // By the time observers hear of the reset the match is already cleared. The second
            // reset shows it, as Begin had taken the match out of Idle.
            events.push_back("reset");
            EXPECT_TRUE(m.History().empty());
            EXPECT_EQ(m.Phase(), EMatchPhase::Idle);
        }
    } log;
    CMatch m;
    m.AddObserver(&log);
    GiveHands(m, "4D 5D", "3D 9S", "6D 7D", "8D 10D");
    ASSERT_TRUE(m.Begin());
    // Taken right after Begin, before any play, so setting it up again announces the same three
    // events as the deal did.
    SMatchPosition q = m.Position();
    std::string why;
    ASSERT_TRUE(m.SetPosition(q, why)) << why;
    EXPECT_EQ(log.events, (std::vector<std::string>{"reset", "start", "trick 1", "reset", "start", "trick 1"}));
    // The log has six entries by now, three for each setup. A copy that kept the observer would
    // add a "reset" as the seventh.
    CMatch copy(m);
    copy.Reset();
    EXPECT_EQ(log.events.size(), 6u) << "a copy's observers are its own";
}

TEST(Match, WithoutThe3OfDiamondsThereIsNoLeader)
{
    CMatch m;
    GiveHands(m, "4D", "5D", "6D", "7D");
    EXPECT_FALSE(m.Begin());
    EXPECT_FALSE(m.Result().sError.empty());
}

TEST(Match, AnObserverOfTheDriversMatchSeesEveryTurn)
{
    CMatchDriver driver;
    std::vector<std::string> seen;
    // Hooked in before PlayMatch so that the first turn is counted; passes count too, as entries
    // of size 0. The hook is declared last and so goes first, before the vector its callback
    // refers to.
    zarntest::TurnHook hook(driver.Match(), [&](const SPlayRecord &r, const CMatch &m) {
        seen.push_back(std::to_string(r.nSeat) + ":" + std::to_string(r.vCards.size()));
        EXPECT_EQ(&m, &driver.Match());
    });
    const SMatchResult r = driver.PlayMatch(MatchSeed(5, 0));
    ASSERT_TRUE(r.bFinished) << r.sError;
    EXPECT_EQ(static_cast<int>(seen.size()), r.nTurns);
}

TEST(Seat0Policy, LeadsTheLowestValueAndFollowsThePrompt)
{
    struct Case
    {
        const char *why;
        const char *hand;
        // An empty desk means the seat leads; an empty selection, below, means it passes.
        const char *desk;
        const char *selection;
    } cases[] = {
        {"a single", "3D 5C 9H", "", "3D"},
        {"a pair", "4D 4S 9H", "", "4D 4S"},
        {"a three, never four", "6D 6C 6H 6S 9H", "", "6D 6C 6H"},
        {"a dragon whole", "3D 4C 5H 6S 7D 8C 9H 10S JD QC KH AS 2D", "", "3D 4C 5H 6S 7D 8C 9H 10S JD QC KH AS 2D"},
        {"nothing beats the desk: a pass", "3D 4C", "2S", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CNpc seat(0);
        for (const SCard &card : Cards(c.hand))
            seat.HandCardIn(card);
        seat.SetAI(1, 1);
        EXPECT_EQ(Seat0Selection(seat, Cards(c.desk)), Cards(c.selection));
    }
    // Following with something to beat: the prompt's own suggestion.
    CNpc seat(0);
    for (const SCard &card : Cards("5D 9C KH"))
        seat.HandCardIn(card);
    seat.SetAI(1, 1);
    const VecCard desk = Cards("8S");
    // A second seat with the same cards and settings gives the expected answer, so nothing the
    // first call may have changed in its seat can affect it.
    CNpc twin(0);
    for (const SCard &card : Cards("5D 9C KH"))
        twin.HandCardIn(card);
    twin.SetAI(1, 1);
    EXPECT_EQ(Seat0Selection(seat, desk), twin.AI_Suggest_Player0_Follow(desk));
}

// Golden run hashes of the prompt seat (GoldenRunHashes.h says how to update them); zarn_headless
// --hash must print the same lines (test_table_headless.cpp).
TEST(RunHash, PromptSeatRunsKeepTheirHash)
{
    // A non-fatal check, so one run of the test shows every line that differs.
    for (const zarntest::SGoldenRun &run : zarntest::kGoldenRuns)
        EXPECT_EQ(zarntest::SimulatedRunLine(run), run.line);
}

TEST(MatchSettlement, BothModesBookThePointsAndSaturate)
{
    SMatchResult r;
    r.nWinner = 0;
    // The points add up to zero, and seat 0 gains 30 in each settlement below, whoever is named
    // the winner.
    const int points[4] = {30, -10, -12, -8};
    std::copy(points, points + 4, r.aPoints);

    CGameData free;
    free.m_nWin = 4;
    free.m_nLost = 2;
    for (int p = 0; p < 4; ++p)
        free.m_nCoin[p] = 100;
    // Seven below the largest int, so adding 30 would overflow if the sum were not capped.
    free.m_nCoin[0] = 2147483640;
    SettleFreeMode(free, r);
    EXPECT_EQ(free.m_nWin, 5);
    EXPECT_EQ(free.m_nLost, 2);
    EXPECT_EQ(free.m_nCoin[0], 2147483647) << "the sum stops at the limit";
    EXPECT_EQ(free.m_nCoin[1], 90);
    // Only the winner changes: seat 0 still gains points, but the match is booked as lost, so the
    // counters follow nWinner and not the sign of the points.
    r.nWinner = 2;
    SettleFreeMode(free, r);
    EXPECT_EQ(free.m_nWin, 5);
    EXPECT_EQ(free.m_nLost, 3);

    // Worked through with the points above: chips 50, 10, 50, 88 become 80, 0, 38, 80. Seat 1 is
    // broke at exactly zero, and seat 0 shares the top, which wins the challenge and raises the
    // base from 50 to 60.
    struct Case
    {
        const char *why;
        int chips[4];
        // A new top score needs somebody broke: in the first case 80 exceeds 10, yet nothing is
        // recorded. It does not need a won challenge, as the last case shows, where seat 3 ends
        // with 142.
        int topScore;
        int chipsAfter0;
        bool broke, won, newTop;
        int baseAfter;
    } cases[] = {
        {"nobody broke", {50, 50, 50, 50}, 10, 80, false, false, false, 50},
        {"broke with the human on top", {50, 10, 50, 50}, 10, 80, true, true, true, 60},
        {"broke, a tie at the top counts", {50, 10, 50, 88}, 100, 80, true, true, false, 60},
        {"broke, another seat holds more", {50, 50, 12, 150}, 10, 80, true, false, true, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CGameData chip;
        chip.m_nChipBase = 50;
        chip.m_nTopScore = c.topScore;
        std::copy(c.chips, c.chips + 4, chip.m_nChip);
        // The result still names seat 2 as the winner, so a won challenge rests on the chips held
        // and not on who won this match.
        const SChipSettlement out = SettleChipMode(chip, r);
        EXPECT_EQ(chip.m_nChip[0], c.chipsAfter0);
        EXPECT_EQ(out.bSomeoneBroke, c.broke);
        EXPECT_EQ(out.bChallengeWon, c.won);
        EXPECT_EQ(out.bNewTopScore, c.newTop);
        EXPECT_EQ(chip.m_nChipBase, c.baseAfter);
        EXPECT_EQ(chip.m_nTopScore, c.newTop ? c.chipsAfter0 : c.topScore);
    }
}
