// The match rules' quick forms against the plain ones they replace, on seeded random inputs (a
// failing seed is printed): the lazily seeded Mersenne Twister against std::mt19937 (also when
// it is prepared for a number of draws), the uniform draws and the shuffle against their plain
// forms on std::mt19937, the
// history's merge against append-and-sort, the deal against one HandCardIn per card, the
// seat's dragon test and card arrival against sorting the hand, its cards leaving against
// RemoveVectorItem, and the strategies' group sort against std::stable_sort.
#include "Cards.h"
#include "LazyMt19937.h"
#include "MatchRules.h"
#include "Npc.h"
#include "TidiedCardStrategy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

using zarntest::CardsToString;

namespace {
VecCard Sorted(VecCard v)
{
    std::sort(v.begin(), v.end(), SCardSort());
    return v;
}

// The plain forms: the range reduction in 64 bits, and the shuffle that erases each drawn card.
int PlainUniform(std::mt19937 &engine, int a, int b)
{
    if (b <= a)
        return a;
    const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
    const std::uint64_t range = std::uint64_t(1) << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t x;
    do {
        x = engine();
    } while (x >= limit);
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(x % span));
}

std::uint32_t EngineSeed(std::uint64_t seed)
{
    return static_cast<std::uint32_t>(seed ^ (seed >> 32));
}

VecCard Deck();

VecCard PlainShuffle(std::uint64_t seed)
{
    std::mt19937 engine(EngineSeed(seed));
    VecCard ordered = Deck();
    VecCard supply;
    while (!ordered.empty()) {
        const int r = PlainUniform(engine, 0, static_cast<int>(ordered.size()) - 1);
        supply.push_back(ordered[r]);
        ordered.erase(ordered.begin() + r);
    }
    return supply;
}

VecCard Deck()
{
    VecCard deck;
    for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v)
            deck.push_back(SCard(t, v));
    }
    return deck;
}
} // namespace

