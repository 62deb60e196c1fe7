// The group search, hand tidying and the splitting of groups of 2s.
#include "Cards.h"
#include "TidiedCard.h"

#include <gtest/gtest.h>

#include <algorithm>

using zarntest::Cards;
using zarntest::CardsToString;

namespace {
// Sorting gives the search its card order, so the hands in the tables may be written in any order.
VecCard Sorted(const char *text)
{
    return zarntest::SortedCards(text);
}
std::string Describe(const VecCardGroup &groups)
{
    return zarntest::GroupsToString(groups);
}

// The tests below read row 0, where the column is a card value: 0 for a 3 up to 12 for a 2.
double Score(int row, int col)
{
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

// The group's value is that of the first card written, so the order of the text matters: "2S 3D 4H
// 5S 6D" gets 12, the value of its 2. Empty text gives 0 without reading c[0].
CCardGroup Group(int type, const char *cards, double score = 1.0)
{
    VecCard c = Cards(cards);
    return CCardGroup(type, &c, score, c.empty() ? 0 : c[0]._value);
}
} // namespace

// The expected groups are compared in exact order. The number before each colon is the hand type:
// 0 single, 1 pair, 2 three, 3 straight, 5 gourd and 6 iron.
TEST(TidyHandCard, Splits)
{
    struct Row
    {
        const char *hand;
        const char *groups;
        const char *why;
    };
    const Row rows[] = {
        {"3D 4C 5H 6S 7D 7S 9C", "3:3D 4C 5H 6S 7S | 0:7D | 0:9C", "the straight's top card takes the higher suit"},
        {"5D 6C 7H 8S 9D TC", "3:5D 6C 7H 8S 9D | 0:TC",
         "overlapping straights: 5-9 leaves a better average than the higher 6-10"},
        {"9D 9C 9H 9S 3D 4C", "6:9D 9C 9H 9S 4C | 0:3D", "the iron's kicker is 4C, not 3D"},
        {"9D 9C 9H 9S", "2:9D 9C 9H | 0:9S", "four alone: a three and a single"},
        {"9D 9C 9H 9S 4D 4C 5H", "6:9D 9C 9H 9S 4D | 0:4C | 0:5H", "the kicker takes the lowest suit of its value"},
        {"9D 9C 9H 9S 3D 3C 5H", "6:9D 9C 9H 9S 3D | 0:3C | 0:5H",
         "the kicker rule picks 3C, the suit swap then hands the iron 3D"},
        {"3D 3C 3H 5D 5C 6D 6C", "5:3D 3C 3H 5D 5C | 1:6D 6C", "a tie between two gourds: the leaf created first wins"},
        {"", "", "an empty hand tidies into no groups"},
        {"7H", "0:7H", "one card"},
        {"4D 4C 4H 8S 8D 8C JH", "5:4D 4C 4H 8D 8C | 0:8S | 0:JH",
         "another tie: the gourd created first (of the 4s) wins"},
    };
    // One object serves all rows, so each row also needs TidyHandCard to drop the groups of the
    // row before.
    CTidiedCard tidy;
    for (const Row &r : rows) {
        tidy.TidyHandCard(Sorted(r.hand));
        EXPECT_EQ(Describe(tidy.m_vGroups), r.groups) << r.hand << ": " << r.why;
    }
}

TEST(TidyHandCard, GroupsOf2sAreSplitAtTheEnd)
{
    CTidiedCard tidy;
    // The search finds one gourd and five loose cards, six groups in all, which is enough for the
    // final split to break the gourd.
    tidy.TidyHandCard(Sorted("2D 2C 2H 8D 8C 3S 5H 7C TD QH"));
    EXPECT_EQ(Describe(tidy.m_vGroups), "0:3S | 0:5H | 0:7C | 0:TD | 0:QH | 1:2D 2C | 0:2H | 1:8D 8C");

    // The search itself keeps the five-card group; only the final split breaks it.
    VecCardGroup groups;
    VecCard loose;
    tidy.TidyCard(Sorted("2D 2C 2H 8D 8C 3S 5H 7C TD QH"), groups, loose);
    EXPECT_EQ(Describe(groups), "5:2D 2C 2H 8D 8C");
    EXPECT_EQ(CardsToString(loose), "3S 5H 7C TD QH");
}

TEST(TidyCard, ChosenGroupsComeDeepestFirst)
{
    CTidiedCard tidy;
    VecCardGroup groups;
    VecCard loose;
    tidy.TidyCard(Sorted("9D 9C 9H 9S 3D 4C 5H 6S 7D 8C JH QH KH"), groups, loose);
    // The iron is chosen at the root, the straight below it: the straight comes first.
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].m_nType, CARDS_STRAIGHT);
    EXPECT_EQ(groups[1].m_nType, CARDS_IRON);
    EXPECT_EQ(groups[1].m_vCards.size(), 5u);
    EXPECT_EQ(groups.size() * 5 + loose.size(), 13u);
}

TEST(TidyCard, AllZeroScoresChooseNothing)
{
    // The score table is static data shared with the other tests, so it is put back at the end. It
    // is handled as a flat run of 78 doubles, which has to equal SCORE_ROWS times SCORE_COLS.
    double saved[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS];
    std::copy(&CTidiedCard::CARD_TYPE_SCORE[0][0], &CTidiedCard::CARD_TYPE_SCORE[0][0] + 78, &saved[0][0]);
    std::fill(&CTidiedCard::CARD_TYPE_SCORE[0][0], &CTidiedCard::CARD_TYPE_SCORE[0][0] + 78, 0.0);

    CTidiedCard tidy;
    VecCardGroup groups;
    VecCard loose;
    tidy.TidyCard(Sorted("3D 4C 5H 6S 7D 9C"), groups, loose);
    // A failing ASSERT here would return before the table is restored. The hand holds the straight
    // 3 to 7, yet loose stays empty too: the six cards appear in neither result.
    EXPECT_TRUE(groups.empty());
    EXPECT_TRUE(loose.empty());

    std::copy(&saved[0][0], &saved[0][0] + 78, &CTidiedCard::CARD_TYPE_SCORE[0][0]);
}

