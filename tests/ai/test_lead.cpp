// Lead strategy: the 3D lead, the swap of attached pairs and kickers, the last one and two
// groups, the ordinary lead at its levels, the strongest unseen pair, and the lead against an
// opponent about to go out.
#include "AiTest.h"

#include <gtest/gtest.h>

using namespace aitest;

namespace {

// Checks which cards CTidiedCard leads, by setting up a known position and comparing the text form
// of the cards it returns. Most tests put finished groups straight into m_vGroups, so how a hand
// is split plays no part in them. The tests of AI_OutHighestWeightCards_IgnoreType pass a sorted
// hand instead and leave the grouping to the call. The table-driven tests build a new object for
// each row, because a call may change the groups it works on. The last test breaks the
// preconditions on purpose and expects the process to die.
struct GroupsCase
{
    const char *why;
    // The order matters: it becomes the order of m_vGroups, which can settle a choice between
    // groups of close or equal score.
    std::initializer_list<const char *> groups;
    // Compared as exact text, so the order of the cards inside the set is checked too. An empty
    // string means that no cards come back.
    const char *expected;
};

} // namespace

TEST(LeadDiamond3, PlaysTheGroupHolding3D)
{
    // The gourd rows mark where the group is split. Kings go out together with the 3s, but aces or
    // 2s stay in the hand and the 3s go without them. A kicker 3D leaves its iron and goes as a
    // single.
    const GroupsCase cases[] = {
        {"a single 3D goes alone", {"3D", "5C 5H"}, "3D"},
        {"3D as an iron's kicker goes alone", {"9D 9C 9H 9S 3D", "KD"}, "3D"},
        {"an iron of 3s goes whole", {"3D 3C 3H 3S 9D"}, "3D 3C 3H 3S 9D"},
        {"a gourd of 3s with kings goes whole", {"3D 3C 3H KS KD"}, "3D 3C 3H KS KD"},
        {"a gourd of 3s with 2s keeps the 2s", {"3D 3C 3H 2S 2D"}, "3D 3C 3H"},
        {"a pair of 3s under three aces keeps the aces", {"AD AC AH 3D 3C"}, "3D 3C"},
        {"a pair of 3s under three kings goes whole", {"KD KC KH 3D 3C"}, "KD KC KH 3D 3C"},
        {"a straight goes whole", {"8H", "3D 4C 5H 6S 7D"}, "3D 4C 5H 6S 7D"},
        {"a lower pair of another gourd is swapped in", {"3D 3C 3H KS KD", "QD QC QH 4D 4C"}, "3D 3C 3H 4D 4C"},
        {"no 3D: nothing", {"4D", "5C 5H"}, ""},
    };
    for (const GroupsCase &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.AI_OutDiamond3()), c.expected) << c.why;
    }
}

TEST(ChangeAppendPai, SwapsInTheLowestAttachedPartOfOtherGroups)
{
    struct Case
    {
        const char *why;
        const char *set;
        // The groups to swap with. The set under test may be listed here as well, as in the first
        // row, but it stays a separate copy: that group still shows its 9s after the set has taken
        // the 4s.
        std::initializer_list<const char *> groups;
        const char *expectedSet;
        // The number before each colon is the group's type: 1 for the pair, 5 for a three with a
        // pair, 6 for a four with a kicker. The part given up by the set must turn up in the group
        // it swapped with.
        const char *expectedGroups;
    } cases[] = {
        {"gourd takes another gourd's lower pair",
         "TD TC TH 9D 9C",
         {"TD TC TH 9D 9C", "5D 5C 5H 4D 4C"},
         "TD TC TH 4D 4C",
         "5:TD TC TH 9D 9C | 5:5D 5C 5H 9D 9C"},
        {"each lower pair in turn: the set ends with the lowest",
         "TD TC TH 9D 9C",
         {"QD QC QH 6D 6C", "KD KC KH 4H 4S"},
         "TD TC TH 4H 4S",
         "5:QD QC QH 9D 9C | 5:KD KC KH 6D 6C"},
        {"a higher pair is not taken", "TD TC TH 4D 4C", {"5D 5C 5H 9D 9C"}, "TD TC TH 4D 4C", "5:5D 5C 5H 9D 9C"},
        {"an iron swaps only the kickers", "9D 9C 9H 9S KD", {"5D 5C 5H 5S 3C"}, "9D 9C 9H 9S 3C", "6:5D 5C 5H 5S KD"},
        {"an iron ignores gourds", "9D 9C 9H 9S KD", {"5D 5C 5H 3C 3H"}, "9D 9C 9H 9S KD", "5:5D 5C 5H 3C 3H"},
        {"a gourd ignores loose pairs", "TD TC TH 9D 9C", {"4D 4C"}, "TD TC TH 9D 9C", "1:4D 4C"},
        {"a straight is left alone", "3D 4C 5H 6S 7D", {"5D 5C 5H 4D 4C"}, "3D 4C 5H 6S 7D", "5:5D 5C 5H 4D 4C"},
        {"a pair is left alone", "9D 9C", {"5D 5C 5H 4D 4C"}, "9D 9C", "5:5D 5C 5H 4D 4C"},
        {"an empty set is left alone", "", {"5D 5C 5H 4D 4C"}, "", "5:5D 5C 5H 4D 4C"},
    };
    // The second row shows the chain of swaps. The set gives its 9s to the queens for the 6s, then
    // gives those 6s to the kings for the 4s, so the kings end with 6s and not with 9s.
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        // The call changes this vector in place, so the result is read from it afterwards.
        VecCard set = Cards(c.set);
        tc.ChangeAppendPaiToMinBeforeOut(set);
        EXPECT_EQ(CardsToString(set), c.expectedSet) << c.why;
        EXPECT_EQ(Describe(tc.m_vGroups), c.expectedGroups) << c.why;
    }
}