TEST(LazyMt19937, GivesTheSequenceOfStdMt19937)
{
    // Past the first round of 624 words twice, so that every later twist is covered.
    const std::uint32_t seeds[] = {0u, 1u, 5489u, 0xFFFFFFFFu, 0x9E3779B9u, 123456789u};
    for (std::uint32_t seed : seeds) {
        std::mt19937 expected(seed);
        CLazyMt19937 lazy(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(lazy(), expected()) << "seed " << seed << ", draw " << i;
    }
    std::mt19937 pick(2027);
    for (int k = 0; k < 200; ++k) {
        const std::uint32_t seed = static_cast<std::uint32_t>(pick());
        std::mt19937 expected(seed);
        CLazyMt19937 lazy(seed);
        for (int i = 0; i < 80; ++i)
            ASSERT_EQ(lazy(), expected()) << "seed " << seed << ", draw " << i;
    }
}

TEST(LazyMt19937, PreparingForDrawsKeepsTheSequence)
{
    std::mt19937 pick(99);
    for (int k = 0; k < 300; ++k) {
        const std::uint32_t seed = static_cast<std::uint32_t>(pick());
        std::mt19937 expected(seed);
        CLazyMt19937 lazy(seed);
        for (int i = 0; i < 1400;) {
            if (pick() % 3 == 0)
                lazy.Prepare(static_cast<int>(pick() % 700));
            const int run = 1 + static_cast<int>(pick() % 60);
            for (int j = 0; j < run; ++j, ++i)
                ASSERT_EQ(lazy(), expected()) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(MatchRandom, UniformDrawsAreThePlainReductionsOfTheSameSequence)
{
    const int kMin = std::numeric_limits<int>::min();
    const int kMax = std::numeric_limits<int>::max();
    const std::pair<int, int> ends[] = {{0, 51},
                                        {-2, 3},
                                        {5, 5},
                                        {5, 4},
                                        {kMin, kMax},
                                        {kMin, 0},
                                        {-1, kMax},
                                        {0, kMax},
                                        {kMin, kMin + 2},
                                        {kMax - 1, kMax},
                                        {-1000000000, 1500000000}};
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        std::mt19937 plain(EngineSeed(seed));
        CMatchRandom random(seed);
        std::mt19937 pick(static_cast<std::uint32_t>(seed) + 7);
        for (int i = 0; i < 200; ++i) {
            std::pair<int, int> r = ends[pick() % (sizeof ends / sizeof ends[0])];
            if (i % 2) // and ranges of any size
                r = std::minmax(static_cast<int>(pick()), static_cast<int>(pick()));
            ASSERT_EQ(random.Uniform(r.first, r.second), PlainUniform(plain, r.first, r.second))
                << "seed " << seed << ", draw " << i << ", range " << r.first << ".." << r.second;
        }
    }
}

TEST(Shuffle, IsThePlainShuffleOfTheSeed)
{
    for (std::uint64_t i = 0; i < 3000; ++i) {
        const std::uint64_t seed = MatchSeed(17, i);
        CMatchRandom random(seed);
        ASSERT_EQ(CardsToString(ShuffleDeck(random)), CardsToString(PlainShuffle(seed))) << "seed " << seed;
    }
}

TEST(History, MergingAPlayIsAppendingAndSorting)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 300; ++round) {
        VecCard deck = Deck();
        std::shuffle(deck.begin(), deck.end(), rng);
        VecCard history;
        VecCard expected;
        for (std::size_t at = 0; at < deck.size();) {
            const std::size_t n = std::min<std::size_t>(deck.size() - at, 1 + rng() % 5);
            const VecCard play(deck.begin() + static_cast<long>(at), deck.begin() + static_cast<long>(at + n));
            at += n;
            AppendToHistory(history, play);
            CopyVectorItem(expected, play);
            ASSERT_EQ(CardsToString(history), CardsToString(Sorted(expected))) << "round " << round;
        }
    }
}

TEST(Deal, SortingOncePerHandIsOneHandCardInPerCard)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 200; ++round) {
        VecCard supply = Deck();
        std::shuffle(supply.begin(), supply.end(), rng);
        CNpc a0(0), a1(1), a2(2), a3(3);
        CNpc b0(0), b1(1), b2(2), b3(3);
        CPlayer *dealt[4] = {&a0, &a1, &a2, &a3};
        CPlayer *byCard[4] = {&b0, &b1, &b2, &b3};
        // A hand may already hold cards, in any order.
        if (round % 2) {
            a2.m_vHandCard = b2.m_vHandCard = zarntest::Cards("KS 3D");
        }
        VecCard copy = supply;
        DealSupply(supply, dealt);
        EXPECT_TRUE(supply.empty());
        for (int t = 0; !copy.empty(); ++t) {
            byCard[t % 4]->HandCardIn(copy.back());
            copy.pop_back();
        }
        for (int p = 0; p < 4; ++p)
            ASSERT_EQ(CardsToString(dealt[p]->GetHandCard()), CardsToString(byCard[p]->GetHandCard()))
                << "round " << round << ", seat " << p;
    }
}

TEST(CPlayer, DragonTestAndCardArrivalMatchSortingTheHand)
{
    std::mt19937 rng(3);
    for (int round = 0; round < 3000; ++round) {
        VecCard deck = Deck();
        std::shuffle(deck.begin(), deck.end(), rng);
        // Few values make dragons rare; build one on every fourth round.
        VecCard hand(deck.begin(), deck.begin() + 13);
        if (round % 4 == 0) {
            for (int v = 0; v < 13; ++v)
                hand[v] = SCard(static_cast<int>(rng() % 4), v);
            std::shuffle(hand.begin(), hand.end(), rng);
            if (round % 8 == 0)
                hand[rng() % 13]._value = static_cast<int>(rng() % 13); // maybe a value twice
        }
        CPlayer seat(0);
        seat.m_vHandCard = hand;
        const VecCard sorted = Sorted(hand);
        bool dragon = true;
        for (int i = 0; i < 13; ++i)
            dragon = dragon && sorted[i]._value == i;
        ASSERT_EQ(seat.isHandDragon(), dragon) << "round " << round << ", hand " << CardsToString(hand);

        // Arrival into an unsorted hand sorts it; into a sorted one the card takes its place.
        CPlayer arriving(1);
        arriving.m_vHandCard =
            round % 2 ? VecCard(hand.begin(), hand.begin() + 6) : Sorted(VecCard(hand.begin(), hand.begin() + 6));
        VecCard expected(hand.begin(), hand.begin() + 7);
        arriving.HandCardIn(hand[6]);
        ASSERT_EQ(CardsToString(arriving.GetHandCard()), CardsToString(Sorted(expected))) << "round " << round;
    }
}

