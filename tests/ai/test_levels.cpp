// The computer levels: a seat's view and the public record replayed from it, the Classic
// strategy asked about a hand, the belief over the hidden hands, the searching seat that never
// sees a hidden card, Easy's slips, and every level replaying from its seed.
#include "AiTest.h"
#include "CardMask.h"
#include "DealBelief.h"
#include "MatchCheck.h"
#include "MatchDriver.h"
#include "MatchRules.h"
#include "SeatLevel.h"
#include "SeatView.h"
#include "TurnHook.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace aitest;

namespace {

// Plays a seeded match between four seats of the given levels (seat seeds from the match seed).
class CLevelMatch
{
public:
    // The seats are made once and live as long as this object, so a second Deal meets the same
    // seat objects; NewMatch in Begin is what starts them on the new match.
    explicit CLevelMatch(const ESeatLevel levels[4], double budget = 0.25)
    {
        for (int p = 0; p < 4; ++p)
            m_seats[p].reset(new CLevelSeat(levels[p], budget));
    }

    void Deal(std::uint64_t seed)
    {
        // The same match object is played several times, so the last match has to be cleared
        // before new cards arrive.
        m_match.Reset();
        VecCard supply = CMatch::ShuffledSupply(seed);
        m_match.Deal(supply);
        Begin(seed);
    }

    // Starts a match from given hands instead of a shuffled supply, so that two matches can differ
    // in chosen cards while sharing the seed that the seats draw from.
    void Hands(const VecCard hands[4], std::uint64_t seed)
    {
        m_match.Reset();
        for (int p = 0; p < 4; ++p) {
            for (const SCard &c : hands[p])
                m_match.GiveCard(p, c);
        }
        Begin(seed);
    }

    // One turn; false once the match is over.
    bool Turn()
    {
        if (m_match.Ended())
            return false;
        const int pos = m_match.Active()->m_nPos;
        const EPlayRefusal why = m_seats[pos]->PlayTurn(m_match);
        EXPECT_EQ(why, EPlayRefusal::None) << "seat " << pos << " at turn " << m_match.Turns();
        // A refused play would leave the same seat to move for good. Abandoning the match with the
        // reason ends it, and false stops the loop in Play.
        if (why != EPlayRefusal::None) {
            m_match.Abandon(why);
            return false;
        }
        m_match.Advance();
        return !m_match.Ended();
    }

    // Turn does all the work in the loop condition. The result is read the same way whether the
    // match was won or abandoned, so callers look at bFinished.
    SMatchResult Play()
    {
        while (Turn()) {
        }
        return m_match.Result();
    }

    CMatch &Match() { return m_match; }

private:
    void Begin(std::uint64_t seed)
    {
        // Each seat gets a seed mixed from the match seed and its position, so the four do not
        // share one random sequence, yet all of them follow from the one number. The seats are
        // told of the new match before it begins.
        for (int p = 0; p < 4; ++p)
            m_seats[p]->NewMatch(MixSeed(seed, static_cast<std::uint64_t>(p)));
        m_match.Begin();
    }

    CMatch m_match;
    std::unique_ptr<CLevelSeat> m_seats[4];
};

// Compares the first n turns by seat and cards. A log shorter than n counts as different, which
// also keeps the indexing within both vectors.
bool SameEntries(const VecTurnEntry &a, const VecTurnEntry &b, std::size_t n)
{
    if (a.size() < n || b.size() < n)
        return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i].nSeat != b[i].nSeat || a[i].Cards() != b[i].Cards())
            return false;
    }
    return true;
}

} // namespace

