// The match's own turn: plays checked and refused, passes, the advance (new trick, end, turn
// limit, a seat without cards), several observers, copies, set-up positions, the turn log and
// the rule options the match hands to its seats.
#include "AiTest.h"
#include "MatchCheck.h"
#include "MatchDriver.h"
#include "TurnHook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace aitest;
using zarntest::Card;

namespace {

// One card of every rank from 3 to 2 in mixed suits, so nothing but the dragon rule makes these
// thirteen cards a legal hand.
const char *const kDragon = "3D 4C 5H 6S 7D 8C 9H TS JD QC KH AS 2D";

// A position written as text. The hands are listed by seat 0 to 3. An empty desk goes with
// deskSeat -1, which means that the active seat leads.
struct SFixture
{
    const char *hands[4];
    const char *desk;
    int deskSeat;
    const char *history;
    int active;
};

// Leaves nTurns at its default, which counts as no turns taken: one play from such a position
// gives Turns() == 1. Tests that need another count set q.nTurns on the result.
SMatchPosition PositionOf(const SFixture &f)
{
    SMatchPosition q;
    for (int p = 0; p < 4; ++p)
        q.aHands[p] = Cards(f.hands[p]);
    q.vDesk = Cards(f.desk);
    q.nDeskSeat = f.deskSeat;
    q.vHistory = Cards(f.history);
    q.nActive = f.active;
    return q;
}

// Uses EXPECT and not ASSERT because gtest's ASSERT macros need a function returning void. If the
// position is refused, the failure is recorded with its reason and the match is still returned.
// Observers have to be added to the returned match, as copying a match leaves them behind.
CMatch MatchAt(const SFixture &f, const SRuleOptions &options = SRuleOptions())
{
    CMatch m(options);
    std::string why;
    EXPECT_TRUE(m.SetPosition(PositionOf(f), why)) << why;
    return m;
}

// Compares hands card by card in their order, so a seat whose cards were merely rearranged counts
// as changed. The turn log and the observers are not part of a position and are not compared.
bool SamePosition(const SMatchPosition &a, const SMatchPosition &b)
{
    for (int p = 0; p < 4; ++p) {
        if (a.aHands[p] != b.aHands[p])
            return false;
    }
    return a.vDesk == b.vDesk && a.nDeskSeat == b.nDeskSeat && a.vHistory == b.vHistory && a.nActive == b.nActive &&
           a.nTurns == b.nTurns;
}

// Counts the events it sees.
class Counter : public CMatchObserver
{
public:
    // Events are stored as short strings, such as "start", "trick 2" or "turn 0", so that a test
    // can compare a whole sequence, order included, in one expectation.
    void OnStart(const CMatch &) override { events.push_back("start"); }
    void OnTrick(int leader, const CMatch &) override { events.push_back("trick " + std::to_string(leader)); }
    void OnTurn(const SPlayRecord &r, const CMatch &) override { events.push_back("turn " + std::to_string(r.nSeat)); }
    // A match that went to its end gives "end"; one that was stopped, by the turn limit for
    // example, has bFinished false and gives "stop".
    void OnEnd(const SMatchResult &r, const CMatch &) override { events.push_back(r.bFinished ? "end" : "stop"); }
    std::vector<std::string> events;
};

// A seeded match (seat 0 plays the prompt) stopped when `turns` turns have been taken.
void PlayUntil(CMatchDriver &driver, CMatch &m, std::uint64_t seed, int turns)
{
    m.Reset();
    VecCard supply = CMatch::ShuffledSupply(seed);
    m.Deal(supply);
    // The count alone is not enough to stop on: Turns() already includes a play while the match is
    // in its Decided phase, before Advance. Asking for OnTurn() as well stops at a point where the
    // next seat still has to choose.
    while (!m.Ended() && !(m.OnTurn() && m.Turns() == turns))
        driver.PlayTurn(m);
}

} // namespace

