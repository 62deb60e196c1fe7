// The match rules (shuffle, deal, arguments, history, points), the match driver, the invariant
// checker, and the property test over seeded matches.
#include "AiTest.h"
#include "MatchCheck.h"
#include "MatchDriver.h"
#include "MatchRules.h"
#include "TurnHook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace aitest;

namespace {

// Tests a match from its parts upwards: first the random draws, the shuffle, the deal and the rule
// functions on small tables with worked results, then whole matches through the driver. The
// checker is itself tested on records broken on purpose, so that its silence in the seeded run at
// the end means something. Matches depend on their seed alone, which lets a failure be played
// again from the numbers in its message. The driver and the checker are used for many matches in a
// row, and the checker needs BeginMatch before each one and EndMatch after it.
std::uint64_t Mask(const VecCard &cards)
{
    std::uint64_t m = 0;
    for (const SCard &c : cards)
        m |= std::uint64_t(1) << (c._value * 4 + c._type);
    return m;
}

// The variable is tested for null first, as building a string from a null pointer is undefined.
// Only the exact value 1 turns the long run on.
bool Soak()
{
    return std::getenv("ZARN_SOAK") && std::string(std::getenv("ZARN_SOAK")) == "1";
}

} // namespace

// Both ends belong to the range, so -2 to 3 gives six values, and 2000 draws are ample to meet
// each one.
TEST(MatchRandom, UniformCoversTheClosedRange)
{
    CMatchRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = random.Uniform(-2, 3);
        ASSERT_GE(r, -2);
        ASSERT_LE(r, 3);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(random.Uniform(5, 5), 5);
    EXPECT_EQ(random.Uniform(5, 4), 5) << "an empty range gives its start";

    // Two generators with one seed must stay in step draw after draw, which replaying a match
    // rests on.
    CMatchRandom a(99), b(99);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.Uniform(0, 51), b.Uniform(0, 51));
    // Changing either argument alone must change the seed, or separate runs would repeat each
    // other's matches.
    EXPECT_NE(MatchSeed(1, 0), MatchSeed(1, 1));
    EXPECT_NE(MatchSeed(1, 0), MatchSeed(2, 0));
}

TEST(Shuffle, APermutationOfTheDeckAndEvenlySpread)
{
    const std::uint64_t all = (std::uint64_t(1) << 52) - 1;
    // Where the 3 of diamonds ends up, over many shuffles: every place about equally often.
    const int kShuffles = 26000;
    int place[52] = {};
    for (int i = 0; i < kShuffles; ++i) {
        CMatchRandom random(MatchSeed(5, i));
        const VecCard deck = ShuffleDeck(random);
        ASSERT_EQ(deck.size(), 52u);
        // 52 cards that fill all 52 bits leave no room for a duplicate or a missing card.
        ASSERT_EQ(Mask(deck), all);
        for (int k = 0; k < 52; ++k) {
            if (deck[k] == SCard(0, 0))
                ++place[k];
        }
    }
    for (int k = 0; k < 52; ++k) {
        // The bounds are 350 and 650. The standard deviation is about 22, so an even shuffle stays
        // well inside, and the fixed seeds make the outcome the same on every run.
        EXPECT_GT(place[k], 500 * 7 / 10) << "place " << k;
        EXPECT_LT(place[k], 500 * 13 / 10) << "place " << k;
    }
    CMatchRandom a(3), b(3), c(4);
    const VecCard da = ShuffleDeck(a);
    EXPECT_EQ(da, ShuffleDeck(b));
    EXPECT_NE(da, ShuffleDeck(c));
}

