// Follow strategy: the weakest and strongest group that beats, the rule for spending 2s,
// FollowZarn's recount and regrouping, and the two searches over the raw hand.
#include "AiTest.h"

#include <gtest/gtest.h>

using namespace aitest;

// Runs the weakest and the strongest search on the same groups. Against 8D, the 5D is too low and
// 2S is passed over although it beats, which leaves 9C as the minimum and KH as the maximum. A
// group whose first card is a 2 is passed over whatever its type, even the straight 2D 3C 4H 5S
// 6D. In the iron case the straight from 3 loses to the one from 4, so the iron is the answer to
// both searches.
TEST(FollowMinMax, WeakestOrStrongestGroupNotLedByA2)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        const char *play;
        const char *min;
        const char *max;
    } cases[] = {
        {"singles against an 8", {"KH", "2S", "5D", "9C"}, "8D", "9C", "KH"},
        {"only a 2 beats: neither takes it", {"5D", "9C", "KH", "2S"}, "AS", "", ""},
        {"pairs against 4s", {"QD QC", "7D 7C", "5H"}, "4D 4C", "7D 7C", "QD QC"},
        {"a pair of 2s is skipped", {"2D 2C", "3H"}, "5D 5C", "", ""},
        {"an iron is a candidate like any group",
         {"9D 9C 9H 9S 3C", "3D 4H 5S 6D 7C"},
         "4D 5C 6H 7S 8D",
         "9D 9C 9H 9S 3C",
         "9D 9C 9H 9S 3C"},
        {"a straight held 2 first is skipped", {"2D 3C 4H 5S 6D"}, "AC 2H 3D 4D 5C", "", ""},
        {"sizes must match", {"9D 9C 9H", "KD KC"}, "8D", "", ""},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.FollowMinTypeCard_NotZarn_NotIron_NotStraightFlush(Cards(c.play))), c.min) << c.why;
        // The groups are loaded again so that the second search does not depend on what the first
        // did to the list.
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.FollowMaxTypeCard_NotZarn_NotIron_NotStraightFlush(Cards(c.play))), c.max) << c.why;
    }
}

// Here a 2 competes like any other card, so 2S answers 8D. In the gourd case both gourds beat the
// 3s and the kings win as the strongest. Their 9D 9C is then exchanged for 4D 4C, taken out of the
// other gourd: the three decides a gourd's rank, so the cheaper pair costs no strength and the 9s
// stay in hand.
TEST(FollowHighestGroup, StrongestThatBeats2sIncludedWithTheSwap)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        const char *play;
        const char *expected;
    } cases[] = {
        {"the 2 is not held back", {"5D", "9C", "2S"}, "8D", "2S"},
        {"the strongest gourd, with the lowest pair swapped in",
         {"KD KC KH 9D 9C", "5D 5C 5H 4D 4C"},
         "3D 3C 3H 6D 6C",
         "KD KC KH 4D 4C"},
        {"nothing beats", {"5D", "9C"}, "2S", ""},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.AI_Follow_HightestWeightCards(Cards(c.play))), c.expected) << c.why;
    }
}

// Covers the choice by level and the decision to spend 2s. The two cases with three 9s differ only
// in holding kings or queens beside them, and that alone turns the answer to 9C from 2D into a
// pass. In the last case the tens are the weakest gourd that beats the 8s, and they go out with 4D
// 4C from the kings' gourd instead of their own 9s.
TEST(Follow, EveryBranch)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        const char *play;
        // Level 1 answers with the weakest group that beats and level 2 with the strongest; at
        // level 3 the expected answer comes from the 2s.
        int level;
        const char *expected;
    } cases[] = {
        {"level 1: the weakest single that beats", {"5D", "9C", "KH", "2S"}, "8D", 1, "9C"},
        {"level 2: the strongest single that beats", {"5D", "9C", "KH", "2S"}, "8D", 2, "KH"},
        {"other levels rely on the 2s alone", {"2S", "5D"}, "9C", 3, "2S"},
        {"one other group: the 2 goes", {"2D", "5C"}, "9C", 1, "2D"},
        {"a loose weak hand keeps its 2", {"2D", "5C", "6D 6C", "7H"}, "9C", 1, ""},
        {"three strong groups averaging 9 spend the 2", {"2D", "9D 9H 9S", "KD KC KH", "4C"}, "9C", 1, "2D"},
        {"three groups averaging 8 keep the 2", {"2D", "9D 9H 9S", "QD QC QH", "4C"}, "9C", 1, ""},
        {"two 2s answer a pair", {"2D 2C", "5H", "7D 7C"}, "9D 9C", 1, "2D 2C"},
        {"three 2s answer a three", {"2D 2C 2H", "5S"}, "9D 9C 9H", 1, "2D 2C 2H"},
        {"one 2 cannot answer a pair", {"2D", "5S"}, "9D 9C", 1, ""},
        {"2s never answer a five-card play", {"2D", "5C"}, "3D 4H 5S 6D 7C", 1, ""},
        {"the chosen gourd takes the lowest pair",
         {"TD TC TH 9D 9C", "KD KC KH 4D 4C"},
         "8D 8C 8H 3D 3C",
         1,
         "TD TC TH 4D 4C"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.AI_Follow(Cards(c.play), c.level)), c.expected) << c.why;
    }
}