// Each case sets up its own match, submits cards in the given order and checks the reason
// returned. A refusal must leave the position, the log, the turn and the observers as they were.
// An accepted play must show in all of them at once, before Advance is called.
TEST(MatchSubmit, PlaysBreakingTheRulesAreRefusedAndChangeNothing)
{
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    // With no desk and no history this is the opening lead, and seat 0 holds 3D, so a legal pair
    // such as 4C 4S is still refused for lacking it.
    const SFixture firstLead = {{"3D 4C 4S 7S", "5D 5C", "6D", "8D 9D"}, "", -1, "", 0};
    // The desk is the highest nine. That makes 9D a card of equal rank that loses by suit, while
    // KS would beat the desk and so can be refused only for not being held.
    const SFixture follow = {{"9D TD TC KD 5D 5S 9C 9H", "4C", "6D", "8D"}, "9S", 3, "9S", 0};
    // Diamonds against clubs: the ace tops the ten when flushes compare by value, but diamonds
    // rank below clubs when they compare by suit. The same cards therefore give opposite answers
    // under the two options.
    const SFixture flushes = {{"4D 6D 8D JD AD 2C", "4C", "6H", "8H"}, "3C 5C 7C 9C TC", 2, "3C 5C 7C 9C TC", 0};
    // The desk is 2H and the dragon's own two is 2D, so no single comparison explains the win: the
    // thirteen cards beat the desk as a dragon.
    const SFixture dragon = {{"5D", kDragon, "6D", "7C"}, "2H", 0, "2H", 1};
    // Thirteen cards with two aces and no two. Their number alone must not make them a dragon.
    const SFixture notDragon = {{"5D", "3C 4C 5C 6C 7C 8C 9C TC JC QC KC AC AD", "6D", "7D"}, "2H", 0, "2H", 1};
    struct Case
    {
        const char *why;
        // A reference, so the fixtures have to be named locals that outlive the array; a temporary
        // written into a row would not.
        const SFixture &fixture;
        const char *cards;
        EPlayRefusal expected;
        SRuleOptions options;
    } cases[] = {
        {"nothing", firstLead, "", EPlayRefusal::NothingChosen, {}},
        {"not a type", firstLead, "3D 4C", EPlayRefusal::NotAHand, {}},
        {"four cards", follow, "9D 9C 9H TD", EPlayRefusal::NotAHand, {}},
        {"a gourd held out of its arrangement", follow, "5D 5S 9D 9C 9H", EPlayRefusal::NotAHand, {}},
        {"the first play without 3D", firstLead, "4C 4S", EPlayRefusal::NoDiamond3, {}},
        {"the first play with 3D", firstLead, "3D", EPlayRefusal::None, {}},
        {"lower than the desk", follow, "9D", EPlayRefusal::DoesNotBeat, {}},
        {"another size than the desk", follow, "TD TC", EPlayRefusal::DoesNotBeat, {}},
        {"a higher single", follow, "KD", EPlayRefusal::None, {}},
        {"a card not held", follow, "KS", EPlayRefusal::NotInHand, {}},
        {"a card given twice", follow, "TD TD", EPlayRefusal::NotInHand, {}},
        {"an A-topped flush on a 10-topped one, by value", flushes, "4D 6D 8D JD AD", EPlayRefusal::None, {}},
        {"the same, by suit", flushes, "4D 6D 8D JD AD", EPlayRefusal::DoesNotBeat, bySuit},
        {"a dragon beats anything", dragon, kDragon, EPlayRefusal::None, {}},
        {"thirteen cards that are not a dragon",
         notDragon,
         "3C 4C 5C 6C 7C 8C 9C TC JC QC KC AC AD",
         EPlayRefusal::NotAHand,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        CMatch m = MatchAt(c.fixture, c.options);
        const VecCard cards = Cards(c.cards);
        Counter seen;
        // Added after the position is set, so "start" is not in its list and an accepted play has
        // to leave exactly one event. An observer added before SetPosition does see "start", as
        // the turn limit test shows.
        m.AddObserver(&seen);
        const SMatchPosition before = m.Position();
        EXPECT_EQ(m.SubmitCards(cards), c.expected);
        // Refused cases end here. The checks below describe an accepted play and would fail for
        // them.
        if (c.expected != EPlayRefusal::None) {
            EXPECT_TRUE(SamePosition(m.Position(), before)) << "a refusal changes nothing";
            EXPECT_TRUE(m.OnTurn());
            EXPECT_TRUE(m.TurnLog().empty());
            EXPECT_TRUE(seen.events.empty());
            continue;
        }
        EXPECT_EQ(seen.events, std::vector<std::string>{"turn " + std::to_string(c.fixture.active)});
        // The play is counted and logged at once, but the turn does not pass to the next seat
        // until Advance, so the phase stays Decided.
        EXPECT_EQ(m.Phase(), EMatchPhase::Decided);
        EXPECT_EQ(m.Turns(), 1);
        ASSERT_EQ(m.TurnLog().size(), 1u);
        EXPECT_EQ(m.TurnLog()[0].Cards(), cards);
        // For the flush case this is 6 - 5 = 1 card left, for the dragon 13 - 13 = 0. Going out
        // does not end the match by itself here, as Advance has not been called.
        EXPECT_EQ(m.Seat(c.fixture.active).GetHandCardNum(),
                  static_cast<int>(Cards(c.fixture.hands[c.fixture.active]).size() - cards.size()));
    }
    CMatch m = MatchAt(follow);
    // Cards that exist in no deck, one with 13 and one with -1 as a field, get the same refusal as
    // real cards that are not held.
    EXPECT_EQ(m.SubmitCards(VecCard(1, SCard(0, 13))), EPlayRefusal::NotInHand) << "a card of no deck";
    EXPECT_EQ(m.SubmitCards(VecCard(1, SCard(-1, 4))), EPlayRefusal::NotInHand);
}

// SubmitSelection takes positions in the hand, not cards, and arranges the play itself. The
// expected play is not written out: a second seat with the same hand makes it through its own play
// operation, and both the cards played and the hand left must agree.
TEST(MatchSubmit, SelectionsArePlayedAsTheSeatsOwnPlayOperationsArrangeThem)
{
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    struct Case
    {
        const char *why;
        const char *hand;
        const char *desk; // "" when leading
        // Zero-based places in the hand, in whatever order they were picked. For "4C 4H 9S" the
        // valid ones are 0 to 2, so 3 and -1 are refused, and {2, 2} is refused because it names
        // one card twice.
        std::vector<int> positions;
        EPlayRefusal expected;
        SRuleOptions options;
    } cases[] = {
        {"a gourd comes out three first", "5D 5S 9D 9C 9H", "", {0, 1, 2, 3, 4}, EPlayRefusal::None, {}},
        {"A2345 in its row's order", "3D 4C 5H AS 2C", "", {0, 1, 2, 3, 4}, EPlayRefusal::None, {}},
        {"positions in any order", "5D 5S 9D 9C 9H", "", {4, 0, 3, 1, 2}, EPlayRefusal::None, {}},
        {"a pair beating the desk", "4C 4H 9S", "3D 3S", {0, 1}, EPlayRefusal::None, {}},
        {"nothing selected", "4C 4H 9S", "3S", {}, EPlayRefusal::NothingChosen, {}},
        {"a position outside the hand", "4C 4H 9S", "3S", {3}, EPlayRefusal::NotInHand, {}},
        {"a negative position", "4C 4H 9S", "3S", {-1}, EPlayRefusal::NotInHand, {}},
        {"a position twice", "4C 4H 9S", "3S", {2, 2}, EPlayRefusal::NotInHand, {}},
        {"more positions than cards", "4C 4H", "3S", {0, 1, 2}, EPlayRefusal::NotInHand, {}},
        {"not a hand", "4C 5H 9S", "", {0, 1}, EPlayRefusal::NotAHand, {}},
        {"does not beat", "4C 4H 9S", "5D 5C", {0, 1}, EPlayRefusal::DoesNotBeat, {}},
        {"a flush by suit", "4D 6D 8D JD AD", "3C 5C 7C 9C TC", {0, 1, 2, 3, 4}, EPlayRefusal::DoesNotBeat, bySuit},
        {"the same by value", "4D 6D 8D JD AD", "3C 5C 7C 9C TC", {0, 1, 2, 3, 4}, EPlayRefusal::None, {}},
        {"a dragon, every position", kDragon, "2H", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, EPlayRefusal::None, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // An empty text is a lead, and the desk's seat must then be -1, since SetPosition rejects
        // a desk and a seat that disagree. Otherwise seat 3 laid the desk, the seat just before
        // seat 0 in the ring.
        const bool leading = *c.desk == '\0';
        // Seat 3 holds the rest of the cards named, so that the position is whole.
        VecCard others = Cards("6H");
        // SetPosition wants cards in each hand and no card in two places, but not a full deck. KD,
        // KC and 6H serve as fillers because no hand or desk in the table uses them.
        SMatchPosition q;
        q.aHands[0] = Cards(c.hand);
        q.aHands[1] = Cards("KD");
        q.aHands[2] = Cards("KC");
        q.aHands[3] = others;
        q.vDesk = Cards(c.desk);
        q.nDeskSeat = leading ? -1 : 3;
        // A desk must also be in the history, so the two are made equal. For a lead both are
        // empty; the gourd is accepted there without 3D, its hand not holding that card.
        q.vHistory = q.vDesk;
        q.nActive = 0;
        CMatch m(c.options);
        std::string why;
        ASSERT_TRUE(m.SetPosition(q, why)) << why;

        // The seat's own operation on a twin of the hand.
        CNpc twin(0);
        // The twin needs the match's options, or it would play the diamond flush by value in the
        // case where the match refuses it by suit.
        twin.SetRuleOptions(c.options);
        for (const SCard &card : Cards(c.hand))
            twin.HandCardIn(card);
        std::vector<int> sorted = c.positions;
        // The twin is given ascending positions, whatever order the case uses. The row with {4, 0,
        // 3, 1, 2} must thus give the same play as {0, 1, 2, 3, 4}.
        std::sort(sorted.begin(), sorted.end());
        // A position outside the hand is not handed to the twin; the expected play then stays
        // empty. A doubled position such as {2, 2} does pass this test, so there the match must
        // give back what the twin's operation returns.
        bool inRange = true;
        for (int i : sorted)
            inRange = inRange && i >= 0 && i < twin.GetHandCardNum();
        VecCard expected;
        if (inRange && !sorted.empty())
            expected = leading ? twin.ActiveRight_OutCard(sorted) : twin.Follow_OutCard(q.vDesk, sorted);

        VecCard played;
        EXPECT_EQ(m.SubmitSelection(c.positions, played), c.expected);
        EXPECT_EQ(played, expected);
        // After a play the hand must equal the twin's, order included. After a refusal it is
        // compared with the cards first dealt, because the twin's hand is no reference there.
        EXPECT_EQ(m.Seat(0).GetHandCard(), c.expected == EPlayRefusal::None ? twin.GetHandCard() : Cards(c.hand));
        EXPECT_EQ(m.OnTurn(), c.expected != EPlayRefusal::None);
    }
}

// Walks one small match through its phases: not begun, on turn, decided and over. Pass and
// SubmitCards give NoTurn in any phase but on turn, and a refused pass by the leader neither ends
// the turn nor counts as one.
TEST(MatchTurn, PassesAndSubmitsOnlyWhenASeatIsOnTurn)
{
    CMatch m;
    m.GiveCard(0, Card("3D"));
    // The second card keeps seat 0 in the match after it plays 3D. Seat 1 has just 4D, which beats
    // 3D and empties its hand, so the match ends on the second turn.
    m.GiveCard(0, Card("9D"));
    m.GiveCard(1, Card("4D"));
    m.GiveCard(2, Card("5D"));
    m.GiveCard(3, Card("6D"));
    EXPECT_EQ(m.Pass(), EPlayRefusal::NoTurn) << "not begun";
    EXPECT_EQ(m.SubmitCards(Cards("3D")), EPlayRefusal::NoTurn);
    ASSERT_TRUE(m.Begin());
    EXPECT_FALSE(m.Begin()) << "begins once";
    EXPECT_EQ(m.Pass(), EPlayRefusal::CannotPass) << "the leader must play";
    EXPECT_TRUE(m.OnTurn());
    EXPECT_EQ(m.Turns(), 0);
    ASSERT_EQ(m.SubmitCards(Cards("3D")), EPlayRefusal::None);
    EXPECT_EQ(m.Pass(), EPlayRefusal::NoTurn) << "the turn is taken until the match advances";
    EXPECT_EQ(m.Advance(), EMatchStep::NextSeat);
    EXPECT_EQ(m.SubmitCards(Cards("4D")), EPlayRefusal::None);
    ASSERT_EQ(m.Advance(), EMatchStep::Over) << "seat 1 went out";
    EXPECT_EQ(m.Result().nWinner, 1);
    // Advance can be called again after the end and repeats its answer, so a caller's loop may
    // test the step after the fact.
    EXPECT_EQ(m.Advance(), EMatchStep::Over) << "and says so again";
    EXPECT_EQ(m.Pass(), EPlayRefusal::NoTurn);
}

// Four ways for a match to end, each in its own block with a fresh match. What matters is their
// order of precedence and the error text left in the result, which must name the cause and the
// seat.
TEST(MatchTurn, TheEndTheTurnLimitAndASeatWithoutCards)
{
    const SFixture fixture = {{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "4D 3D", 0};
    {
        SCOPED_TRACE("a last play at the limit ends the match");
        SMatchPosition q = PositionOf({{"5D", "6D", "7D", "8D"}, "4D", 3, "4D 3D", 0});
        // The play below becomes turn number kMaxTurns and also empties seat 0's hand. Over is
        // expected and not Stopped, so Advance has to look for a winner before it looks at the
        // limit.
        q.nTurns = CMatch::kMaxTurns - 1;
        CMatch m;
        std::string why;
        ASSERT_TRUE(m.SetPosition(q, why)) << why;
        ASSERT_EQ(m.SubmitCards(Cards("5D")), EPlayRefusal::None);
        EXPECT_EQ(m.Advance(), EMatchStep::Over);
        EXPECT_TRUE(m.Result().bFinished);
    }
    {
        SCOPED_TRACE("the turn limit");
        SMatchPosition q = PositionOf(fixture);
        // The same last turn, but spent on a pass with cards still in hand, so nobody has gone out
        // and the limit applies.
        q.nTurns = CMatch::kMaxTurns - 1;
        CMatch m;
        Counter seen;
        // Added before SetPosition, so its list opens with "start".
        m.AddObserver(&seen);
        std::string why;
        ASSERT_TRUE(m.SetPosition(q, why)) << why;
        ASSERT_EQ(m.Pass(), EPlayRefusal::None);
        EXPECT_EQ(m.Advance(), EMatchStep::Stopped);
        EXPECT_FALSE(m.Result().bFinished);
        // The text is compared whole, the number included, so rewording the message fails here.
        EXPECT_EQ(m.Result().sError, "the match did not end within 4000 turns");
        EXPECT_EQ(m.Result().nTurns, CMatch::kMaxTurns);
        EXPECT_EQ(seen.events, (std::vector<std::string>{"start", "turn 0", "stop"}));
        EXPECT_EQ(m.Advance(), EMatchStep::Stopped);
    }
    {
        SCOPED_TRACE("a seat given the turn without cards");
        CMatch m = MatchAt(fixture);
        // SetPosition refuses a seat without cards, so the hand is emptied afterwards through the
        // seat itself. When seat 0 passes, the turn goes to seat 1 and Advance finds it with
        // nothing to play.
        m.Seat(1).HandCardOut(Cards("6D")); // behind the match's back
        ASSERT_EQ(m.Pass(), EPlayRefusal::None);
        EXPECT_EQ(m.Advance(), EMatchStep::Stopped);
        EXPECT_EQ(m.Result().sError, "seat 1 was given the turn without cards");
    }
    {
        SCOPED_TRACE("a leader with nothing to play");
        CMatch m = MatchAt({{"5D 9S", "6D", "7D", "8D"}, "", -1, "4D 3D", 0});
        // Abandon ends the match from a turn nobody could complete. CannotPass gets a text of its
        // own, since it means a leader that offered no cards; DoesNotBeat is reported as a refused
        // play with its reason.
        EXPECT_EQ(m.Abandon(EPlayRefusal::CannotPass).sError, "seat 0 led nothing");
        EXPECT_TRUE(m.Ended());
        CMatch n = MatchAt(fixture);
        EXPECT_EQ(n.Abandon(EPlayRefusal::DoesNotBeat).sError, "seat 0's play was refused: does not beat the desk");
    }
}

TEST(MatchTurnDeathTest, AdvancingBeforeTheSeatOnTurnDecidedStops)
{
    CMatch m = MatchAt({{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "4D 3D", 0});
    // The statement runs in a child process, so the abort does not end the test program. The
    // pattern accepts any line number, so edits above the assertion in Match.cpp do no harm, but
    // moving the file, changing the signature or rewording the assertion breaks the match.
    EXPECT_DEATH(m.Advance(),
                 "jni/Classes/Match\\.cpp:[0-9]+: EMatchStep CMatch::Advance\\(\\): Assertion \"the seat on "
                 "turn played or passed before the match advances\" failed\\.");
}

// Uses the complete list of one observer as the reference for the others: one that leaves during a
// call, one removed between turns and one added midway. Their lists must be the matching stretches
// of it, with no event lost, doubled or out of order.
TEST(MatchObservers, SeveralWatchOneMatchAndMayLeaveAtAnyEvent)
{
    // Leaves after the first turn it sees, from inside the call.
    struct Leaver : Counter
    {
        // The callback receives a const match, on which an observer cannot be removed, so the test
        // supplies this pointer to the same match beforehand.
        CMatch *match = nullptr;
        void OnTurn(const SPlayRecord &r, const CMatch &m) override
        {
            Counter::OnTurn(r, m);
            // Removal happens while the match is still telling its observers about this turn. The
            // one added after this one must get the same event all the same, which the comparison
            // of b with a checks.
            match->RemoveObserver(this);
        }
    };
    CMatchDriver driver;
    CMatch &m = driver.Match();
    Counter a, b, late;
    Leaver leaver;
    leaver.match = &m;
    m.AddObserver(&a);
    m.AddObserver(&leaver);
    m.AddObserver(&b);
    m.AddObserver(&a); // once is enough
    EXPECT_TRUE(m.HasObserver(&a));
    EXPECT_FALSE(m.HasObserver(&late));
    PlayUntil(driver, m, MatchSeed(3, 1), 6);
    // Seat changes among the observers happen between turns here, after six of them, so b's list
    // ends where late's begins.
    m.RemoveObserver(&b);
    m.AddObserver(&late);
    const SMatchResult r = driver.PlayOn(m);
    ASSERT_TRUE(r.bFinished) << r.sError;

    int aTurns = 0;
    // rfind with position 0 can match only at the start of the string, so this is a prefix test,
    // and its bool adds 1 for a turn and 0 for other events.
    for (const std::string &e : a.events)
        aTurns += e.rfind("turn", 0) == 0;
    EXPECT_EQ(aTurns, r.nTurns) << "told once per turn, though added twice";
    EXPECT_EQ(a.events.front(), "start");
    EXPECT_EQ(a.events.back(), "end");
    EXPECT_EQ(std::count(a.events.begin(), a.events.end(), "end"), 1);
    EXPECT_EQ(leaver.events, (std::vector<std::string>{"start", "trick " + std::to_string(r.nFirstLeader),
                                                       "turn " + std::to_string(r.nFirstLeader)}));
    // b's list must be the opening stretch of a's, of b's own length. Comparing the contents also
    // shows that the leaver's removal cost b nothing.
    EXPECT_EQ(b.events, std::vector<std::string>(a.events.begin(), a.events.begin() + b.events.size()))
        << "b saw the same events until it was removed";
    int bTurns = 0;
    for (const std::string &e : b.events)
        bTurns += e.rfind("turn", 0) == 0;
    EXPECT_EQ(bTurns, 6);
    // late's list is compared with as many events from the tail of a's, since it joined later and
    // both heard the end.
    EXPECT_EQ(late.events, std::vector<std::string>(a.events.end() - late.events.size(), a.events.end()))
        << "late saw the same events from when it was added";
    EXPECT_EQ(late.events.back(), "end");
    EXPECT_FALSE(m.HasObserver(&leaver));
}

// A match holds pointers into itself: the ring of seats, the seat on turn and the seat that last
// played. A copy must point at its own seats, or playing it would change the original. Both are
// then played out and must give the same result.
TEST(MatchCopy, ACopyPlaysOnAloneAndBothContinueAlike)
{
    for (std::uint64_t seed : {4ull, 9ull}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        CMatchDriver driver;
        CMatch &original = driver.Match();
        Counter watching;
        original.AddObserver(&watching);
        PlayUntil(driver, original, MatchSeed(seed, 0), 11);
        ASSERT_TRUE(original.OnTurn());
        const SMatchPosition before = original.Position();
        // The number of events so far. It must not grow while the copy is played, which would mean
        // that the copy still told the original's observer.
        const std::size_t seen = watching.events.size();

        CMatch copy(original);
        EXPECT_FALSE(copy.HasObserver(&watching)) << "observers are not copied";
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(copy.Seat(p).m_pNextPlayer, &copy.Seat((p + 1) % 4)) << "the ring links the copy's seats";
        EXPECT_EQ(copy.Active(), &copy.Seat(original.Active()->GetPos()));
        // Must hold before the next line, which asks this seat for its position.
        ASSERT_NE(original.LastOutPlayer(), nullptr);
        EXPECT_EQ(copy.LastOutPlayer(), &copy.Seat(original.LastOutPlayer()->GetPos()));
        EXPECT_TRUE(SamePosition(copy.Position(), before));

        // A second driver plays the copy, so nothing kept in the first driver can carry over
        // between the two games.
        CMatchDriver other;
        const SMatchResult fromCopy = other.PlayOn(copy);
        ASSERT_TRUE(fromCopy.bFinished) << fromCopy.sError;
        EXPECT_TRUE(SamePosition(original.Position(), before)) << "the original is untouched";
        EXPECT_EQ(watching.events.size(), seen) << "and nothing was told about the copy's turns";

        const SMatchResult fromOriginal = driver.PlayOn(original);
        EXPECT_EQ(fromOriginal.uHash, fromCopy.uHash);
        EXPECT_EQ(fromOriginal.nTurns, fromCopy.nTurns);
        EXPECT_EQ(fromOriginal.nWinner, fromCopy.nWinner);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(fromOriginal.aPoints[p], fromCopy.aPoints[p]);
        // The copy takes the log along, so these lists cover the eleven turns before the copy as
        // well as those after it. A match set up through SetPosition starts with an empty log
        // instead.
        ASSERT_EQ(original.TurnLog().size(), copy.TurnLog().size());
        for (std::size_t t = 0; t < copy.TurnLog().size(); ++t) {
            EXPECT_EQ(original.TurnLog()[t].nSeat, copy.TurnLog()[t].nSeat);
            EXPECT_EQ(original.TurnLog()[t].Cards(), copy.TurnLog()[t].Cards());
        }

        // Assigning a position keeps the target's own observers.
        CMatch target;
        Counter own;
        target.AddObserver(&own);
        // Replays the copy from a new deal with the same seed to the same turn, which brings back
        // the position stored in before.
        PlayUntil(other, copy, MatchSeed(seed, 0), 11);
        target = copy;
        EXPECT_TRUE(target.HasObserver(&own));
        EXPECT_TRUE(SamePosition(target.Position(), before));
        // The target plays on to the same hash, and its own observer hears the end, so assignment
        // replaced the game but not who is watching.
        EXPECT_EQ(other.PlayOn(target).uHash, fromOriginal.uHash);
        EXPECT_EQ(own.events.back(), "end");
    }
}

// ComputerChoice is a preview: it returns what the seat on turn would play without taking the
// cards out. SubmitComputerChoice right after it must play those same cards, or pass if the
// preview was empty.
TEST(MatchCopy, TheComputersChoiceLeavesTheHandAndIsWhatItThenPlays)
{
    CMatchDriver driver;
    driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
    CMatch &m = driver.Match();
    m.Reset();
    VecCard supply = CMatch::ShuffledSupply(MatchSeed(6, 0));
    m.Deal(supply);
    ASSERT_TRUE(m.Begin());
    int plays = 0;
    while (m.OnTurn()) {
        const int seat = m.Active()->GetPos();
        const VecCard hand = m.Seat(seat).GetHandCard();
        const VecCard choice = m.ComputerChoice();
        EXPECT_EQ(m.Seat(seat).GetHandCard(), hand) << "turn " << m.Turns();
        // Before the choice is submitted the log has one entry per turn taken, passes included, as
        // this match began from a deal and not from a set-up position.
        EXPECT_EQ(m.Turns(), static_cast<int>(m.TurnLog().size()));
        VecCard played;
        ASSERT_EQ(m.SubmitComputerChoice(&played), EPlayRefusal::None);
        EXPECT_EQ(played, choice) << "turn " << m.Turns();
        // Adds 1 for a play and 0 for a pass, so the total can be compared with nPlays, which
        // leaves passes out.
        plays += !played.empty();
        m.Advance();
    }
    EXPECT_TRUE(m.Result().bFinished);
    EXPECT_EQ(m.Result().nPlays, plays);
}

// A seat whose rules were changed behind its match's back chooses by other rules: the match
// refuses the choice by its own, and the seat keeps its hand.
TEST(MatchCopy, ARefusedComputerChoiceLeavesTheHandAsItWas)
{
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    CMatch m = MatchAt({{"4D 6D 8D JD AD 3S", "4C", "6H", "8H"}, "3C 5C 7C 9C TC", 2, "3C 5C 7C 9C TC", 0}, bySuit);
    // By value the seat thinks its ace-high diamond flush beats the ten-high club flush and
    // chooses it; the match compares by suit and refuses.
    m.Seat(0).SetRuleOptions(SRuleOptions());
    Counter seen;
    m.AddObserver(&seen);
    const SMatchPosition before = m.Position();
    VecCard played;
    EXPECT_EQ(m.SubmitComputerChoice(&played), EPlayRefusal::DoesNotBeat);
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(SamePosition(m.Position(), before));
    EXPECT_TRUE(m.OnTurn());
    EXPECT_TRUE(seen.events.empty());

    m.Seat(0).SetRuleOptions(bySuit);
    // An empty play with None is an accepted pass. It differs from the refusal above, which also
    // leaves played empty but reports a reason.
    EXPECT_EQ(m.SubmitComputerChoice(&played), EPlayRefusal::None) << "by the match's rules the seat passes";
    EXPECT_TRUE(played.empty());
}

// Checks the log twice: against records collected turn by turn while the match ran, and by playing
// it back. The second check shows that the deal's seed and the log together are enough to rebuild
// the match.
TEST(MatchLog, TheTurnLogHoldsEverySeatAndPlayInOrder)
{
    CMatchDriver driver;
    std::vector<SPlayRecord> records;
    // In place before PlayMatch, so the first turn is collected too and the two lists can be
    // compared index by index.
    zarntest::TurnHook hook(driver.Match(), [&](const SPlayRecord &r, const CMatch &) { records.push_back(r); });
    const SMatchResult r = driver.PlayMatch(MatchSeed(21, 0));
    ASSERT_TRUE(r.bFinished) << r.sError;
    const VecTurnEntry &log = driver.Match().TurnLog();
    ASSERT_EQ(log.size(), records.size());
    ASSERT_EQ(static_cast<int>(log.size()), r.nTurns);
    for (std::size_t t = 0; t < log.size(); ++t) {
        EXPECT_EQ(log[t].nSeat, records[t].nSeat) << "turn " << t;
        EXPECT_EQ(log[t].Cards(), records[t].vCards) << "turn " << t;
    }

    // Replayed through SubmitCards and Pass on the dealt hands, the log gives the same match.
    CMatch replay;
    // The same seed gives the same supply and so the same four hands, without which the logged
    // cards could not be played.
    VecCard supply = CMatch::ShuffledSupply(MatchSeed(21, 0));
    replay.Deal(supply);
    ASSERT_TRUE(replay.Begin());
    for (const STurnEntry &turn : log) {
        ASSERT_EQ(replay.Active()->GetPos(), turn.nSeat);
        const VecCard cards = turn.Cards();
        // An entry without cards is a pass. It must go through Pass, because SubmitCards answers
        // an empty list with NothingChosen.
        ASSERT_EQ(cards.empty() ? replay.Pass() : replay.SubmitCards(cards), EPlayRefusal::None);
        replay.Advance();
    }
    EXPECT_TRUE(replay.Result().bFinished);
    EXPECT_EQ(replay.Result().uHash, r.uHash);
    EXPECT_EQ(replay.Result().nWinner, r.nWinner);
}

// A position carries hands, desk, history, seat on turn and turn count, but no log. The test takes
// one out of a running match after 17 turns, puts it into a new match and expects both to go on
// with the same plays.
TEST(MatchPosition, ASetUpPositionRoundTripsAndPlaysOnLikeTheMatchItCameFrom)
{
    CMatchDriver driver;
    CMatch &m = driver.Match();
    PlayUntil(driver, m, MatchSeed(8, 2), 17);
    ASSERT_TRUE(m.OnTurn());
    const SMatchPosition q = m.Position();
    EXPECT_EQ(q.nTurns, 17);

    CMatch set;
    CMatchChecker checker;
    // Watching from before SetPosition, the checker follows the set-up match from its start event
    // to the end.
    set.AddObserver(&checker);
    std::string why;
    ASSERT_TRUE(set.SetPosition(q, why)) << why;
    EXPECT_TRUE(SamePosition(set.Position(), q));
    EXPECT_EQ(set.Turns(), 17);
    EXPECT_TRUE(set.TurnLog().empty());

    CMatchDriver other;
    const SMatchResult a = driver.PlayOn(m);
    const SMatchResult b = other.PlayOn(set);
    ASSERT_TRUE(b.bFinished) << b.sError;
    EXPECT_TRUE(checker.Ok()) << checker.Violation();
    EXPECT_EQ(a.nTurns, b.nTurns);
    EXPECT_EQ(a.nWinner, b.nWinner);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(a.aPoints[p], b.aPoints[p]);
    // The set-up match logs just the turns it played itself, so its entry t is the source's entry
    // t + 17, although both report the same total of turns.
    ASSERT_EQ(m.TurnLog().size(), set.TurnLog().size() + 17);
    for (std::size_t t = 0; t < set.TurnLog().size(); ++t)
        EXPECT_EQ(set.TurnLog()[t].Cards(), m.TurnLog()[t + 17].Cards()) << "turn " << t + 17;
}

// Each row breaks one rule of a position, and the reason given must mention that rule, so a row
// refused for some other fault fails. The same match is used throughout: a refused position must
// not replace any part of the one it holds.
TEST(MatchPosition, PositionsThatCannotBeReachedAreRefused)
{
    const SFixture good = {{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "4D 3D", 0};
    struct Case
    {
        const char *why;
        SFixture fixture;
        int turns;
        // A fragment of the expected reason, not the whole text, so the wording around it may
        // change.
        const char *named;
    } cases[] = {
        {"a card held twice", {{"5D 9S", "9S", "7D", "8D"}, "4D", 3, "4D 3D", 0}, 0, "held twice"},
        {"a card both held and played", {{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "4D 5D", 0}, 0, "still held"},
        {"a seat without cards", {{"5D 9S", "", "7D", "8D"}, "4D", 3, "4D 3D", 0}, 0, "holds no cards"},
        {"a desk nobody laid", {{"5D 9S", "6D", "7D", "8D"}, "4D", -1, "4D 3D", 0}, 0, "disagree"},
        {"a desk that is not a play", {{"5D 9S", "6D", "7D", "8D"}, "4D 3D", 3, "4D 3D", 0}, 0, "legal play"},
        {"a desk not played", {{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "3D", 0}, 0, "not in the history"},
        {"the desk laid by the seat on turn", {{"5D 9S", "6D", "7D", "8D"}, "4D", 0, "4D 3D", 0}, 0, "laid the desk"},
        {"a seat out of range", {{"5D 9S", "6D", "7D", "8D"}, "4D", 3, "4D 3D", 4}, 0, "seat number"},
        {"a turn count out of range", good, CMatch::kMaxTurns, "turn count"},
        {"a negative turn count", good, -1, "turn count"},
    };
    CMatch m = MatchAt({{"3D 9S", "6D", "7D", "8D"}, "", -1, "", 0});
    const SMatchPosition before = m.Position();
    for (const Case &c : cases) {
        SMatchPosition q = PositionOf(c.fixture);
        q.nTurns = c.turns;
        std::string why;
        EXPECT_FALSE(m.SetPosition(q, why)) << c.why;
        EXPECT_NE(why.find(c.named), std::string::npos) << c.why << ": " << why;
        EXPECT_TRUE(SamePosition(m.Position(), before)) << c.why << ": the match is unchanged";
    }
}

// The seats choose by their own copy of the options while the match judges by its own, so the two
// must be kept equal. Reset and copying keep them, and SetRuleOptions passes new ones on to the
// seats.
TEST(MatchOptions, TheMatchHandsItsRuleOptionsToItsSeatsAndCopies)
{
    SRuleOptions bySuit;
    bySuit.bFlushBySuit = true;
    CMatch m(bySuit);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(m.Seat(p).GetRuleOptions(), bySuit);
    m.Reset();
    const CMatch copy(m);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(m.Seat(p).GetRuleOptions(), bySuit) << "kept by Reset";
        EXPECT_EQ(copy.Seat(p).GetRuleOptions(), bySuit) << "kept by a copy";
    }
    m.SetRuleOptions(SRuleOptions());
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(m.Seat(p).GetRuleOptions(), SRuleOptions());
    // Changing the source afterwards does not reach the copy, which holds its options by itself.
    EXPECT_EQ(copy.RuleOptions(), bySuit);

    // A seat's suggestion follows the option: against a 10-topped club flush, the A-topped
    // diamond flush only beats it by value.
    const SFixture flushes = {{"4D 6D 8D JD AD", "4C", "6H", "8H"}, "3C 5C 7C 9C TC", 2, "3C 5C 7C 9C TC", 0};
    CMatch byValue = MatchAt(flushes);
    CMatch suits = MatchAt(flushes, bySuit);
    EXPECT_TRUE(byValue.Seat(0).AI_Suggest_Can_Follow(byValue.Desk()));
    EXPECT_FALSE(suits.Seat(0).AI_Suggest_Can_Follow(suits.Desk()));
}