// Plays computer matches and takes a view before each turn, from a seat fixed by the seed. The
// view must agree with the match, and replaying its log must pass through the states recorded in
// seen on the way. Since the whole log is replayed at every turn, an error shows at the first turn
// where it arises.
TEST(SeatView, HoldsTheSeatsHandAndThePublicRecordThatReplaysTheMatch)
{
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        CMatchDriver driver;
        driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
        CMatch &match = driver.Match();
        match.Reset();
        VecCard supply = CMatch::ShuffledSupply(MatchSeed(9, seed));
        match.Deal(supply);
        match.Begin();
        // The public states the match went through, before each turn.
        std::vector<SPublicState> seen;
        while (!match.Ended()) {
            // States are recorded only while a turn is on, so seen[i] is the state just before
            // turn i.
            if (match.OnTurn()) {
                const SSeatView view = SeatViewOf(match, static_cast<int>(seed % 4));
                ASSERT_EQ(view.vHand, match.Seat(view.nSeat).m_vHandCard);
                ASSERT_EQ(view.now.vDesk, match.Desk());
                ASSERT_EQ(view.now.vHistory, match.History());
                ASSERT_EQ(view.now.nActive, match.Active()->m_nPos);
                for (int p = 0; p < 4; ++p)
                    ASSERT_EQ(view.now.aCount[p], match.Seat(p).GetHandCardNum());
                // Stored before the replay, so seen already holds the current state, which the
                // replay has no entry for.
                seen.push_back(view.now);
                // The log replayed from its start reaches every state the match passed.
                std::size_t replayed = 0;
                // The callback gets the state before each entry together with the entry itself,
                // which is why the active seat must equal the seat of the entry.
                ReplayPublicLog(view, [&](std::size_t i, const SPublicState &state, const STurnEntry &entry) {
                    EXPECT_EQ(state.vDesk, seen[i].vDesk) << "seed " << seed << " turn " << i;
                    EXPECT_EQ(state.nDeskSeat, seen[i].nDeskSeat) << "seed " << seed << " turn " << i;
                    EXPECT_EQ(state.vHistory, seen[i].vHistory) << "seed " << seed << " turn " << i;
                    EXPECT_EQ(state.nActive, entry.nSeat) << "seed " << seed << " turn " << i;
                    ++replayed;
                });
                // The turn about to be played is in seen but not yet in the log: at the first turn
                // nothing is replayed and seen holds one state.
                ASSERT_EQ(replayed + 1, seen.size());
            }
            driver.PlayTurn(match);
        }
    }
}

// Sets up a position at turn 12, lets seat 0 beat the 7H with the 9S, and looks from seat 2. The
// start of the view must keep the position as it was set up, while its present state must show the
// new desk, the next seat and turn 13.
TEST(SeatView, OfAPositionSetUpStartsWhereThePositionStands)
{
    SMatchPosition q;
    q.aHands[0] = Cards("3C 5H 9S");
    q.aHands[1] = Cards("4D 6D 8D TD");
    q.aHands[2] = Cards("KH AH");
    q.aHands[3] = Cards("2S");
    q.vDesk = Cards("7H");
    q.nDeskSeat = 3;
    q.vHistory = Cards("3D 7H");
    q.nActive = 0;
    q.nTurns = 12;
    CMatch match;
    std::string why;
    ASSERT_TRUE(match.SetPosition(q, why)) << why;
    ASSERT_EQ(match.SubmitCards(Cards("9S")), EPlayRefusal::None);
    match.Advance();
    // Seat 2 has neither played nor is it to move, so its hand must still be the two cards it was
    // given.
    const SSeatView view = SeatViewOf(match, 2);
    EXPECT_FALSE(view.bFromDeal);
    EXPECT_EQ(view.nStartTurns, 12);
    EXPECT_EQ(view.start.vDesk, Cards("7H"));
    EXPECT_EQ(view.start.nDeskSeat, 3);
    EXPECT_EQ(view.start.vHistory, Sorted("3D 7H"));
    EXPECT_EQ(view.start.aCount[1], 4);
    EXPECT_EQ(view.now.vDesk, Cards("9S"));
    EXPECT_EQ(view.now.nDeskSeat, 0);
    EXPECT_EQ(view.now.nActive, 1);
    EXPECT_EQ(view.Turns(), 13);
    EXPECT_EQ(view.vHand, Cards("KH AH"));
}

// Before each turn the model gets only the active seat's hand and the public state, while
// ComputerChoice works on the match itself. Equal answers mean that the model needs nothing beyond
// the view.
TEST(ClassicModel, AskedAboutTheTrueHandPlaysWhatEveryClassicSeatPlayed)
{
    // The belief rests on this: the Classic strategy reads its own hand and public facts only.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        CMatchDriver driver;
        driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
        CMatch &match = driver.Match();
        CClassicModel model;
        int checked = 0;
        zarntest::TurnHook hook(match, [&](const SPlayRecord &r, const CMatch &) {
            ++checked;
            (void)r;
        });
        match.Reset();
        VecCard supply = CMatch::ShuffledSupply(MatchSeed(4, seed));
        match.Deal(supply);
        match.Begin();
        while (!match.Ended()) {
            if (match.OnTurn()) {
                const SSeatView view = SeatViewOf(match, match.Active()->m_nPos);
                // Both choices are asked for before PlayTurn, while the hand and the desk are
                // still those of the view.
                const VecCard expected = match.ComputerChoice();
                ASSERT_EQ(model.Choice(view.vHand, view.now), expected) << "seed " << seed << " turn " << match.Turns();
            }
            driver.PlayTurn(match);
        }
        // Guards against a pass in which no turn was ever played and nothing compared.
        EXPECT_GT(checked, 0);
    }
}