// When no loose 2s are held, AI_Follow may break up a five-card group that contains them. Against
// 9D 9C the gourd 2D 2C 2H 8D 8C gives 2D 2C, and its other cards return as the pair 8D 8C and the
// single 2H, behind the untouched 5S.
TEST(Follow, SplitsALockedGroupOf2sWhenNeeded)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        const char *play;
        const char *expected;
        const char *groupsAfter;
    } cases[] = {
        {"a gourd of 2s gives its pair of 2s", {"2D 2C 2H 8D 8C", "5S"}, "9D 9C", "2D 2C", "0:5S | 1:8D 8C | 0:2H"},
        {"an iron of 2s gives three of them", {"2D 2C 2H 2S 5D", "7C"}, "9D 9C 9H", "2D 2C 2H", "0:7C | 0:5D | 0:2S"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.AI_Follow(Cards(c.play), 1)), c.expected) << c.why;
        // The remaining groups are checked as well as the play, since a split must neither lose a
        // card nor keep one that was played. The digit before each colon is the group type: 0 a
        // single, 1 a pair, 2 a three.
        EXPECT_EQ(Describe(tc.m_vGroups), c.groupsAfter) << c.why;
    }
}

// The play takes the lowest suits that beat, while the 2s left over are regrouped from the highest
// suit down, singles first. With 2D 2C 2H and 2S against 9C, the card played is 2D, yet it is the
// single that is used up: the three comes back as 2S 2H 2C. The original groups therefore fix the
// sizes that return, not which cards they hold.
TEST(FollowZarn, PlaysTheLowest2sThatBeatAndRegroupsTheRest)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        const char *play;
        const char *expected;
        const char *groupsAfter;
    } cases[] = {
        {"the lowest 2 that beats 2H", {"2D", "2S"}, "2H", "2S", "0:2D"},
        {"the lowest 2 against a 9", {"2D", "2S"}, "9C", "2D", "0:2S"},
        {"a pair gives one 2 and leaves a single", {"2D 2C"}, "9C", "2D", "0:2C"},
        {"a three gives one 2 and leaves a pair, highest suit first", {"2D 2C 2H"}, "9C", "2D", "1:2H 2C"},
        {"a three gives a pair and leaves a single", {"2D 2C 2H"}, "9D 9C", "2D 2C", "0:2H"},
        {"three singles give a pair", {"2D", "2C", "2S"}, "KD KC", "2D 2C", "0:2S"},
        {"a pair and a single make a three", {"2D 2C", "2S"}, "9D 9C 9H", "2D 2C 2S", ""},
        {"two pairs make a three and leave a single", {"2D 2C", "2H 2S"}, "9D 9C 9H", "2D 2C 2H", "0:2S"},
        {"four singles make a three", {"2D", "2C", "2H", "2S"}, "9D 9C 9H", "2D 2C 2H", "0:2S"},
        {"a single then the pair, rebuilt from the top", {"2D", "2H 2S"}, "9C", "2D", "1:2S 2H"},
        {"singles come back before pairs", {"2D 2H", "2C", "2S"}, "9C", "2D", "0:2S | 1:2H 2C"},
        {"a three comes back from the top", {"2D 2C 2H", "2S"}, "9C", "2D", "2:2S 2H 2C"},
        {"other groups stay in front, in order", {"5D", "2D", "9C 9H"}, "9S", "2D", "0:5D | 1:9C 9H"},
        {"nothing beats: the 2 comes back", {"2D"}, "2S", "", "0:2D"},
        {"no pair beats: the 2s come back as singles", {"2D", "2C"}, "2H 2S", "", "0:2C | 0:2D"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        const VecCard play = Cards(c.play);
        // The first argument is how many 2s to play, which has to match the size of the play being
        // answered.
        EXPECT_EQ(CardsToString(tc.FollowZarn(static_cast<int>(play.size()), play)), c.expected) << c.why;
        EXPECT_EQ(Describe(tc.m_vGroups), c.groupsAfter) << c.why;
    }
}

