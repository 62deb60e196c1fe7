// Classification, comparison under both flush settings, and the unseen-cards test.
#include "Cards.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

using zarntest::Cards;

namespace {
// The rules with the flush comparison by suit on or off.
CTidiedCard RulesWithFlushBySuit(bool bySuit)
{
    // The options keep their defaults except for the flush flag, so the two rule sets a test
    // compares differ in nothing else.
    SRuleOptions options;
    options.bFlushBySuit = bySuit;
    return CTidiedCard(options);
}
} // namespace

// The sets are judged in the order they are held. 9D 9C 9H 5D 5S is a gourd, yet the same five
// cards as 5D 5S 9D 9C 9H are expected to read as an iron, so a five-card set has to be arranged
// before its type is asked for.
TEST(GetCardsType, ArrangedSets)
{
    struct Row
    {
        const char *cards;
        int type;
        const char *why;
    };
    // JD QD KD AD 2D pins the end of the rows: if a row could run on past the ace, one suit would
    // make it a straight flush, not a flush. The ace counts low only in A2345.
    const Row rows[] = {
        {"9D", CARDS_SINGLE, "one card"},
        {"9D 9C", CARDS_PAIR, "two cards"},
        {"9D 9C 9H", CARDS_THREE, "three cards"},
        {"9D 9C 9H 5D 5S", CARDS_GOURD, "three then pair"},
        {"7D 7C 7H 7S KD", CARDS_IRON, "four then single"},
        {"5D 5S 9D 9C 9H", CARDS_IRON, "a gourd sorted ascending reads as an iron"},
        {"3D 4C 5H 6S 7D", CARDS_STRAIGHT, "mixed suits"},
        {"AH 2C 3D 4D 5S", CARDS_STRAIGHT, "A2345 held A first"},
        {"AD 2D 3D 4D 5D", CARDS_STRAIGHT_FLUSH, "A2345 of one suit"},
        {"9H TH JH QH KH", CARDS_STRAIGHT_FLUSH, "one suit, straight row"},
        {"3D 4D 5D 6D 8D", CARDS_FLUSH, "one suit, no row"},
        {"JD QD KD AD 2D", CARDS_FLUSH, "JQKA2 is no straight"},
        {"3H 5H 7H 9H JH", CARDS_FLUSH, "one suit, gaps"},
    };
    CTidiedCard tidy;
    for (const Row &r : rows)
        EXPECT_EQ(tidy.GetCardsType(Cards(r.cards)), r.type) << r.cards << ": " << r.why;
}

TEST(GetCardsTypeDeathTest, FourCardsStop)
{
    CTidiedCard tidy;
    const VecCard four = Cards("9D 9C 9H 9S");
    // The pattern is matched against what the dying child process prints. It holds the source path
    // and the whole signature, so moving the function or changing its parameter breaks this test,
    // while the line number is left open.
    EXPECT_DEATH(tidy.GetCardsType(four), "jni/Classes/TidiedCard\\.cpp:[0-9]+: int CTidiedCard::GetCardsType\\(const "
                                          "VecCard &\\): Assertion \"false\" failed\\.");
}