// Deals a supply in known order and works out each hand by index, then builds a supply back from
// the hands and deals it again. The second half shows that SupplyForHands undoes the deal, so a
// match can be started from chosen hands.
TEST(Deal, EachArrivalTakesTheLastCardForSeatTagModFour)
{
    VecCard supply;
    for (int i = 0; i < 52; ++i)
        supply.push_back(SCard(i % 4, i / 4));
    // DealSupply empties the supply, so the expected hands need a copy.
    const VecCard original = supply;
    CNpc s0(0), s1(1), s2(2), s3(3);
    CPlayer *seats[4] = {&s0, &s1, &s2, &s3};
    DealSupply(supply, seats);
    EXPECT_TRUE(supply.empty());
    for (int p = 0; p < 4; ++p) {
        VecCard expected;
        // Cards leave from the back, one seat after another: seat 1 gets indices 50, 46 and so on
        // down to 2.
        for (int j = 0; j < 13; ++j)
            expected.push_back(original[51 - p - 4 * j]);
        std::sort(expected.begin(), expected.end(), SCardSort());
        EXPECT_EQ(seats[p]->GetHandCard(), expected) << "seat " << p;
    }
    VecCard hands[4];
    for (int p = 0; p < 4; ++p)
        hands[p] = seats[p]->GetHandCard();
    VecCard rebuilt = SupplyForHands(hands);
    // Fresh seats are needed, since the first four already hold 13 cards each.
    CNpc t0(0), t1(1), t2(2), t3(3);
    CPlayer *again[4] = {&t0, &t1, &t2, &t3};
    DealSupply(rebuilt, again);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(again[p]->GetHandCard(), hands[p]);
}

// Each play is merged by value and then by suit, wherever it belongs: the 3D added late still
// comes first, and 5H goes between 5C and 9D. A pass adds nothing.
TEST(History, StaysInCardOrder)
{
    VecCard history;
    AppendToHistory(history, Cards("9D 9C 9H 5D 5C"));
    AppendToHistory(history, VecCard());
    AppendToHistory(history, Cards("2S"));
    AppendToHistory(history, Cards("3D"));
    AppendToHistory(history, Cards("9S 5H"));
    EXPECT_EQ(CardsToString(history), "3D 5D 5C 5H 9D 9C 9H 9S 2S");
}

// Both figures look at the other three seats. The fewest is the smallest of their counts, so the
// active seat's own 4 in the last row is ignored. The excess is the active seat's count less the
// whole-number average of the others: 38 / 3 = 12 and 4 - 12 = -8.
TEST(TurnArgs, FewestAndExcessAsTheTableComputesThem)
{
    struct Case
    {
        int counts[4];
        int active;
        int fewest;
        int excess;
    } cases[] = {
        {{13, 13, 13, 13}, 0, 13, 0}, {{5, 11, 5, 5}, 1, 5, 6},
        {{1, 7, 8, 3}, 2, 1, 5}, // others 1 + 7 + 3 = 11, 11 / 3 = 3
        {{2, 2, 1, 9}, 3, 1, 8}, // 5 / 3 = 1
        {{4, 12, 13, 13}, 0, 12, -8},
    };
    for (const Case &c : cases) {
        Table t;
        CPlayer *seats[4] = {&t.seat[0], &t.seat[1], &t.seat[2], &t.seat[3]};
        for (int p = 0; p < 4; ++p)
            t.DealCount(p, c.counts[p]);
        const STurnArgs args = ComputeTurnArgs(seats, seats[c.active]);
        EXPECT_EQ(args.nFewest, c.fewest) << "active " << c.active;
        EXPECT_EQ(args.nExcess, c.excess) << "active " << c.active;
    }
}