// A rebuilt group needs the score and value that tidying would have given it. The 2 has value
// index 12, counting from 0 for the 3. Singles and pairs take their score from row 0 of the table
// and threes from row 2, the same rows that Group uses.
TEST(FollowZarn, RebuiltGroupsCarryTheirScoresAndValue)
{
    CTidiedCard tc;
    tc.m_vGroups = Groups({"2D 2C 2H", "2S"});
    tc.FollowZarn(3, Cards("2S 2H 2C")); // nothing beats: a three and a single come back
    // This must be ASSERT, because the lines below index the groups and would read past the end if
    // fewer came back.
    ASSERT_EQ(Describe(tc.m_vGroups), "0:2S | 2:2H 2C 2D");
    EXPECT_EQ(tc.m_vGroups[0].m_dScore, Score(0, 12));
    EXPECT_EQ(tc.m_vGroups[1].m_dScore, Score(2, 12));
    for (const CCardGroup &g : tc.m_vGroups)
        EXPECT_EQ(g.m_nValue, 12);
    tc.m_vGroups = Groups({"2D 2C", "2H 2S"});
    tc.FollowZarn(1, Cards("2S")); // nothing beats: two pairs come back
    ASSERT_EQ(Describe(tc.m_vGroups), "1:2S 2H | 1:2C 2D");
    EXPECT_EQ(tc.m_vGroups[0].m_dScore, Score(0, 12));
}

// These searches work on the raw hand instead of tidied groups. The strongest answer is picked
// from the top suit down, the weakest from the bottom up: four 9s against 5D 5C give 9S 9H and 9D
// 9C. Suits break ties, so 7H 7S beats 7D 7C. For five cards both searches return the same group:
// the gourd of 3s, although the straight from 6 to ten would also beat the straight from 4.
TEST(FollowIgnoreType, StrongestAndWeakestAnswerAgainstEachType)
{
    struct Case
    {
        const char *why;
        const char *hand;
        const char *play;
        const char *highest;
        const char *lowest;
    } cases[] = {
        {"single", "4D 9C KH 2D", "8D", "2D", "9C"},
        {"single nothing beats", "4D 9C KH 2D", "2S", "", ""},
        {"pair: 9s and the upper 7s", "7H 7S 9D 9C 4D", "7D 7C", "9C 9D", "7H 7S"},
        {"pair from four of a value", "9D 9C 9H 9S", "5D 5C", "9S 9H", "9D 9C"},
        {"three", "5D 5C 5H 9D 9C 9H", "4D 4C 4H", "9H 9C 9D", "5D 5C 5H"},
        {"three from four of a value", "9D 9C 9H 9S", "8D 8C 8H", "9S 9H 9C", "9D 9C 9H"},
        {"a straight against no five-card group", "5D 5C 9H 9S KD", "3D 4H 5S 6D 7C", "", ""},
        {"five-card groups, highest score first, in both", "3D 3C 3H 5D 5C 6S 7D 8C 9H TS", "4D 5H 6D 7S 8D",
         "3D 3C 3H 5D 5C", "3D 3C 3H 5D 5C"},
        {"five-card groups that lose", "3D 3C 3H 5D 5C 6S 7D 8C 9H TS", "KD KC KH 4D 4C", "", ""},
        {"one card against a three", "9D", "5D 5C 5H", "", ""},
        {"two cards against a three", "9D 9C", "5D 5C 5H", "", ""},
        {"one card against a pair", "9D", "5D 5C", "", ""},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        // The list starts with a group in it so that the emptiness checks below prove that each
        // search clears it.
        tc.m_vGroups = Groups({"3D"});
        EXPECT_EQ(CardsToString(tc.AI_Follow_HighestWeightCards_IgnoreType(Sorted(c.hand), Cards(c.play))), c.highest)
            << c.why;
        EXPECT_TRUE(tc.m_vGroups.empty()) << c.why;
        tc.m_vGroups = Groups({"3D"});
        EXPECT_EQ(CardsToString(tc.AI_Follow_LowestWeightCards_IgnoreType(Sorted(c.hand), Cards(c.play))), c.lowest)
            << c.why;
        EXPECT_TRUE(tc.m_vGroups.empty()) << c.why;
    }
}