// Follows one seat through twelve matches. At each of its turns the believed deals must fit the
// public facts exactly: the right number of cards per seat, no card twice, its own hand as it is,
// and the other cards just those not yet played. How well the deals explain the past play is then
// counted against uniformly drawn ones.
TEST(DealBelief, KeepsDealsOfTheRightShapeThatTheClassicSeatsActionsExplain)
{
    // The believed deals, and uniformly drawn ones for comparison (no weights, no steps).
    CDealBelief belief, uniform;
    CSearchRandom random(3);
    SBeliefBudget budget;
    budget.nDeals = 24;
    budget.nSweeps = 4;
    // Asks for 24 deals like the budget above, so that one index serves both beliefs in the count
    // below.
    const SBeliefBudget drawn{24, 0, 1.0};
    long consistent = 0, consistentUniform = 0, all = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        CMatchDriver driver;
        driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
        CMatch &match = driver.Match();
        match.Reset();
        VecCard supply = CMatch::ShuffledSupply(MatchSeed(5, seed));
        match.Deal(supply);
        match.Begin();
        const int me = static_cast<int>(seed % 4);
        // Both objects serve all twelve matches, so what they hold about the last one has to go
        // before the next.
        belief.Reset();
        uniform.Reset();
        while (!match.Ended()) {
            if (match.OnTurn() && match.Active()->m_nPos == me) {
                const SSeatView view = SeatViewOf(match, me);
                belief.Update(view, budget, random);
                uniform.Update(view, drawn, random);
                // The cards this seat cannot place: all 52 less its own hand and those already
                // played. If it makes the first lead, that is 52 - 13 = 39.
                const std::uint64_t hidden =
                    kAllCardsMask & ~HeldCardMask(view.vHand) & ~HeldCardMask(view.now.vHistory);
                ASSERT_EQ(belief.Deals().size(), 24u);
                for (std::size_t i = 0; i < belief.Deals().size(); ++i) {
                    const SHiddenDeal &d = belief.Deals()[i];
                    std::uint64_t union_ = 0;
                    for (int p = 0; p < 4; ++p) {
                        ASSERT_EQ(__builtin_popcountll(d.aHand[p]), view.now.aCount[p]) << "seed " << seed;
                        // Checked before the hand is added to the union, as a repeated card would
                        // vanish in it.
                        ASSERT_EQ(union_ & d.aHand[p], 0u) << "a card in two hands, seed " << seed;
                        union_ |= d.aHand[p];
                    }
                    ASSERT_EQ(d.aHand[me], HeldCardMask(view.vHand));
                    ASSERT_EQ(union_ & ~HeldCardMask(view.vHand), hidden) << "seed " << seed;
                    // A deal counts when none of its recorded actions is left unexplained; the
                    // comparison adds 1 or 0.
                    consistent += belief.Mismatches(i) == 0;
                    consistentUniform += uniform.Mismatches(i) == 0;
                    ++all;
                }
                // The true hands explain every action.
                for (int p = 0; p < 4; ++p) {
                    if (p != me) {
                        EXPECT_EQ(belief.SeatMismatches(p, HeldCardMask(match.Seat(p).m_vHandCard)), 0)
                            << "seed " << seed << " seat " << p;
                    }
                }
            }
            driver.PlayTurn(match);
        }
    }
    // Against Classic seats the believed deals explain what they did far more often than
    // uniformly drawn deals.
    EXPECT_GT(consistent, 2 * consistentUniform) << consistent << " of " << all;
}