// Each row is checked under both flush settings, so a pair of flushes whose winner depends on the
// setting belongs in FlushesBySetting instead.
TEST(IsTypeCardsGreatAnother, AnyFlushSetting)
{
    struct Row
    {
        const char *a, *b;
        // False says only that a does not beat b, not that b beats a: 2D 2C 2H and 3D 4C 5H 6S 7D
        // are false both ways round.
        bool aWins;
        const char *why;
    };
    // With equal straights the top card is the highest of the row, not the highest card held. AS
    // 2S 3S 4C 5D loses to AD 2D 3D 4D 5H because 5D is below 5H; were the ace the top card, the
    // spade would win. Among fives of different types the order is straight, flush, gourd, iron,
    // straight flush.
    const Row rows[] = {
        {"2S", "2H", true, "single: suit decides within a value"},
        {"3S", "4D", false, "single: value first"},
        {"9H", "9H", false, "equal singles never win"},
        {"9H 9S", "9D 9C", true, "pair holding the spade"},
        {"9D 9C", "9H 9S", false, "pair without the spade"},
        {"9D 9S", "9C 9H", true, "spade pair with wider suit gap"},
        {"9C 9H", "9D 9S", false, "narrower gap loses"},
        {"9D 9C", "9D 9C", true, "identical pairs: the pair rule declares a win"},
        {"TD TC", "9H 9S", true, "pair: value first"},
        {"5D 5C 5H", "4H 4S 4C", true, "three by value"},
        {"4H 4S 4C", "5D 5C 5H", false, "three by value"},
        {"9D 9C 9H 3D 3C", "8D 8C 8H AS AD", true, "gourd by the three, not the pair"},
        {"3D 3C 3H 3S 2S", "4D 4C 4H 4S 5D", false, "iron by the four"},
        {"AH 2D 3C 4S 5D", "2C 3D 4H 5S 6D", false, "A2345 is row 0, below 23456"},
        {"2C 3D 4H 5S 6D", "3D 4C 5H 6S 7D", false, "23456 below 34567"},
        {"TD JC QH KS AD", "9S TS JC QH KD", true, "10JQKA is the highest straight"},
        {"AS 2S 3S 4C 5D", "AD 2D 3D 4D 5H", false, "equal rows: suit of the top card"},
        {"AD 2D 3D 4D 5H", "AS 2S 3S 4C 5D", true, "equal rows: suit of the top card"},
        {"TS JS QS KS AS", "9H TH JH QH KH", true, "straight flush by row"},
        {"3H 5H 7H 9H JH", "TD JC QH KS AD", true, "any flush beats any straight"},
        {"TD JC QH KS AD", "3H 5H 7H 9H JH", false, "a straight never beats a flush"},
        {"3D 3C 3H 4S 4D", "8S 9S JS KS AS", true, "any gourd beats any flush"},
        {"2D 2C 2H 2S 3C", "3D 3C 3H 4S 4D", true, "iron beats gourd"},
        {"3D 4D 5D 6D 7D", "2D 2C 2H 2S 3C", true, "straight flush beats iron"},
        {"2D 2C 2H 2S 3C", "3D 4D 5D 6D 7D", false, "iron loses to straight flush"},
        {"4D 4C", "3D", false, "sizes differ: pair vs single"},
        {"3D", "4D 4C", false, "sizes differ: single vs pair"},
        {"2D 2C 2H", "3D 4C 5H 6S 7D", false, "a three never beats a straight"},
        {"3D 4C 5H 6S 7D", "2D 2C 2H", false, "nor the reverse"},
    };
    for (bool bySuit : {true, false}) {
        const CTidiedCard tidy = RulesWithFlushBySuit(bySuit);
        for (const Row &r : rows)
            EXPECT_EQ(tidy.IsTypeCardsGreatAnother(Cards(r.a), Cards(r.b)), r.aWins)
                << r.a << " vs " << r.b << " (flush by suit " << bySuit << "): " << r.why;
    }
}