TEST(SortSingles, ByValueKeepingSuitOrder)
{
    CTidiedCard tidy;
    // 9S is written before 9D and 3H before 3C, against the order of the suits. Both keep their
    // places, so equal values must not be reordered.
    VecCard v = Cards("9S 3H 9D 3C 2D");
    tidy.SortSingles(v);
    EXPECT_EQ(CardsToString(v), "3H 3C 9S 9D 2D");
}

// The split group is removed and its parts go to the end of the list, after the fillers. Unforced,
// a gourd is whole at five groups and split at seven, and an iron is whole at seven and split at
// eight.
TEST(AI_SplitZarn, SplitsTheFirstQualifyingGroupOf2s)
{
    const CCardGroup gourd2 = Group(CARDS_GOURD, "2D 2C 2S 8H 8S", 18);
    const CCardGroup iron2 = Group(CARDS_IRON, "2D 2C 2H 2S 5D", 22);
    const CCardGroup straight2 = Group(CARDS_STRAIGHT, "2S 3D 4H 5S 6D", 6.5);
    const char *const fillers[] = {"3C", "4C", "5C", "6C", "7C", "9C", "TC", "JC", "QC", "KC"};
    struct Row
    {
        VecCardGroup head; // followed by single fillers up to count groups
        int count;
        bool force;
        const char *expected; // "F" stands for the fillers
        const char *why;
    };
    const Row rows[] = {
        {{gourd2}, 5, false, "5:2D 2C 2S 8H 8S | F", "five groups: nothing"},
        {{gourd2}, 7, false, "F | 1:2D 2C | 0:2S | 1:8H 8S", "pair of 2s, the highest 2, the other pair"},
        {{gourd2}, 5, true, "F | 1:2D 2C | 0:2S | 1:8H 8S", "forced"},
        {{gourd2}, 10, false, "F | 1:8H 8S | 0:2D | 0:2C | 0:2S", "many groups: the pair and three single 2s"},
        {{gourd2}, 10, true, "F | 1:2D 2C | 0:2S | 1:8H 8S", "forced with many groups"},
        {{iron2}, 6, false, "6:2D 2C 2H 2S 5D | F", "an iron of 2s with six groups stays"},
        {{iron2}, 7, false, "6:2D 2C 2H 2S 5D | F", "and with seven"},
        {{iron2}, 8, false, "F | 1:2D 2C | 1:2H 2S | 0:5D", "eight groups: two pairs and the kicker"},
        {{iron2}, 6, true, "F | 1:2D 2C | 1:2H 2S | 0:5D", "forced"},
        {{straight2, iron2},
         8,
         false,
         "3:2S 3D 4H 5S 6D | F | 1:2D 2C | 1:2H 2S | 0:5D",
         "a straight led by a 2 is passed over"},
        {{gourd2, iron2}, 8, false, "6:2D 2C 2H 2S 5D | F | 1:2D 2C | 0:2S | 1:8H 8S", "only the first is split"},
    };
    for (const Row &r : rows) {
        CTidiedCard tidy;
        tidy.m_vGroups = r.head;
        std::string fill;
        // The count includes the head groups: a lone gourd with count 5 gets four fillers, 3C to
        // 6C.
        for (int i = 0; static_cast<int>(tidy.m_vGroups.size()) < r.count; ++i) {
            tidy.m_vGroups.push_back(Group(CARDS_SINGLE, fillers[i]));
            fill += std::string(fill.empty() ? "" : " | ") + "0:" + fillers[i];
        }
        std::string expected = r.expected;
        // No card or type is written with an F, so find stops at the placeholder. A row without
        // one would make replace throw.
        expected.replace(expected.find('F'), 1, fill);
        tidy.AI_SplitZarn(r.force);
        EXPECT_EQ(Describe(tidy.m_vGroups), expected) << r.why;
    }
}

TEST(AI_SplitZarn, ScoresOfTheParts)
{
    CTidiedCard tidy;
    tidy.m_vGroups = {Group(CARDS_IRON, "2D 2C 2H 2S 5D", 22)};
    tidy.AI_SplitZarn(true);
    ASSERT_EQ(tidy.m_vGroups.size(), 3u);
    // Each pair out of an iron scores twice the table entry for a 2, while the pair of 2s out of a
    // gourd, further down, scores it once.
    EXPECT_EQ(tidy.m_vGroups[0].m_dScore, 2 * Score(0, 12));
    EXPECT_EQ(tidy.m_vGroups[1].m_dScore, 2 * Score(0, 12));
    EXPECT_EQ(tidy.m_vGroups[2].m_dScore, Score(0, 2));
    EXPECT_EQ(tidy.m_vGroups[2].m_nValue, 2);

    tidy.m_vGroups = {Group(CARDS_GOURD, "2D 2C 2S 8H 8S", 18)};
    tidy.AI_SplitZarn(true);
    ASSERT_EQ(tidy.m_vGroups.size(), 3u);
    EXPECT_EQ(tidy.m_vGroups[0].m_dScore, Score(0, 12));
    EXPECT_EQ(tidy.m_vGroups[1].m_dScore, Score(0, 12));
    EXPECT_EQ(tidy.m_vGroups[2].m_dScore, Score(0, 5));
    EXPECT_EQ(tidy.m_vGroups[2].m_nValue, 5);
}