// A loser pays one point per card, doubled from ten cards on and doubled again for each 2 held:
// ten cards with one 2 cost 10 * 2 * 2 = 40, and 13 cards with four 2s cost 13 * 2 * 16 = 416. The
// seat without cards collects the sum. If no seat is out, the losses stand and the winner is -1.
TEST(Settlement, PointsDoubleAtTenCardsAndPer2AndSumToZero)
{
    struct Case
    {
        const char *why;
        int cards[4];
        int zarn[4];
        int points[4];
        int winner;
    } cases[] = {
        {"the human wins against 5, 10 with a 2, and a lone 2", {0, 5, 10, 1}, {0, 0, 1, 1}, {47, -5, -40, -2}, 0},
        {"9 cards cost 9, 10 cost 20", {9, 0, 10, 3}, {0, 0, 0, 2}, {-9, 41, -20, -12}, 1},
        {"13 cards with four 2s", {13, 13, 13, 0}, {4, 0, 0, 0}, {-416, -26, -26, 468}, 3},
        {"no seat out: nobody collects", {1, 2, 3, 4}, {0, 0, 0, 0}, {-1, -2, -3, -4}, -1},
    };
    for (const Case &c : cases) {
        int points[4];
        EXPECT_EQ(SettlePoints(c.cards, c.zarn, points), c.winner) << c.why;
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(points[p], c.points[p]) << c.why << ", seat " << p;
    }
}

