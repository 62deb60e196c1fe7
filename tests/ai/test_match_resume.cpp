// A deal played again from its supply and the turns taken so far: the match stands where the
// uninterrupted one stood, plays on to the same end and hash, and refuses turns it cannot take.
#include "Match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every seat plays its own strategy; stops after `turns` decisions (or at the end, when -1).
CMatch PlayFromSeed(std::uint64_t seed, int turns = -1, const SRuleOptions &options = SRuleOptions())
{
    CMatch m(options);
    m.Reset();
    VecCard supply = CMatch::ShuffledSupply(seed);
    m.Deal(supply);
    EXPECT_TRUE(m.Begin());
    for (int t = 0; turns < 0 || t < turns; ++t) {
        if (t > 0) {
            const EMatchStep step = m.Advance();
            if (step == EMatchStep::Over || step == EMatchStep::Stopped)
                break;
        }
        EXPECT_EQ(m.SubmitComputerChoice(), EPlayRefusal::None);
    }
    return m;
}

// Plays the match on from where it stands (a decision taken, Advance next) to its end.
void PlayOn(CMatch &m)
{
    if (m.Turns() == 0) {
        ASSERT_EQ(m.SubmitComputerChoice(), EPlayRefusal::None);
    }
    for (;;) {
        const EMatchStep step = m.Advance();
        if (step == EMatchStep::Over || step == EMatchStep::Stopped)
            return;
        ASSERT_EQ(m.SubmitComputerChoice(), EPlayRefusal::None);
    }
}

void ExpectSamePosition(const SMatchPosition &a, const SMatchPosition &b)
{
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(a.aHands[p] == b.aHands[p]) << "seat " << p << "'s hand";
    EXPECT_TRUE(a.vDesk == b.vDesk);
    EXPECT_EQ(a.nDeskSeat, b.nDeskSeat);
    EXPECT_TRUE(a.vHistory == b.vHistory);
    EXPECT_EQ(a.nActive, b.nActive);
    EXPECT_EQ(a.nTurns, b.nTurns);
}

class Counting : public CMatchObserver
{
public:
    void OnTurn(const SPlayRecord &, const CMatch &) override { ++turns; }
    void OnResume(const CMatch &m) override
    {
        ++resumes;
        turnsAtResume = m.Turns();
    }
    int turns = 0, resumes = 0, turnsAtResume = -1;
};

// Interrupted after k turns and resumed, a match reaches the uninterrupted one's next position,
// and then its end: the same winner, points, counts and hash.
TEST(MatchResume, ResumedDealPlaysOnToTheUninterruptedEnd)
{
    for (std::uint64_t seed : {1ull, 7ull, 20240611ull, 987654321ull}) {
        const CMatch whole = PlayFromSeed(seed);
        ASSERT_TRUE(whole.Result().bFinished);
        const int total = whole.Turns();
        for (int k : {0, 1, 2, 5, total / 2, total - 1, total}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", after turn " + std::to_string(k));
            const CMatch before = PlayFromSeed(seed, k);
            VecTurnEntry turns(whole.TurnLog().begin(), whole.TurnLog().begin() + k);

            CMatch resumed;
            Counting heard;
            resumed.AddObserver(&heard);
            std::string why;
            ASSERT_TRUE(resumed.Resume(CMatch::ShuffledSupply(seed), turns, {}, why)) << why;
            EXPECT_EQ(heard.turns, 0) << "the replayed turns are not told again";
            EXPECT_EQ(heard.resumes, 1);
            EXPECT_EQ(heard.turnsAtResume, k);
            EXPECT_EQ(resumed.Turns(), k);
            EXPECT_EQ(resumed.Result().uHash, before.Result().uHash);
            ASSERT_EQ(resumed.TurnLog().size(), turns.size());

            if (k > 0 && k < total) {
                CMatch a = before, b = resumed;
                a.Advance();
                b.Advance();
                ExpectSamePosition(b.Position(), a.Position());
            }
            PlayOn(resumed);
            EXPECT_TRUE(resumed.Result().bFinished);
            EXPECT_EQ(resumed.Result().nWinner, whole.Result().nWinner);
            EXPECT_EQ(resumed.Turns(), total);
            EXPECT_EQ(resumed.Result().uHash, whole.Result().uHash);
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(resumed.Result().aPoints[p], whole.Result().aPoints[p]);
            EXPECT_EQ(heard.turns, total - k) << "the turns after the resume are told";
        }
    }
}

// The rule options in force from a turn on are the ones the replayed turns are checked by.
TEST(MatchResume, RuleChangesApplyFromTheirTurn)
{
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    int differing = 0; // deals whose play depends on the rule
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const CMatch whole = PlayFromSeed(seed, -1, bySuit);
        differing += whole.Result().uHash != PlayFromSeed(seed).Result().uHash;
        std::vector<SRuleChange> rules = {{0, bySuit}};
        CMatch resumed; // its own options compare flushes by value
        std::string why;
        ASSERT_TRUE(resumed.Resume(CMatch::ShuffledSupply(seed), whole.TurnLog(), rules, why)) << why;
        EXPECT_TRUE(resumed.RuleOptions().bFlushBySuit);
        EXPECT_EQ(resumed.Result().uHash, whole.Result().uHash);
    }
    EXPECT_GT(differing, 0);
}

// Turns that the deal cannot have taken are refused, the reason named, the match left as it was.
TEST(MatchResume, RefusesTurnsTheDealCannotHaveTaken)
{
    const std::uint64_t seed = 20240611;
    const CMatch whole = PlayFromSeed(seed);
    const VecTurnEntry &log = whole.TurnLog();
    ASSERT_GE(log.size(), 4u);

    VecTurnEntry wrongSeat(log.begin(), log.begin() + 2);
    wrongSeat[1].nSeat = static_cast<std::uint8_t>((wrongSeat[1].nSeat + 1) & 3);
    VecTurnEntry notHeld(log.begin(), log.begin() + 1);
    notHeld[0].aCards[0] = static_cast<std::uint8_t>(notHeld[0].aCards[0] ^ 1); // another suit
    VecTurnEntry passOnLead(log.begin(), log.begin() + 1);
    passOnLead[0].nCount = 0;
    VecTurnEntry pastTheEnd = log;
    pastTheEnd.push_back(log.back());
    VecCard shortSupply = CMatch::ShuffledSupply(seed);
    shortSupply.pop_back();
    VecCard twice = CMatch::ShuffledSupply(seed);
    twice[0] = twice[1];

    struct Case
    {
        const char *name;
        VecCard supply;
        VecTurnEntry turns;
        const char *reason;
    };
    const Case cases[] = {
        {"another seat on turn", CMatch::ShuffledSupply(seed), wrongSeat, "turn 1 is"},
        {"a card not held", CMatch::ShuffledSupply(seed), notHeld, "turn 0:"},
        {"a pass on the first lead", CMatch::ShuffledSupply(seed), passOnLead, "turn 0:"},
        {"a turn after the end", CMatch::ShuffledSupply(seed), pastTheEnd, "over before"},
        {"51 cards", shortSupply, {}, "52 cards"},
        {"a card twice", twice, {}, "52 cards"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CMatch m = PlayFromSeed(7, 3);
        const std::uint64_t hash = m.Result().uHash;
        std::string why;
        EXPECT_FALSE(m.Resume(c.supply, c.turns, {}, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        EXPECT_EQ(m.Turns(), 3) << "the match is left as it was";
        EXPECT_EQ(m.Result().uHash, hash);
    }
}

} // namespace