// The method needs exactly one group in m_vGroups and returns it whole, attached pair included.
// LeadAssertions covers the call with two groups.
TEST(LeadLastGroups, OneGroupGoesOut)
{
    CTidiedCard tc;
    tc.m_vGroups = Groups({"9D 9C 9H 5D 5C"});
    EXPECT_EQ(CardsToString(tc.AI_OutLeftOneGroup()), "9D 9C 9H 5D 5C");
}

TEST(LeadLastGroups, TwoGroupsKeepControlOrLeadTheFiveOrTheWeaker)
{
    struct Case
    {
        const char *why;
        std::initializer_list<const char *> groups;
        // Cards already on record. Together with the hand they decide whether a group can still be
        // beaten: with 2H 2S held and 2D played, a single 2 is unseen, so no higher pair can
        // exist.
        const char *played;
        const char *expected;
    } cases[] = {
        {"an unbeatable 2S goes first", {"3D 4C 5H 6S 7D", "2S"}, "", "2S"},
        {"a beatable single: the straight goes first", {"9C", "3D 4C 5H 6S 7D"}, "", "3D 4C 5H 6S 7D"},
        {"a pair no unseen pair beats goes first", {"3D 4C 5H 6S 7D", "2H 2S"}, "2D", "2H 2S"},
        {"neither five-card: the weaker (pair of 5s under a 9)", {"9D", "5C 5H"}, "", "5C 5H"},
        {"equal scores: the second", {"5D", "5C 5H"}, "", "5C 5H"},
        {"both five-card: the weaker", {"9D 9C 9H 4D 4C", "3D 4H 5H 6S 7D"}, "", "3D 4H 5H 6S 7D"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        // The method takes the whole hand besides the groups, so the hand is put together again
        // from them and cannot disagree with them.
        VecCard hand;
        for (const CCardGroup &g : tc.m_vGroups)
            CopyVectorItem(hand, g.m_vCards);
        // The cards were added group by group, so a 2 may stand before a 3 until the hand is put
        // in card order.
        std::sort(hand.begin(), hand.end(), SCardSort());
        EXPECT_EQ(CardsToString(tc.AI_OutLeftTwoGroup(Cards(c.played), hand)), c.expected) << c.why;
    }
}

TEST(LeadCommonOut, ChoosesByLevel)
{
    // Singles 9 (4.0) and K (6.0), a pair of aces (7.0), a straight (7.0), an iron (19.5).
    const std::initializer_list<const char *> hand = {"9D", "KD", "AS AH", "3D 4H 5S 6D 7C", "TD TC TH TS 8D"};
    // Levels 1 and 2 choose among the weakest group of each type: the 9 at 4.0, the aces at 7.0
    // and the straight at 7.0. Levels 3 and 4 put the K at 6.0 in place of the 9. At 2 and 4 the
    // aces and the straight tie, and the straight is expected.
    struct Case
    {
        int level;
        const char *expected;
        const char *why;
    } cases[] = {
        {1, "9D", "the weakest of the weakest per type"},
        {2, "3D 4H 5S 6D 7C", "the largest candidate; the iron is held back"},
        {3, "KD", "the weakest of the strongest per type"},
        {4, "3D 4H 5S 6D 7C", "the largest of the strongest per type"},
        {5, "TD TC TH TS 8D", "the largest group of all, irons included"},
        {0, "TD TC TH TS 8D", "no such level: the first group of the highest type"},
        {6, "TD TC TH TS 8D", "no such level: the first group of the highest type"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(hand);
        EXPECT_EQ(CardsToString(tc.AI_Common_Out(c.level)), c.expected) << "level " << c.level << ": " << c.why;
    }
}

TEST(LeadCommonOut, HoldsBack2sIronsAndStraightFlushes)
{
    // A straight is judged by the card it holds first, so the same kind of group is held back as 2
    // 3 4 5 6 but may lead as A 2 3 4 5. In the last row the 9 scores 4.0, yet the 10 listed
    // before it stays the candidate because the integer parts are equal.
    const GroupsCase cases[] = {
        {"never the single 2 while another group is left", {"2S", "5C 5H", "3D 4H 5S 6D 7C"}, "5C 5H"},
        {"a straight held 2 first counts as led by a 2", {"2D 3C 4H 5S 6D", "9D 9C 9H"}, "9D 9C 9H"},
        {"a straight held A first is a candidate", {"AD 2C 3H 4S 5D", "9D 9C 9H"}, "AD 2C 3H 4S 5D"},
        {"only held-back groups: the highest type", {"2S", "9D 9C 9H 9S 3C"}, "9D 9C 9H 9S 3C"},
        {"only 2s: the highest type", {"2S", "2D 2C"}, "2D 2C"},
        {"a later score with the same integer part does not replace the candidate", {"TD", "9C", "8D 8C 8H"}, "TD"},
    };
    for (const GroupsCase &c : cases) {
        CTidiedCard tc;
        tc.m_vGroups = Groups(c.groups);
        EXPECT_EQ(CardsToString(tc.AI_Common_Out(1)), c.expected) << c.why;
    }
}

TEST(LeadCommonOut, SwapsTheAttachedPairBeforeLeading)
{
    CTidiedCard tc;
    // The tens are the weaker gourd and are chosen to lead. Before they go, their 9s are exchanged
    // for the lower 4s attached to the kings.
    tc.m_vGroups = Groups({"TD TC TH 9D 9C", "KD KC KH 4D 4C"});
    EXPECT_EQ(CardsToString(tc.AI_Common_Out(1)), "TD TC TH 4D 4C");
}

TEST(FindRemainedMaxPair, TheStrongestPairStillUnseen)
{
    struct Case
    {
        const char *why;
        // Cards that cannot be in an unseen pair. AllBut turns the row round: its argument names
        // the few cards that are still unseen, such as 7H 7D 9S, where the 7s are the one pair
        // left.
        VecCard known;
        // The higher suit stands first, as in 2S 2H.
        const char *expected;
    } cases[] = {
        {"nothing known: the two highest 2s", Cards(""), "2S 2H"},
        {"all 2s and two aces known", Cards("2D 2C 2H 2S AD AC"), "AS AH"},
        {"the two highest suits of a value", Cards("2D 2C 2H 2S AS"), "AH AC"},
        {"one 7 pair left", AllBut(Cards("7H 7D 9S")), "7H 7D"},
        {"no two unseen cards share a value", AllBut(Cards("3D 5D 7D 9D")), ""},
        {"everything known", AllBut(Cards("")), ""},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        EXPECT_EQ(CardsToString(tc.FindRemainedMaxPair(c.known)), c.expected) << c.why;
    }
}

TEST(LeadAgainstShortHand, WithFiveCardGroups)
{
    struct Case
    {
        const char *why;
        const char *hand;
        const char *played;
        const char *expected;
    } cases[] = {
        {"an unbeatable single rest goes first", "3D 4C 5H 6S 7D 2S", "", "2S"},
        {"a beatable rest: the group", "3D 4C 5H 6S 7D 9C", "", "3D 4C 5H 6S 7D"},
        {"an unbeatable pair rest goes first", "3D 4C 5H 6S 7D 2H 2S", "2D 2C", "2H 2S"},
        {"a beatable pair rest: the group", "3D 4C 5H 6S 7D 9H 9S", "", "3D 4C 5H 6S 7D"},
        {"the node with the best path total", "3D 4C 5H 6S 7D 8C 9H TS JD QC", "", "8C 9H TS JD QC"},
    };
    for (const Case &c : cases) {
        // These choices must not depend on whether an opponent has one card left or two, so both
        // counts expect the same cards.
        for (int fewest : {1, 2}) {
            CTidiedCard tc;
            EXPECT_EQ(
                CardsToString(tc.AI_OutHighestWeightCards_IgnoreType(fewest, false, Sorted(c.hand), Cards(c.played))),
                c.expected)
                << c.why << " (fewest " << fewest << ")";
        }
    }
}

TEST(LeadAgainstShortHand, WithoutFiveCardGroups)
{
    // Known cards leaving no pair unseen besides the hand's values.
    const VecCard noPairLeft = AllBut(Cards("4D 7C 7H QS 3D 5D 6D 8D 9D TD JD KD AD 2D"));
    struct Case
    {
        const char *why;
        const char *hand;
        // The smallest number of cards an opponent still holds. At 1 a pair or a three is led
        // ahead of singles, since a lone card cannot answer it.
        int fewest;
        bool nextIsFewest;
        // Two rows share the hand 4D 7C 7H QS and differ in this field alone. With nothing known a
        // pair may be out, so 4D goes; once no pair is left unseen, the 7s go as the second
        // strongest group behind the Q.
        VecCard played;
        const char *expected;
    } cases[] = {
        {"one card", "9D", 1, false, {}, "9D"},
        {"one card left to an opponent: the pair", "5D 5C 8H JS KD", 1, false, {}, "5D 5C"},
        {"one card left to an opponent: the three", "5D 5C 5H 9S JH KD", 1, false, {}, "5D 5C 5H"},
        {"two groups, neither unbeatable: the three", "5D 5C 5H 9S", 1, false, {}, "5D 5C 5H"},
        {"two groups: the unbeatable one", "5D 2S", 2, false, {}, "2S"},
        {"singles only, next not short: the second weakest", "4D 7C 9H QS", 1, false, {}, "7C"},
        {"singles only, next short: the second strongest", "4D 7C 9H QS", 1, true, {}, "9H"},
        {"a pair may be out there: the weakest single", "4D 7C 9H QS 2D", 2, false, {}, "4D"},
        {"next short and a 2 set aside: the strongest single", "4D 7C 9H QS 2D", 2, true, {}, "QS"},
        {"next short, no 2: the second strongest single", "4D 7C 9H QS", 2, true, {}, "9H"},
        {"one single besides a pair", "4D 9C 9H", 2, true, {}, "4D"},
        {"two singles besides a pair, next short: the weakest", "4D 7C 7H QS", 2, true, {}, "4D"},
        {"no pair unseen: the second strongest group", "4D 7C 7H QS", 2, true, noPairLeft, "7C 7H"},
        {"pairs only, next short: the second strongest", "5D 5C 9H 9S KD KC", 2, true, {}, "9H 9S"},
        {"pairs only, next not short: the weakest", "5D 5C 9H 9S KD KC", 2, false, {}, "5D 5C"},
        {"two pairs, next short: the stronger", "5D 5C 9H 9S", 2, true, {}, "9H 9S"},
        {"two pairs, next not short: the weaker", "5D 5C 9H 9S", 2, false, {}, "5D 5C"},
    };
    for (const Case &c : cases) {
        CTidiedCard tc;
        EXPECT_EQ(
            CardsToString(tc.AI_OutHighestWeightCards_IgnoreType(c.fewest, c.nextIsFewest, Sorted(c.hand), c.played)),
            c.expected)
            << c.why;
    }
}

TEST(LeadAssertions, NameTheirFileFunctionAndCondition)
{
    // In this style the child process runs the test again from its start up to the death
    // statement, rather than going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CTidiedCard tc;
    tc.m_vGroups = Groups({"9D", "KD"});
    // The call dies in a child process, so tc is unchanged here and can be set up for the next
    // check. The pattern accepts any line number, and the doubled backslashes make the parentheses
    // literal.
    EXPECT_DEATH(tc.AI_OutLeftOneGroup(),
                 "jni/Classes/TidiedCard.cpp:[0-9]+: VecCard CTidiedCard::AI_OutLeftOneGroup\\(\\): "
                 "Assertion \"m_vGroups.size\\(\\) == 1\" failed");
    tc.m_vGroups = Groups({"9D"});
    EXPECT_DEATH(tc.AI_OutLeftTwoGroup(VecCard(), VecCard()),
                 "VecCard CTidiedCard::AI_OutLeftTwoGroup\\(const VecCard &, const VecCard &\\): "
                 "Assertion \"m_vGroups.size\\(\\) == 2\" failed");
    // With no groups there is no candidate at any level, so the result stays empty and the check
    // on it fails.
    tc.m_vGroups.clear();
    EXPECT_DEATH(tc.AI_Common_Out(1),
                 "VecCard CTidiedCard::AI_Common_Out\\(int\\): Assertion \"!retVec.empty\\(\\)\" failed");
    // An empty hand gives no groups, which breaks the condition before a lead is chosen.
    EXPECT_DEATH(tc.AI_OutHighestWeightCards_IgnoreType(1, false, VecCard(), VecCard()),
                 "VecCard CTidiedCard::AI_OutHighestWeightCards_IgnoreType\\(int, bool, const VecCard &, const VecCard "
                 "&\\): Assertion \"m_vGroups.size\\(\\) > 0\" failed");
}