// By suit, the suit decides first and values count only within one suit. By value, the cards are
// compared from the top down and the suit counts only when all five values are equal. Either way a
// flush does not beat an identical one.
TEST(IsTypeCardsGreatAnother, FlushesBySetting)
{
    struct Row
    {
        const char *a, *b;
        bool winsBySuit, winsByValue;
        const char *why;
    };
    // The two answers part only where suit and values point to different winners. In 3H 5H 7H 9H
    // KH against 4S 5S 6S 8S KS the kings tie and 9 beats 8, so hearts win by value, but spades
    // win by suit.
    const Row rows[] = {
        {"3D 5D 7D 9D AD", "3C 4C 6C 8C TC", false, true, "A-topped diamonds against 10-topped clubs"},
        {"3C 4C 6C 8C TC", "3D 5D 7D 9D AD", true, false, "the reverse"},
        {"3D 5D 7D 9D AD", "3C 5C 7C 9C AC", false, false, "same values: top suit decides either way"},
        {"3C 5C 7C 9C AC", "3D 5D 7D 9D AD", true, true, "same values, higher top suit"},
        {"3S 5S 7S 9S JS", "4S 6S 8S TS QS", false, false, "same suit: values from the top"},
        {"4S 6S 8S TS QS", "3S 5S 7S 9S JS", true, true, "same suit: values from the top"},
        {"3H 5H 7H 9H KH", "4S 5S 6S 8S KS", false, true, "equal tops: second card decides by value"},
        {"3H 5H 7H 9H KH", "3H 5H 7H 9H KH", false, false, "identical flushes never win"},
    };
    for (const Row &r : rows) {
        {
            const CTidiedCard tidy = RulesWithFlushBySuit(true);
            EXPECT_EQ(tidy.IsTypeCardsGreatAnother(Cards(r.a), Cards(r.b)), r.winsBySuit)
                << r.a << " vs " << r.b << " by suit: " << r.why;
        }
        {
            const CTidiedCard tidy = RulesWithFlushBySuit(false);
            EXPECT_EQ(tidy.IsTypeCardsGreatAnother(Cards(r.a), Cards(r.b)), r.winsByValue)
                << r.a << " vs " << r.b << " by value: " << r.why;
        }
    }
}

// A set is the biggest when no set of the same size that beats it can be made from the cards
// outside the known ones. The set itself need not be among the known cards, as 2S with nothing
// known shows.
TEST(IsBiggestCard, UnseenCards)
{
    struct Row
    {
        const char *known, *cards;
        bool biggest;
        const char *why;
    };
    // With every card from 10 to 2 known, only 9D 9S is left to beat 9C 9H. For the three kings,
    // 2H and 2S are too few for a three, so the aces decide: four unseen make one, two do not. A
    // straight gives false because it is not judged, not because something beats it.
    const Row rows[] = {
        {"", "2S", true, "nothing beats the 2 of spades"},
        {"", "2H", false, "2S is unseen"},
        {"2S", "2H", true, "2S is known"},
        {"2D 2C 2H 2S AS AH", "AS AH", true, "the other aces pair below the spade pair"},
        {"2D 2C 2H AS AH", "AS AH", true, "a lone unseen 2 is no pair"},
        {"2D 2C AS AH", "AS AH", false, "2H 2S could be held"},
        {"9C 9H TD TC TH TS JD JC JH JS QD QC QH QS KD KC KH KS AD AC AH AS 2D 2C 2H 2S", "9C 9H", false,
         "9D 9S beats 9C 9H"},
        {"KD KC KH 2D 2C", "KD KC KH", false, "three aces unseen"},
        {"KD KC KH 2D 2C AD AC", "KD KC KH", true, "no three above the kings unseen"},
        {"", "3D 4C 5H 6S 7D", false, "only singles, pairs and threes are judged"},
    };
    CTidiedCard tidy;
    for (const Row &r : rows)
        EXPECT_EQ(tidy.isBiggestCard_SingleOrPairOrThree(Cards(r.known), Cards(r.cards)), r.biggest)
            << r.cards << " knowing [" << r.known << "]: " << r.why;
}

// A card is shared only if value and suit both match: 3D 9H and 3C 9S have the same values but no
// card in common. An empty set shares nothing.
TEST(HasSameCard, BothFieldsCount)
{
    CTidiedCard tidy;
    EXPECT_TRUE(tidy.HasSameCard(Cards("3D 9H"), Cards("5C 9H")));
    EXPECT_FALSE(tidy.HasSameCard(Cards("3D 9H"), Cards("3C 9S")));
    EXPECT_FALSE(tidy.HasSameCard(Cards(""), Cards("3C")));
}