// The hand has no three, no more than three cards of a suit, and neither a 3, a 6 nor a run of
// five, so it forms no five-card group. Its pair of 2s is no answer to a straight either.
TEST(FollowIgnoreType, AStraightWithoutFiveCardGroupsPassesEverywhere)
{
    const VecCard hand = Sorted("5D 5C 9H 9S KD 2S 2H 4C 7D");
    const VecCard play = Cards("3D 4H 5S 6D 7C");
    CTidiedCard tc;
    tc.TidyHandCard(hand);
    EXPECT_TRUE(tc.AI_Follow(play, 1).empty());
    // Tidied again before each call, since AI_Follow can change the groups; the two raw-hand
    // searches at the end take the hand itself.
    tc.TidyHandCard(hand);
    EXPECT_TRUE(tc.AI_Follow(play, 2).empty());
    tc.TidyHandCard(hand);
    EXPECT_TRUE(tc.AI_Follow_HightestWeightCards(play).empty());
    EXPECT_TRUE(tc.AI_Follow_HighestWeightCards_IgnoreType(hand, play).empty());
    EXPECT_TRUE(tc.AI_Follow_LowestWeightCards_IgnoreType(hand, play).empty());
}

// A 2 counts as loose only in a single, pair or three. Beside 2D 2C 2H, the 2S carried by an iron
// of 5s is not counted, which gives 3. A gourd of kings with a pair of 2s is not a gourd of 2s,
// because the three decides.
TEST(FollowQueries, CountTheGroupsAnd2s)
{
    struct Case
    {
        std::initializer_list<const char *> groups;
        int looseZarn;
        bool iron2;
        bool gourd2;
        // Groups other than loose 2s; an iron or gourd of 2s is included here.
        int notZarn;
    } cases[] = {
        {{"2D", "2C 2H", "5D"}, 3, false, false, 1},
        {{"2D 2C 2H", "5D 5C 5H 5S 2S"}, 3, false, false, 1},
        {{"2D 2C 2H 2S 5D", "9C"}, 0, true, false, 2},
        {{"2D 2C 2H 8D 8C", "2S"}, 1, false, true, 1},
        {{"KD KC KH 2D 2C", "2D 3C 4H 5S 6D"}, 0, false, false, 2},
        {{}, 0, false, false, 0},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(tc.GetZarnNum_SignleOrPairOrThree(), c.looseZarn) << Describe(tc.m_vGroups);
        EXPECT_EQ(tc.HasIron2(), c.iron2) << Describe(tc.m_vGroups);
        EXPECT_EQ(tc.HasGourd2(), c.gourd2) << Describe(tc.m_vGroups);
        EXPECT_EQ(tc.GetTypeCardNum_NotSignleOrPairOrThreeZarn(), c.notZarn) << Describe(tc.m_vGroups);
    }
}

// The groups hold five 2s, one more than a deck has, so the count breaks the upper bound of 4. An
// empty hand triggers the second assertion. Each statement dies in a child process, so the test
// itself goes on. The pattern accepts any line number but fixes the path, signature and condition
// text.
TEST(FollowAssertions, NameTheirFileFunctionAndCondition)
{
    // The threadsafe style runs the test binary afresh for each death check instead of continuing
    // from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CTidiedCard tc;
    tc.m_vGroups = Groups({"2D 2C", "2H 2S", "2D"});
    EXPECT_DEATH(tc.AI_Follow(Cards("9C"), 1),
                 "jni/Classes/TidiedCard.cpp:[0-9]+: VecCard CTidiedCard::AI_Follow\\(const VecCard &, int\\): "
                 "Assertion \"all_zarn_num >= 0 && all_zarn_num <= 4\" failed");
    EXPECT_DEATH(tc.AI_Follow_HighestWeightCards_IgnoreType(VecCard(), Cards("9C")),
                 "VecCard CTidiedCard::AI_Follow_HighestWeightCards_IgnoreType\\(const VecCard &, const VecCard &\\): "
                 "Assertion \"tmpHandCards.size\\(\\) > 0\" failed");
}