// The same cards in another order give -1: the three must come before the pair, the four before
// the odd card, and A 2 3 4 5 starts with its ace. Repeated cards and four of a kind without a
// fifth card are refused too.
TEST(ArrangedHandType, LegalSetsInTheirArrangementOnly)
{
    struct Case
    {
        const char *cards;
        int type;
    } cases[] = {
        {"9D", CARDS_SINGLE},
        {"9D 9S", CARDS_PAIR},
        {"9D 8S", -1},
        {"9D 9C 9S", CARDS_THREE},
        {"9D 9C 8S", -1},
        {"9D 9C 9H 5D 5S", CARDS_GOURD},
        {"5D 5S 9D 9C 9H", -1},
        {"7D 7C 7H 7S KD", CARDS_IRON},
        {"KD 7D 7C 7H 7S", -1},
        {"AD 2C 3H 4S 5D", CARDS_STRAIGHT},
        {"3H 4S 5D AD 2C", -1},
        {"JD QC KH AS 2D", -1},
        {"4H 5H 6H 7H 8H", CARDS_STRAIGHT_FLUSH},
        {"AH 2H 3H 4H 5H", CARDS_STRAIGHT_FLUSH},
        {"3H 4H 5H AH 2H", -1},
        {"3S 6S 9S JS 2S", CARDS_FLUSH},
        {"6S 3S 9S JS 2S", -1},
        {"9D 9D", -1},
        {"9D 9C 9H 9S", -1},
        {"", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ArrangedHandType(Cards(c.cards)), c.type) << c.cards;
}

TEST(MatchDriver, ADragonEndsTheMatchAtItsFirstTurn)
{
    // Holds the 3C and not the 3D, so another seat has to make the first lead and the dragon goes
    // out as a follow on the second turn.
    const VecCard dragon = Cards("3C 4D 5D 6D 7D 8D 9D TD JD QD KD AD 2D");
    const VecCard rest = AllBut(dragon);
    struct Case
    {
        const char *why;
        int dragonSeat;
        // The seat just before the dragon's, so that the dragon's turn comes next: 1 before 2, and
        // 3 before 0.
        int leader;
        int turns;
    } cases[] = {
        {"a computer seat follows the first lead with it", 2, 1, 2},
        {"the human follows with it through the prompt", 0, 3, 2},
    };
    for (const Case &c : cases) {
        VecCard hands[4];
        hands[c.dragonSeat] = dragon;
        hands[c.leader] = VecCard(rest.begin(), rest.begin() + 13); // holds 3D, the lowest card
        // The leader took the first 13 of the 39 remaining cards; the two other seats share the 26
        // after them.
        int next = 13;
        for (int p = 0; p < 4; ++p) {
            if (p == c.dragonSeat || p == c.leader)
                continue;
            hands[p] = VecCard(rest.begin() + next, rest.begin() + next + 13);
            next += 13;
        }
        CMatchDriver driver;
        const SMatchResult r = driver.PlayHands(hands);
        ASSERT_TRUE(r.bFinished) << c.why << ": " << r.sError;
        EXPECT_EQ(r.nFirstLeader, c.leader) << c.why;
        EXPECT_EQ(r.nWinner, c.dragonSeat) << c.why;
        EXPECT_EQ(r.nTurns, c.turns) << c.why;
        EXPECT_TRUE(r.bDragon) << c.why;
        EXPECT_EQ(r.aPoints[0] + r.aPoints[1] + r.aPoints[2] + r.aPoints[3], 0) << c.why;
    }

    // The human leading with a dragon holding 3D selects all 13 cards.
    VecCard hands[4] = {Cards("3D 4D 5D 6D 7D 8D 9D TD JD QD KD AD 2D")};
    const VecCard others = AllBut(hands[0]);
    // The remaining cards are cut in order, so seat 3 gets the highest 13, the three 2s among
    // them. It pays 13 * 2 * 8 = 208 and the other two 26 each, 260 in all.
    for (int p = 1; p < 4; ++p)
        hands[p] = VecCard(others.begin() + 13 * (p - 1), others.begin() + 13 * p);
    CMatchDriver driver;
    const SMatchResult r = driver.PlayHands(hands);
    EXPECT_TRUE(r.bFinished);
    EXPECT_EQ(r.nWinner, 0);
    EXPECT_EQ(r.nTurns, 1);
    EXPECT_EQ(r.aPoints[0], 26 + 26 + 26 * 8) << "13 cards each, doubled; seat 3 also holds three 2s";
}

// The first lead goes to the holder of the 3 of diamonds. When no hand has it, the driver has to
// return an unfinished result with an error rather than run on.
TEST(MatchDriver, WithoutThe3OfDiamondsNobodyLeads)
{
    VecCard hands[4] = {Cards("4D 5D"), Cards("6D"), Cards("7D"), Cards("8D")};
    CMatchDriver driver;
    const SMatchResult r = driver.PlayHands(hands);
    EXPECT_FALSE(r.bFinished);
    EXPECT_FALSE(r.sError.empty());
}

TEST(MatchDriver, SameSeedSameMatchAndTheObserverSeesEveryTurn)
{
    for (std::uint64_t seed : {1ull, 2ull, 77ull}) {
        int records = 0;
        int lastSeat = -1;
        CMatchDriver a;
        // Only driver a is observed. That b reaches the same hash also shows that watching a match
        // does not change it.
        zarntest::TurnHook hook(a.Match(), [&](const SPlayRecord &r, const CMatch &) {
            ++records;
            lastSeat = r.nSeat;
        });
        CMatchDriver b;
        const SMatchResult ra = a.PlayMatch(seed);
        const SMatchResult rb = b.PlayMatch(seed);
        ASSERT_TRUE(ra.bFinished);
        EXPECT_EQ(ra.uHash, rb.uHash);
        EXPECT_EQ(ra.nTurns, rb.nTurns);
        EXPECT_EQ(records, ra.nTurns);
        EXPECT_EQ(lastSeat, ra.nWinner) << "the match ends on the winner's last play";
        // Each turn is either a play or a pass, so the two counts must add up to the turns.
        EXPECT_EQ(ra.nPlays + ra.nPasses, ra.nTurns);
        // The driver is reusable: the same seed again gives the same match.
        EXPECT_EQ(a.PlayMatch(seed).uHash, ra.uHash);
    }
}

// Feeds the checker records that were altered on their way from a real match. The match itself
// goes on unharmed, so what the checker reports comes from the alteration, and the text must name
// the rule that was broken.
TEST(MatchChecker, CatchesBrokenTurns)
{
    struct Case
    {
        const char *why;
        std::function<void(SPlayRecord &)> breakIt;
        const char *message;
    } cases[] = {
        {"a first turn that is not a lead",
         [](SPlayRecord &r) {
             if (r.nTurn == 0)
                 r.bLead = false;
         },
         "the first turn of the match was not a lead"},
        {"a single that does not beat the desk",
         [](SPlayRecord &r) {
             // The desk becomes the 2 of spades, the highest single, which no single can beat.
             if (!r.bLead && r.vCards.size() == 1)
                 r.vDesk = VecCard(1, SCard(3, 12));
         },
         "does not beat the desk"},
        {"a refused suggestion",
         [](SPlayRecord &r) {
             if (r.nTurn == 3)
                 r.bRefused = true;
         },
         "refused"},
        {"a turn out of order",
         [](SPlayRecord &r) {
             if (r.nTurn == 2)
                 r.nSeat = (r.nSeat + 1) % 4;
         },
         "skipped"},
        {"a play not from the hand",
         [](SPlayRecord &r) {
             // The hand is in card order and the first lead includes the 3 of diamonds, so
             // removing the first card takes away one that is played.
             if (r.nTurn == 0)
                 r.vHandBefore.erase(r.vHandBefore.begin());
         },
         "did not have"},
    };
    for (const Case &c : cases) {
        bool caught = false;
        // Some alterations need a fitting turn, such as a single that follows, so further seeds
        // are tried until the checker objects.
        for (std::uint64_t seed = 0; seed < 50 && !caught; ++seed) {
            CMatchDriver driver;
            CMatchChecker checker;
            zarntest::TurnHook hook(driver.Match(), [&](const SPlayRecord &r, const CMatch &m) {
                // The record arrives as const, and the alteration must stay out of the match, so a
                // copy is changed.
                SPlayRecord broken = r;
                c.breakIt(broken);
                checker.OnTurn(broken, m);
            });
            checker.BeginMatch();
            checker.EndMatch(driver.PlayMatch(seed));
            if (!checker.Ok()) {
                caught = true;
                EXPECT_NE(checker.Violation().find(c.message), std::string::npos)
                    << c.why << ": " << checker.Violation();
            }
        }
        EXPECT_TRUE(caught) << c.why;
    }
}

// Seeded matches with every invariant checked after every turn; ZARN_SOAK=1 plays a million.
TEST(MatchProperty, SeededMatchesKeepEveryInvariant)
{
    const std::uint64_t prompt = Soak() ? 500000 : 3000;
    const std::uint64_t computer = Soak() ? 500000 : 1000;
    struct Run
    {
        // Seat 0 plays through the prompt in one run and as a computer seat in the other, each
        // with seeds of its own.
        CMatchDriver::Seat0Mode mode;
        std::uint64_t seed;
        std::uint64_t matches;
    } runs[] = {{CMatchDriver::SEAT0_PROMPT, 11, prompt}, {CMatchDriver::SEAT0_COMPUTER, 12, computer}};
    for (const Run &run : runs) {
        CMatchDriver driver;
        driver.SetSeat0Mode(run.mode);
        CMatchChecker checker;
        // Starts from zero for each run, so both ways of playing seat 0 must cover all eight types
        // by themselves.
        std::uint64_t seat0Plays[8] = {};
        zarntest::TurnHook hook(driver.Match(), [&](const SPlayRecord &r, const CMatch &m) {
            checker.OnTurn(r, m);
            const int type = ArrangedHandType(r.vCards);
            // A pass has no type and gives -1, which must not be used as an index.
            if (r.nSeat == 0 && type >= 0)
                ++seat0Plays[type];
        });
        for (std::uint64_t m = 0; m < run.matches; ++m) {
            checker.BeginMatch();
            const SMatchResult result = driver.PlayMatch(MatchSeed(run.seed, m));
            checker.EndMatch(result);
            // Stops at the first violation; the two numbers in the message are the arguments of
            // MatchSeed, enough to play that match alone.
            ASSERT_TRUE(checker.Ok()) << "seed " << run.seed << " match " << m << ": " << checker.Violation();
        }
        // Seat 0 went through every kind of selection the play check knows.
        for (int type = 0; type < 8; ++type)
            EXPECT_GT(seat0Plays[type], 0u) << "seat 0 never played type " << type;
    }
}