TEST(StableSortGroups, OrdersAsStdStableSort)
{
    // Few distinct scores, so that ties (kept in order) are common; up to 20 groups, past the
    // vector's inline room.
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        std::mt19937 rng(seed);
        const int n = static_cast<int>(rng() % 21);
        VecCardGroup groups;
        for (int i = 0; i < n; ++i) {
            const VecCard one(1, SCard(i % 4, i % 13));
            groups.push_back(CCardGroup(CARDS_SINGLE, &one, static_cast<double>(rng() % 5) - 1.5, i));
        }
        VecCardGroup expected = groups;
        std::stable_sort(expected.begin(), expected.end(), SCardGroupSort());
        zarn_strategy::StableSortGroups(groups);
        ASSERT_EQ(groups.size(), expected.size()) << "seed " << seed;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(groups[i].m_nValue, expected[i].m_nValue) << "seed " << seed << ", place " << i;
            ASSERT_EQ(groups[i].m_vCards, expected[i].m_vCards) << "seed " << seed << ", place " << i;
            ASSERT_EQ(groups[i].m_dScore, expected[i].m_dScore) << "seed " << seed << ", place " << i;
        }
    }
}

TEST(CPlayer, CardsLeaveTheHandAsRemoveVectorItemTakesThem)
{
    // Hands and plays from a small pool of cards, so that a card held twice, a card played twice,
    // a card not held and an invalid card all come up.
    const SCard pool[] = {
        SCard(0, 0),  SCard(1, 0), SCard(3, 5),  SCard(2, 12), SCard(0, 7), SCard(1, 7),
        SCard(3, 11), SCard(4, 1), SCard(0, 13), SCard(-1, 2), SCard(4, 6) /* its value * 4 + suit is that of TD */};
    const int kPool = sizeof pool / sizeof pool[0];
    for (std::uint32_t seed = 0; seed < 4000; ++seed) {
        std::mt19937 rng(seed);
        const bool plain = seed % 2 == 0; // valid distinct cards only, as in a match
        VecCard hand;
        VecCard cards;
        if (plain) {
            VecCard deck = Deck();
            std::shuffle(deck.begin(), deck.end(), rng);
            hand.assign(deck.begin(), deck.begin() + 1 + rng() % 13);
            const std::size_t k = rng() % 6;
            for (std::size_t i = 0; i < k; ++i)
                cards.push_back(rng() % 4 ? hand[rng() % hand.size()] : deck[20 + i]);
        } else {
            for (std::size_t i = 0, n = rng() % 9; i < n; ++i)
                hand.push_back(pool[rng() % kPool]);
            for (std::size_t i = 0, k = rng() % 5; i < k; ++i)
                cards.push_back(pool[rng() % kPool]);
        }
        CPlayer seat(0);
        seat.m_vHandCard = hand;
        seat.HandCardOut(cards);
        VecCard expected = hand;
        RemoveVectorItem(expected, cards, SCardEqual());
        ASSERT_EQ(CardsToString(seat.GetHandCard()), CardsToString(expected))
            << "seed " << seed << ": " << CardsToString(cards) << " out of " << CardsToString(hand);
        ASSERT_EQ(seat.GetHandCard(), expected) << "seed " << seed;
    }
}