// Plays two matches side by side that differ by one swapped pair of cards between two other seats.
// As long as the logs agree, the tested seat has the same hand, seed and public record in both, so
// a different choice could only come from a card it should not see. Once the logs differ, the
// comparison has no more to say and the pair is dropped.
TEST(SearchSeat, NeverSeesAHiddenCard)
{
    // Two deals that differ only in the other seats' hands: the same seat, seed and view give the
    // same choice at every turn until the public records part.
    for (ESeatLevel level : {ESeatLevel::Easy, ESeatLevel::Hard, ESeatLevel::Expert}) {
        int compared = 0, parted = 0;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            VecCard hands[4];
            {
                VecCard supply = CMatch::ShuffledSupply(MatchSeed(77, seed));
                // A match of its own deals the cards, so that the hands can be copied out and
                // altered before either real match starts.
                CMatch deal;
                deal.Deal(supply);
                for (int p = 0; p < 4; ++p)
                    hands[p] = deal.Seat(p).m_vHandCard;
            }
            const int me = static_cast<int>(seed % 4);
            // Two cards of two other seats change hands (never the 3 of diamonds, which decides
            // who leads): the others' plays stay alike for a while.
            VecCard other[4];
            for (int p = 0; p < 4; ++p)
                other[p] = hands[p];
            // Picks two different seats other than me: x is one to three places after it, y the
            // next place after x, skipping me. For seed 5, me is 1, x is (1 + 1 + 2) % 4 = 0, and
            // y is 2, since seat 1 is left out.
            const int x = (me + 1 + static_cast<int>(seed % 3)) % 4;
            const int y = x == (me + 3) % 4 ? (me + 1) % 4 : (x + 1) % 4 == me ? (x + 2) % 4 : (x + 1) % 4;
            ASSERT_NE(x, me);
            ASSERT_NE(y, me);
            ASSERT_NE(x, y);
            // Hands are in card order, so the 3 of diamonds can only stand at index 0. A hand that
            // holds it swaps one of its indices 1 to 12, any other one of 0 to 12. For seed 5, ix
            // is 6 with it and 5 without.
            const std::size_t ix = other[x][0] == SCard(0, 0) ? 1 + seed % 12 : seed % 13;
            const std::size_t iy = other[y][0] == SCard(0, 0) ? 1 + (seed * 7) % 12 : (seed * 7) % 13;
            std::swap(other[x][ix], other[y][iy]);
            // The swapped cards land in each other's places, so both hands have to be put back in
            // card order.
            std::sort(other[x].begin(), other[x].end(), SCardSort());
            std::sort(other[y].begin(), other[y].end(), SCardSort());
            ASSERT_NE(other[x], hands[x]);

            // The other three seats play Classic, so the level under test is the only thing that
            // changes between rounds.
            ESeatLevel levels[4] = {ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic};
            levels[me] = level;
            CLevelMatch a(levels, 0.1), b(levels, 0.1);
            // Both matches get the same seed and so give the tested seat the same random sequence;
            // with different seeds, a different choice would prove nothing.
            a.Hands(hands, 1000 + seed);
            b.Hands(other, 1000 + seed);
            for (;;) {
                CMatch &ma = a.Match();
                CMatch &mb = b.Match();
                if (ma.Ended() || mb.Ended())
                    break;
                const std::size_t n = ma.TurnLog().size();
                // The active seats are compared too, since the swap must not have changed whose
                // turn it is before both matches are moved on.
                if (n != mb.TurnLog().size() || !SameEntries(ma.TurnLog(), mb.TurnLog(), n) ||
                    ma.Active()->m_nPos != mb.Active()->m_nPos) {
                    ++parted;
                    break;
                }
                // Read before the turns are played, because Turn moves the match on to the next
                // seat.
                const bool mine = ma.Active()->m_nPos == me;
                a.Turn();
                b.Turn();
                if (mine) {
                    ++compared;
                    // The first n entries are known to agree, so entry n + 1, the choice just
                    // made, decides this.
                    ASSERT_TRUE(SameEntries(a.Match().TurnLog(), b.Match().TurnLog(), n + 1))
                        << SeatLevelName(level) << ", seed " << seed << ": the seat chose otherwise at turn " << n;
                }
            }
        }
        // Without enough turns of the tested seat the loop could pass having compared next to
        // nothing.
        EXPECT_GE(compared, 20) << SeatLevelName(level);
        EXPECT_GT(parted, 0) << SeatLevelName(level) << ": the records never parted, the test proves little";
    }
}

// Plays each seed with two separate sets of seats and then once more with the first set. The
// hashes must agree, so neither fresh objects nor ones that have already played may change the
// outcome.
TEST(SeatLevels, EveryLevelPlaysLegallyAndReplaysFromItsSeed)
{
    const ESeatLevel mixed[4] = {ESeatLevel::Expert, ESeatLevel::Easy, ESeatLevel::Hard, ESeatLevel::Classic};
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        CLevelMatch first(mixed), again(mixed);
        CMatchChecker checker;
        // The checker has to be attached and started before the deal to follow the match from its
        // first turn.
        first.Match().AddObserver(&checker);
        checker.BeginMatch();
        first.Deal(MatchSeed(21, seed));
        const SMatchResult r1 = first.Play();
        ASSERT_TRUE(checker.Ok()) << checker.Violation();
        again.Deal(MatchSeed(21, seed));
        const SMatchResult r2 = again.Play();
        ASSERT_TRUE(r1.bFinished) << r1.sError;
        EXPECT_EQ(r1.uHash, r2.uHash) << "seed " << seed;
        EXPECT_EQ(r1.nTurns, r2.nTurns);
        // Played again by the same seat objects (their belief carried over a finished match).
        first.Deal(MatchSeed(21, seed));
        EXPECT_EQ(first.Play().uHash, r1.uHash) << "seed " << seed;
    }
}

