// Matchers, the five-card detectors and the pruning of their results.
#include "Cards.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>

using zarntest::Cards;
using zarntest::CardsToString;

namespace {
VecCard Sorted(const char *text)
{
    return zarntest::SortedCards(text);
}

// "type:value:cards" per group, one string for a whole detector result.
std::string Describe(const VecCardGroup &groups)
{
    // Groups are joined in the order the detector returned them, so an expected string fixes that
    // order too. An empty result stays the empty string, which the no-match rows compare with.
    std::string s;
    for (const CCardGroup &g : groups) {
        if (!s.empty())
            s += " | ";
        s += std::to_string(g.m_nType) + ":" + std::to_string(g.m_nValue) + ":" + CardsToString(g.m_vCards);
    }
    return s;
}

// Reads the loaded table rather than a literal, so the score test below keeps holding when the
// numbers in the table change.
double Score(int row, int col)
{
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}
} // namespace

TEST(Matchers, SameValueStraightAndStraightFlush)
{
    CTidiedCard t;
    struct Row
    {
        const char *what;
        VecCard result;
        const char *expected;
    };
    // Values are indexes that start at 3: 0 to 4 mean 3 4 5 6 7, and in the calls below 6 is a 9
    // and 10 is a K.
    const int row2[] = {0, 1, 2, 3, 4};
    // A same-value match is all or nothing: three 9s yield no cards when four are asked for.
    // MatchStraightFlush hands back the mixed straight when no suit is complete, so its caller has
    // to check the suits before treating a result as a straight flush.
    const Row rows[] = {
        {"three of four 9s: the lowest suits", t.MatchSameValueCard(6, 3, Sorted("9D 9C 9H 9S KD")), "9D 9C 9H"},
        {"four of three 9s", t.MatchSameValueCard(6, 4, Sorted("9D 9C 9H KD KS")), ""},
        {"fewer cards than asked", t.MatchSameValueCard(6, 2, Sorted("9D")), ""},
        {"pair after other values", t.MatchSameValueCard(10, 2, Sorted("3D 9C KD KS AH")), "KD KS"},
        {"no card of the value", t.MatchSameValueCard(0, 1, Sorted("9C KD")), ""},
        {"straight: first card of each value", t.MatchStraight(row2, 5, Sorted("3S 3D 4C 5H 6S 7S 7D")),
         "3D 4C 5H 6S 7D"},
        {"straight: a value missing", t.MatchStraight(row2, 5, Sorted("3S 4C 5H 7S 8D")), ""},
        {"straight flush: recoloured to the complete suit",
         t.MatchStraightFlush(row2, 5, Sorted("3D 3H 4D 4H 5H 6H 7D 7H")), "3H 4H 5H 6H 7H"},
        {"straight flush: lowest complete suit", t.MatchStraightFlush(row2, 5, Sorted("3C 4C 5C 6C 7C 3S 4S 5S 6S 7S")),
         "3C 4C 5C 6C 7C"},
        {"straight flush: no complete suit leaves the straight",
         t.MatchStraightFlush(row2, 5, Sorted("3D 4D 5H 6H 7H")), "3D 4D 5H 6H 7H"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(CardsToString(r.result), r.expected) << r.what;
}

TEST(Detectors, FindEveryGroupOfTheirType)
{
    CTidiedCard t;
    struct Row
    {
        const char *what;
        VecCardGroup groups;
        const char *expected;
    };
    // For straights and straight flushes the middle number is the row, from 0 for A2345 to 9 for
    // TJQKA, not a card value. 3H to 8H holds 34567 and 45678, so it gives 7:2 and 7:3. For a
    // flush it is the highest card, 11 for an A, and for an iron or gourd the value of the four or
    // three.
    const Row rows[] = {
        {"straight flushes: one per row", t.GetStraightFlushCard(Sorted("3H 4H 5H 6H 7H 8H 9D")),
         "7:2:3H 4H 5H 6H 7H | 7:3:4H 5H 6H 7H 8H"},
        {"straight flush A2345 held A first", t.GetStraightFlushCard(Sorted("AS 2S 3S 4S 5S")), "7:0:AS 2S 3S 4S 5S"},
        {"no straight flush in a mixed straight", t.GetStraightFlushCard(Sorted("3H 4H 5H 6H 7D")), ""},
        {"iron: kicker avoids 3D", t.GetIronCard(Sorted("9D 9C 9H 9S 3D 4C")), "6:6:9D 9C 9H 9S 4C"},
        {"iron: four alone is no iron", t.GetIronCard(Sorted("9D 9C 9H 9S")), ""},
        {"iron: 3D when it is the only loose card", t.GetIronCard(Sorted("9D 9C 9H 9S 3D")), "6:6:9D 9C 9H 9S 3D"},
        {"iron: first loose card before a change of value", t.GetIronCard(Sorted("9D 9C 9H 9S 4D 4C 5H")),
         "6:6:9D 9C 9H 9S 4C"},
        {"iron: 3D first, so the next loose card", t.GetIronCard(Sorted("9D 9C 9H 9S 3D 5C 5H")), "6:6:9D 9C 9H 9S 5C"},
        {"iron: rest tidies into a straight, first card of the rest",
         t.GetIronCard(Sorted("9D 9C 9H 9S 3D 4C 5H 6S 7D")), "6:6:9D 9C 9H 9S 3D"},
        {"irons: both fours by value; each rest is an iron itself, so its first card is the kicker",
         t.GetIronCard(Sorted("5D 5C 5H 5S 9D 9C 9H 9S KD")), "6:2:5D 5C 5H 5S 9D | 6:6:9D 9C 9H 9S 5D"},
        {"gourds: every three with every pair", t.GetGourdCard(Sorted("3D 3C 3H 5D 5C 9H 9S")),
         "5:0:3D 3C 3H 5D 5C | 5:0:3D 3C 3H 9H 9S"},
        {"gourds: two threes", t.GetGourdCard(Sorted("3D 3C 3H 5D 5C 5H")), "5:0:3D 3C 3H 5D 5C | 5:2:5D 5C 5H 3D 3C"},
        {"flush: nine hearts give one group, four lowest and highest",
         t.GetFlushFive(Sorted("3H 5H 6H 8H 9H TH JH KH AH 4D")), "4:11:3H 5H 6H 8H AH"},
        {"flush: lowest of two suits", t.GetFlushFive(Sorted("3S 5S 7S 9S JS 4C 6C 8C TC QC")), "4:9:4C 6C 8C TC QC"},
        {"flush: four of a suit", t.GetFlushFive(Sorted("3S 5S 7S 9S 4C")), ""},
        {"straights: one per row, A2345 held A first", t.GetStraightCard(Sorted("AD 2C 3D 4H 5S 6D")),
         "3:0:AD 2C 3D 4H 5S | 3:1:2C 3D 4H 5S 6D"},
        {"straight: a straight flush is also a straight", t.GetStraightCard(Sorted("3H 4H 5H 6H 7H")),
         "3:2:3H 4H 5H 6H 7H"},
        {"straight: JQKA2 is none", t.GetStraightCard(Sorted("JD QC KH AS 2D")), ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Describe(r.groups), r.expected) << r.what;
}

TEST(Detectors, GroupScoresComeFromTheirRows)
{
    CTidiedCard t;
    // The table row is the group type less 2, so type 7 reads row 5 and type 3 reads row 1; the
    // column is the group's value, here 3 for the straight 45678. Each hand holds one group of the
    // type asked for, so element 0 is the whole result.
    EXPECT_EQ(t.GetStraightFlushCard(Sorted("4H 5H 6H 7H 8H"))[0].m_dScore, Score(5, 3));
    EXPECT_EQ(t.GetIronCard(Sorted("9D 9C 9H 9S 3C"))[0].m_dScore, Score(4, 6));
    EXPECT_EQ(t.GetGourdCard(Sorted("9D 9C 9H 3C 3S"))[0].m_dScore, Score(3, 6));
    EXPECT_EQ(t.GetFlushFive(Sorted("3H 5H 6H 8H KH"))[0].m_dScore, Score(2, 10));
    EXPECT_EQ(t.GetStraightCard(Sorted("TD JC QH KS AD"))[0].m_dScore, Score(1, 9));
}

TEST(DetectorsDeathTest, ThreeFlushSuitsStop)
{
    CTidiedCard t;
    // Three suits of five need 15 cards, two more than a full hand of 13, so hands of that size
    // cannot reach this assertion.
    const VecCard fifteen = Sorted("3D 4D 5D 6D 8D 3C 4C 5C 6C 8C 3H 4H 5H 6H 8H");
    EXPECT_DEATH(t.GetFlushFive(fifteen), "VecCardGroup CTidiedCard::GetFlushFive\\(const VecCard &\\): "
                                          "Assertion \"typeMap\\.size\\(\\) < 3\" failed");
}

TEST(EliminateRedudance, KeepsTheFirstAndItsOverlaps)
{
    CTidiedCard t;
    // Every group gets the same type, score and key, so what stays and what goes can rest only on
    // cards and position. The vector behind the pointer dies when the lambda returns, so the group
    // has to carry the cards itself.
    auto g = [](const char *cards) {
        VecCard c = Cards(cards);
        return CCardGroup(CARDS_STRAIGHT, &c, 1.0, 0);
    };
    struct Row
    {
        VecCardGroup in;
        const char *expected;
    };
    // In the third row 8D to QD shares no card with the first group and goes, while the next two
    // stay for their 7D and 4C.
    const Row rows[] = {
        {{}, ""},
        {{g("3D 4C 5H 6S 7D")}, "3:0:3D 4C 5H 6S 7D"},
        {{g("3D 4C 5H 6S 7D"), g("8D 9C TH JS QD"), g("7D 8C 9H TS JD"), g("4C 5S 6D 7H 8S")},
         "3:0:3D 4C 5H 6S 7D | 3:0:7D 8C 9H TS JD | 3:0:4C 5S 6D 7H 8S"},
        {{g("3D 4C 5H 6S 7D"), g("8D 9C TH JS QD")}, "3:0:3D 4C 5H 6S 7D"},
    };
    for (const Row &r : rows) {
        // EliminateRedudance edits the vector it is given, and the rows are const.
        VecCardGroup groups = r.in;
        t.EliminateRedudance(groups);
        EXPECT_EQ(Describe(groups), r.expected);
    }
}
