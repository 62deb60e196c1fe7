// Cards, their order, the functors, the vector utilities and RANDOM; the test card parser.
#include "Cards.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using zarntest::Card;
using zarntest::Cards;
using zarntest::CardsToString;

namespace {
// Pushes the 52 cards suit by suit, so the result is not in card order: 4D follows 3D here, while
// the sorted deck has 3C there.
VecCard FullDeck()
{
    VecCard deck;
    for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v)
            deck.push_back(SCard(t, v));
    }
    return deck;
}
} // namespace

TEST(CardOrder, SortedDeckRunsFromDiamond3ToSpade2)
{
    VecCard deck = FullDeck();
    // Reversed, the deck starts 2S AS KS, so the sort has real work to do.
    std::reverse(deck.begin(), deck.end());
    std::sort(deck.begin(), deck.end(), SCardSort());
    ASSERT_EQ(deck.size(), 52u);
    EXPECT_EQ(deck.front(), SCard(0, 0));
    EXPECT_EQ(deck.front(), Card("3D"));
    EXPECT_EQ(deck.back(), Card("2S"));
    EXPECT_EQ(CardsToString(VecCard(deck.begin(), deck.begin() + 5)), "3D 3C 3H 3S 4D");
    // Strict order between neighbours also proves that no card occurs twice.
    for (std::size_t i = 1; i < deck.size(); ++i) {
        EXPECT_TRUE(deck[i - 1] < deck[i]);
        EXPECT_TRUE(deck[i] > deck[i - 1]);
        EXPECT_FALSE(deck[i] < deck[i - 1]);
    }
}

TEST(CardOrder, OperatorsAndFunctors)
{
    // The first three flags describe the full order of value, then suit; valueLess ignores the
    // suit, so 3D against 3C is less but not valueLess.
    struct Row
    {
        const char *a, *b;
        bool less, greater, equal, valueLess;
    };
    const Row rows[] = {
        {"3D", "3D", false, false, true, false}, {"3D", "3C", true, false, false, false}, // same value: suit decides
        {"3S", "4D", true, false, false, true},                                           // value beats suit
        {"2D", "AS", false, true, false, false},                                          // 2 is the highest value
        {"KH", "KC", false, true, false, false},
    };
    for (const Row &r : rows) {
        const SCard a = Card(r.a), b = Card(r.b);
        SCOPED_TRACE(std::string(r.a) + " vs " + r.b);
        EXPECT_EQ(a < b, r.less);
        EXPECT_EQ(SCardSort()(a, b), r.less);
        EXPECT_EQ(a > b, r.greater);
        EXPECT_EQ(a == b, r.equal);
        EXPECT_EQ(a != b, !r.equal);
        EXPECT_EQ(SCardEqual()(a, b), r.equal);
        EXPECT_EQ(SCardSortOnlyValue()(a, b), r.valueLess);
    }
    EXPECT_EQ(SCard(0, 0)._type * CARD_VALUE_COUNT + SCard(0, 0)._value, 0);
}

TEST(VectorUtilities, RemoveIsInCopy)
{
    VecCard v = Cards("3D 5H 3D 7S");
    RemoveVectorItem(v, Cards("3D 9C 7S"), SCardEqual());
    EXPECT_EQ(CardsToString(v), "5H 3D"); // one removal per listed item; absent items skipped

    // Only one 3D is left by now, so the second 3D in the list finds nothing and 5H must survive.
    RemoveVectorItem(v, Cards("3D 3D"), SCardEqual());
    EXPECT_EQ(CardsToString(v), "5H");

    EXPECT_TRUE(IsItemInVector(v, Card("5H"), SCardEqual()));
    EXPECT_FALSE(IsItemInVector(v, Card("5D"), SCardEqual()));
    EXPECT_FALSE(IsItemInVector(VecCard(), Card("5D"), SCardEqual()));

    // The new cards go to the end in the order listed, without any sorting.
    CopyVectorItem(v, Cards("2S 3D"));
    EXPECT_EQ(CardsToString(v), "5H 2S 3D");
}

TEST(Random, StaysInRangeAndCoversIt)
{
    srand(7);
    bool seen[5] = {};
    // With five possible results, 2000 draws leave practically no chance of missing one.
    for (int i = 0; i < 2000; ++i) {
        const int r = RANDOM(3, 7);
        ASSERT_GE(r, 3);
        ASSERT_LE(r, 7);
        // Maps 3..7 to 0..4. The two ASSERTs above must come first, as they stop the test before a
        // stray result could index outside the array.
        seen[r - 3] = true;
    }
    EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
    EXPECT_EQ(RANDOM(4, 4), 4);
    EXPECT_EQ(RANDOM(5, 4), 5); // empty range: no division by zero
}

TEST(CardParser, ParsesAndPrints)
{
    // Either letter case is read, and ten may be written 10 or T; printing always gives capitals
    // and T.
    EXPECT_EQ(CardsToString(Cards("3d 10H TH jc QS KD AS 2c")), "3D TH TH JC QS KD AS 2C");
    // Suits count D, C, H, S from 0, so hearts are 2; values count from the 3, so the ten is 10 -
    // 3 = 7.
    EXPECT_EQ(Card("10H"), SCard(2, 7));
    EXPECT_EQ(Cards("").size(), 0u);

    // In turn: no such value, no such suit, suit before value, one character too many, a missing
    // suit, and a comma where a space belongs.
    const char *bad[] = {"1D", "3X", "D3", "33D", "10", "3D,9"};
    for (const char *text : bad) {
        VecCard out;
        std::string err;
        EXPECT_FALSE(zarntest::ParseCards(text, out, &err)) << text;
        EXPECT_FALSE(err.empty()) << text;
    }
    // Suit 7 and value 40 are both out of range, and printing must still return text.
    EXPECT_EQ(zarntest::CardToString(SCard(7, 40)), "??");
}