// Runs the same seed through the level seats and through the plain driver with a computer at seat
// 0. Equal hashes tie the Classic level to the computer's own choice, so that a change to one path
// alone shows up here.
TEST(SeatLevels, ClassicSubmitsExactlyTheSeatsOwnChoice)
{
    const ESeatLevel classic[4] = {ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic};
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        CLevelMatch levels(classic);
        levels.Deal(MatchSeed(2, seed));
        CMatchDriver driver;
        driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
        EXPECT_EQ(levels.Play().uHash, driver.PlayMatch(MatchSeed(2, seed)).uHash) << "seed " << seed;
    }
}

// Each chance is set to 0 or 1, so a row tests the conditions for a slip and not the luck of the
// draw. Rows that expect None with chances of 1 show where a slip is held back. The checks after
// the table cover what each slip turns a chosen lead into.
TEST(SeatLevels, EasySlipsOnlyByPassingLeadingHighOrLeadingACardOfItsLead)
{
    struct Case
    {
        const char *hand;
        const char *desk;
        // The chances of passing, of leading high and of breaking up a lead, copied into
        // SEasySlips below.
        double pass, high, brk;
        EEasySlip slip;
        const char *why;
    } cases[] = {
        {"5D 9H KS", "8C", 1, 0, 0, EEasySlip::Pass, "lets a play go by"},
        {"9H", "8C", 1, 0, 0, EEasySlip::None, "never passes where its last card could go"},
        {"5D 6D 9H TC KS", "3C 4C 5H 6S 7D", 1, 1, 1, EEasySlip::None, "nor its last five"},
        {"5D 5S 9H KS 4C 6C", "", 0, 1, 0, EEasySlip::LeadHigh, "leads its highest card"},
        {"5D 5S 9H KS 4C 6C", "", 0, 0, 1, EEasySlip::Break, "leads one card of its lead"},
        {"3D 3C 9H KS 4C 6C", "", 1, 1, 1, EEasySlip::None, "the first lead is left alone"},
        {"5D 5S 9H KS 4C 6C", "", 0, 0, 0, EEasySlip::None, "no slip"},
        {"4H 5H 6H 7H 8H", "", 0, 1, 1, EEasySlip::None, "a lead that may go out is left alone"},
    };
    for (const Case &c : cases) {
        CSearchRandom random(1);
        SEasySlips slips;
        slips.dPass = c.pass;
        slips.dLeadHigh = c.high;
        slips.dBreak = c.brk;
        EXPECT_EQ(DrawEasySlip(Sorted(c.hand), Cards(c.desk), random, slips), c.slip) << c.why;
    }
    // Leading high drops the chosen pair for the highest card of the hand. Breaking keeps to the
    // chosen lead: of 9D 9C 9H 5D 5S it plays 5D, the lowest card, though that stands fourth in
    // the arrangement.
    EXPECT_EQ(EasySlipCards(EEasySlip::LeadHigh, Cards("5D 5S"), Sorted("5D 5S 9H KS")), Cards("KS"));
    EXPECT_EQ(EasySlipCards(EEasySlip::Break, Cards("9D 9C 9H 5D 5S"), Sorted("5D 5S 9D 9C 9H KS")), Cards("5D"));
    EXPECT_EQ(EasySlipCards(EEasySlip::None, Cards("5D 5S"), Sorted("5D 5S 9H KS")), Cards("5D 5S"));
}

// Names and numbers must survive the trip to a level and back, and input that fits no level must
// be handled: an unknown name is refused, while a number out of range gives a playable level.
TEST(SeatLevels, NamesAndStoredNumbers)
{
    for (int i = 0; i < kSeatLevelCount; ++i) {
        ESeatLevel level;
        ASSERT_TRUE(ParseSeatLevel(SeatLevelName(static_cast<ESeatLevel>(i)), level));
        EXPECT_EQ(static_cast<int>(level), i);
        EXPECT_EQ(SeatLevelFromNumber(i), level);
    }
    ESeatLevel level;
    // The name has to match exactly; the capitalised form is not accepted.
    EXPECT_FALSE(ParseSeatLevel("Expert", level));
    EXPECT_FALSE(ParseSeatLevel("", level));
    // The numbers on either side of the valid range fall back to Classic instead of being cast to
    // a level that does not exist.
    EXPECT_EQ(SeatLevelFromNumber(-1), ESeatLevel::Classic);
    EXPECT_EQ(SeatLevelFromNumber(4), ESeatLevel::Classic);
}
