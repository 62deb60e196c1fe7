// The computer seat: which strategy each decision uses, the suggestions for the human, and
// the rule that only the seats' play operations take cards out of a hand.
#include "AiTest.h"
#include "MatchRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace aitest;

namespace {

// Its two is 2D, the lowest two, so desks of higher twos can be beaten with it only as a whole
// dragon.
const char *const kDragon = "3D 4C 5H 6S 7D 8C 9H TS JD QC KH AS 2D";

// Cards of `before` not in `after`, in the order of `before`; empty when after is not a subset.
VecCard Removed(const VecCard &before, const VecCard &after)
{
    // Works on a copy and strikes out one card per match, so a card that appears twice in after
    // needs two in before.
    VecCard rest = before;
    for (const SCard &c : after) {
        auto it = std::find(rest.begin(), rest.end(), c);
        // A card that was never in before gives a single card (-1, -1). No real play equals that,
        // so the comparison in the caller fails instead of passing as an empty play.
        if (it == rest.end())
            return VecCard(1, SCard(-1, -1));
        rest.erase(it);
    }
    return rest;
}

// Takes its argument by value, so the caller's cards keep their order. Plays come back arranged as
// a hand, and sorting them lets a test compare just which cards they contain.
VecCard SortedCopy(VecCard v)
{
    std::sort(v.begin(), v.end(), SCardSort());
    return v;
}

} // namespace

TEST(Npc, SeatBasics)
{
    CNpc npc(2);
    EXPECT_TRUE(npc.IsPlayerOrNpc());
    EXPECT_EQ(npc.GetPos(), 2);
    npc.HandCardIn(SCard(1, 5));
    // Tidying fills the groups, so that ClearData has something to clear besides the hand. Groups
    // left over from an old hand would describe cards the seat no longer holds.
    npc.m_tidiedCard.TidyHandCard(npc.GetHandCard());
    ASSERT_FALSE(npc.m_tidiedCard.m_vGroups.empty());
    npc.ClearData();
    EXPECT_EQ(npc.GetHandCardNum(), 0);
    EXPECT_TRUE(npc.m_tidiedCard.m_vGroups.empty());
    npc.SetAI(3, 2);
    EXPECT_EQ(npc.m_nLeadLevel, 3);
    EXPECT_EQ(npc.m_nFollowLevel, 2);
}

// Over seeded deals: suggestions and strategies leave the hand as it was; the play operations
// take out exactly the cards they return.
TEST(Npc, OnlyThePlayOperationsTakeCardsOut)
{
    // One desk of each of five kinds: a single, a pair, three of a kind, a straight and a gourd.
    const char *const desks[] = {"8D", "5D 5C", "9D 9C 9H", "4D 5C 6H 7S 8D", "3D 3C 3H 4D 4C"};
    // The play operations: following each desk, and leading with each fewest-cards count.
    struct Play
    {
        const char *desk; // null: a lead
        int fewest;
    };
    std::vector<Play> plays;
    for (const char *d : desks)
        plays.push_back({d, 13});
    // The count of the opponent nearest to going out steers the lead, so 13, 2 and 1 make the seat
    // take different strategies.
    for (int fewest : {13, 2, 1})
        plays.push_back({nullptr, fewest});
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        Table t;
        CMatchRandom random(seed);
        VecCard supply = ShuffleDeck(random);
        CPlayer *seats[4] = {&t.seat[0], &t.seat[1], &t.seat[2], &t.seat[3]};
        DealSupply(supply, seats);
        for (int p = 0; p < 4; ++p) {
            CNpc &npc = t.seat[p];
            const VecCard hand = npc.GetHandCard();
            for (const char *d : desks) {
                const VecCard desk = Cards(d);
                // The answers of these calls are ignored on purpose; the one thing under test is
                // the hand they leave behind, checked after the last of them.
                npc.AI_Suggest_Can_Follow(desk);
                npc.AI_Suggest_Player0_Follow(desk);
                npc.m_tidiedCard.AI_Follow_HighestWeightCards_IgnoreType(npc.GetHandCard(), desk);
                npc.m_tidiedCard.AI_Follow_LowestWeightCards_IgnoreType(npc.GetHandCard(), desk);
                // AI_Follow is given no hand and works from the tidied groups, so they are built
                // first. They are built again before the next call that depends on them, so it
                // does not start from what AI_Follow left.
                npc.m_tidiedCard.TidyHandCard(npc.GetHandCard());
                npc.m_tidiedCard.AI_Follow(desk, 1);
                npc.m_tidiedCard.TidyHandCard(npc.GetHandCard());
                npc.m_tidiedCard.AI_Follow_HightestWeightCards(desk);
                npc.m_tidiedCard.AI_OutHighestWeightCards_IgnoreType(1, true, npc.GetHandCard(), VecCard());
                ASSERT_EQ(npc.GetHandCard(), hand) << "seed " << seed << " seat " << p << " desk " << d;
            }
            for (const Play &play : plays) {
                // A play shrinks the hand, so each one gets a new seat with the dealt cards, and
                // t.seat[p] stays whole for the next.
                CNpc copy(p);
                // The copy needs its neighbour, since a lead may depend on how many cards the next
                // seat holds.
                copy.m_pNextPlayer = npc.m_pNextPlayer;
                for (const SCard &c : hand)
                    copy.HandCardIn(c);
                // The desk is attributed to the seat before p: (p + 3) % 4 gives 3 for seat 0 and
                // 0 for seat 1.
                const VecCard played =
                    play.desk ? copy.AI_Follow_OutCard(Cards(play.desk), play.fewest, 0, &t.seat[(p + 3) % 4])
                              : copy.AI_ActiveRight_OutCard(play.fewest, VecCard());
                const std::string what = std::string(play.desk ? "following " : "leading, fewest ") +
                                         (play.desk ? play.desk : std::to_string(play.fewest));
                // A leader may not pass, so an empty lead is an error. An empty follow is a pass,
                // for which the check below expects an unchanged hand.
                if (!play.desk) {
                    EXPECT_FALSE(played.empty()) << "seed " << seed << " " << what;
                }
                EXPECT_EQ(SortedCopy(played), Removed(hand, copy.GetHandCard())) << "seed " << seed << " " << what;
            }
        }
    }
}

TEST(Npc, TheHolderOf3DLeadsIt)
{
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        Table t;
        CMatchRandom random(seed);
        VecCard supply = ShuffleDeck(random);
        CPlayer *seats[4] = {&t.seat[0], &t.seat[1], &t.seat[2], &t.seat[3]};
        DealSupply(supply, seats);
        // The deal gives 3D to one seat; the others are skipped, as the rule does not concern
        // them.
        for (CNpc &npc : t.seat) {
            if (!npc.HasDiamond3())
                continue;
            const VecCard lead = npc.AI_ActiveRight_OutCard(13, VecCard());
            // SCard(0, 0) is 3D. The lead may hold more cards, such as a pair or a straight, as
            // long as this one is among them.
            EXPECT_TRUE(IsItemInVector(lead, SCard(0, 0), SCardEqual()))
                << "seed " << seed << ": " << CardsToString(lead);
        }
    }
}

// 2S is the highest single and 2S 2H the highest pair, so a win here can come only from the
// dragon. The prompt must leave the cards in the hand, while the play operations must empty it,
// hence the second deal.
TEST(Npc, ADragonGoesOutWholeLeadingOrFollowing)
{
    Table t;
    t.Deal(1, kDragon);
    EXPECT_TRUE(t.seat[1].AI_Suggest_Can_Follow(Cards("2S")));
    EXPECT_EQ(t.seat[1].AI_Suggest_Player0_Follow(Cards("2S")).size(), 13u);
    EXPECT_EQ(t.seat[1].GetHandCardNum(), 13) << "the prompt selects the dragon but leaves the hand";
    EXPECT_EQ(t.seat[1].AI_ActiveRight_OutCard(13, VecCard()).size(), 13u);
    EXPECT_EQ(t.seat[1].GetHandCardNum(), 0);

    t.Deal(1, kDragon);
    EXPECT_EQ(t.seat[1].AI_Follow_OutCard(Cards("2S 2H"), 1, 0, &t.seat[0]).size(), 13u);
    EXPECT_EQ(t.seat[1].GetHandCardNum(), 0);
}

// The hand's groups choose the strategy first, then the card counts of the other seats. The last
// two rows differ in nextCount alone: with two cards at the next seat the lead is QS, the
// strongest single apart from the 2, otherwise it is 4D, the weakest.
TEST(Npc, LeadPicksTheStrategyFromTheHand)
{
    struct Case
    {
        const char *why;
        const char *hand;
        int fewest;
        int nextCount;
        const char *expected;
    } cases[] = {
        {"3D first", "3D 9C 9H KD", 13, 13, "3D"},
        {"one group left", "9D 9C", 13, 13, "9D 9C"},
        {"two groups left: the unbeatable 2 first", "2S 4D 5C 6H 7S 8D", 13, 13, "2S"},
        {"the ordinary lead: the weakest group", "4D 7C 7H 9S QD KC", 13, 13, "4D"},
        {"an opponent with one card: a pair", "5D 5C 8H JS KD", 1, 6, "5D 5C"},
        {"the next seat with two cards and a 2 set aside: the strongest single", "4D 7C 9H QS 2D", 2, 2, "QS"},
        {"another seat with two cards: the weakest single", "4D 7C 9H QS 2D", 2, 6, "4D"},
    };
    for (const Case &c : cases) {
        Table t;
        t.Deal(1, c.hand);
        // Seat 2 moves next after seat 1. Seat 3 gets the smallest count, so that the table agrees
        // with the fewest value passed to the lead.
        t.DealCount(2, c.nextCount);
        t.DealCount(3, c.fewest);
        t.DealCount(0, 13);
        EXPECT_EQ(CardsToString(t.seat[1].AI_ActiveRight_OutCard(c.fewest, VecCard())), c.expected) << c.why;
    }
}

// Seat 0 stands for the human. The choice depends on who laid the desk, how few cards that seat,
// the next one and the others hold, and on the excess. Neighbouring rows change one of these to
// show where the strategy switches.
TEST(Npc, FollowPicksTheStrategyFromTheTable)
{
    // Four pairs and the singles 7D, JS and 2H. Against 4D the weakest answer is 7D and not 5H,
    // because 5H belongs to a pair; the highest-scored is 2H.
    const char *const eleven = "3D 3C 5H 5S 7D 9C 9H JS KD KC 2H";
    struct Case
    {
        const char *why;
        int seat;
        const char *hand;
        const char *desk;
        int last;      // the seat whose play is on the desk
        int counts[4]; // hand sizes of the other seats (the seat's own entry is ignored)
        // The rows use 4 and 6 with the same hand and desk: 4 gives the weakest card that beats, 6
        // the highest-scored one.
        int excess;
        const char *expected;
    } cases[] = {
        {"an opponent with one card against a single: the strongest", 2, "6D 9C KH 5S", "5D", 1, {7, 7, 0, 1}, 0, "KH"},
        {"the human next with two cards, a computer's pair: the highest pair",
         3,
         "7D 7C JD JC KD KC 4S",
         "5D 5C",
         1,
         {2, 8, 8, 0},
         0,
         "KC KD"},
        {"the human next with two cards, a computer's single: the strongest",
         3,
         "6D 9C KH 5S",
         "4D",
         1,
         {2, 8, 8, 0},
         0,
         "KH"},
        {"the human next with three cards: the ordinary follow", 3, "6D 9C KH 5S", "4D", 1, {3, 8, 8, 0}, 0, "5S"},
        {"the computer on the desk holds two cards: the strongest", 2, "6D 9C KH 5S", "4D", 1, {6, 2, 0, 6}, 0, "KH"},
        {"a computer's play, excess below 5: the weakest that beats", 2, eleven, "4D", 1, {5, 5, 0, 5}, 4, "7D"},
        {"a computer's play, excess 5 or more: the highest-scored", 2, eleven, "4D", 1, {5, 5, 0, 5}, 6, "2H"},
        {"the human with 5 cards, the ordinary follow passes: the strongest",
         1,
         "2S 4D 5C 7H 9D JC",
         "KD",
         0,
         {5, 0, 9, 9},
         1,
         "2S"},
        {"the human with 5 cards, the ordinary follow plays", 1, "2S 4D 5C 7H 9D JC", "6D", 0, {5, 0, 9, 9}, 1, "7H"},
        {"the human with 3 cards against a single: as with 5", 1, "2S 4D 5C 7H 9D JC", "KD", 0, {3, 0, 9, 9}, 1, "2S"},
        {"the human with 3 cards against a pair: the ordinary follow only",
         1,
         "2S 2H 4D 5C 7H 9D JC",
         "KD KC",
         0,
         {3, 0, 9, 9},
         1,
         ""},
        {"the human with 5 cards against a pair: the strongest after a pass",
         1,
         "2S 2H 4D 5C 7H 9D JC",
         "KD KC",
         0,
         {5, 0, 9, 9},
         1,
         "2S 2H"},
        {"the human with two cards: the strongest", 1, "6D 9C KH 5S", "4D", 0, {2, 0, 9, 9}, 0, "KH"},
        {"the human's play, excess below 5: the weakest that beats", 1, eleven, "4D", 0, {4, 0, 4, 4}, 4, "7D"},
        {"the human's play, excess 5 or more: the highest-scored", 1, eleven, "4D", 0, {4, 0, 4, 4}, 6, "2H"},
    };
    for (const Case &c : cases) {
        Table t;
        // Starts above any possible hand size, and the seat's own entry is skipped below. For seat
        // 3 with {2, 8, 8, 0} the result is 2; counting its own 0 would tell it that someone has
        // no cards left.
        int fewest = 10000;
        for (int p = 0; p < 4; ++p) {
            if (p == c.seat)
                continue;
            t.DealCount(p, c.counts[p]);
            fewest = std::min(fewest, c.counts[p]);
        }
        t.Deal(c.seat, c.hand);
        const VecCard hand = t.seat[c.seat].GetHandCard();
        const VecCard played = t.seat[c.seat].AI_Follow_OutCard(Cards(c.desk), fewest, c.excess, &t.seat[c.last]);
        EXPECT_EQ(CardsToString(played), c.expected) << c.why;
        // A pass leaves the hand at full size, a play makes it smaller by the cards returned, so
        // this holds for the row that expects an empty answer too.
        EXPECT_EQ(t.seat[c.seat].GetHandCardNum(), static_cast<int>(hand.size() - played.size())) << c.why;
    }
}

// The yes-or-no question and the suggested cards must agree, and neither may touch the hand, since
// the human still has to decide. Suggestions are compared as text, so the order of the cards
// counts: the pair of twos is expected as 2H 2S.
TEST(Npc, SuggestionsForTheHuman)
{
    struct Case
    {
        const char *why;
        const char *hand;
        const char *desk;
        bool canFollow;
        const char *suggestion;
    } cases[] = {
        {"nothing beats a 2S", "4D 9C KH", "2S", false, ""},
        {"the ordinary follow: the weakest single that beats", "4D 9C KH 2S", "8D", true, "9C"},
        {"the ordinary follow keeps the 2: the weakest card that beats", "2S 4D 5C 7H 9D JC", "KD", true, "2S"},
        {"the ordinary follow keeps the 2s: the lowest pair that beats", "2S 2H 4D 5C 7H 9D JC", "KD KC", true,
         "2H 2S"},
        {"the weakest five-card group that beats", "3D 3C 3H 5D 5C 6S 7D 8C 9H TS", "4D 5H 6D 7S 8D", true,
         "6S 7D 8C 9H TS"},
        {"no five-card answer", "4D 9C KH 2S", "4D 5H 6D 7S 8D", false, ""},
        {"a dragon always", kDragon, "2S 2H", true, kDragon},
    };
    for (const Case &c : cases) {
        CNpc human(0);
        for (const SCard &card : Cards(c.hand))
            human.HandCardIn(card);
        const VecCard hand = human.GetHandCard();
        // With the gourd 3D 3C 3H 5D 5C and the straight 6S to TS both in hand, the suggestion
        // against 4D to 8S is the straight, the weaker of the two groups.
        EXPECT_EQ(human.AI_Suggest_Can_Follow(Cards(c.desk)), c.canFollow) << c.why;
        EXPECT_EQ(CardsToString(human.AI_Suggest_Player0_Follow(Cards(c.desk))), c.suggestion) << c.why;
        EXPECT_EQ(human.GetHandCard(), hand) << c.why;
    }
}

// Without a desk the seat would be leading, which is a separate operation. The follow operations
// answer with no cards here and do not fall back on a lead.
TEST(Npc, AnEmptyDeskIsNothingToFollow)
{
    Table t;
    t.Deal(1, "4D 9C KH");
    EXPECT_FALSE(t.seat[1].AI_Suggest_Can_Follow(VecCard()));
    EXPECT_TRUE(t.seat[1].AI_Suggest_Player0_Follow(VecCard()).empty());
    EXPECT_TRUE(t.seat[1].AI_Follow_OutCard(VecCard(), 13, 0, &t.seat[0]).empty());
    EXPECT_EQ(t.seat[1].GetHandCardNum(), 3);
}

// A seat asked again with the same hand reuses its last tidying; a new score table is not
// served from the old one.
TEST(Npc, ReusedTidyingFollowsTheScoreTable)
{
    // Three overlapping straights: 4-8 makes the best split, leaving 9H and 10S; the weakest
    // group, 9H, leads.
    const VecCard hand = Cards("4C 5H 6S 7D 8C 9H TS");
    // Empties the seat and deals the same cards again, so successive calls put the same question
    // to the same seat.
    auto lead = [&](CNpc &npc) {
        npc.ClearData();
        for (const SCard &c : hand)
            npc.HandCardIn(c);
        return CardsToString(npc.AI_ActiveRight_OutCard(13, VecCard()));
    };
    CNpc npc(1);
    EXPECT_EQ(lead(npc), "9H");
    EXPECT_EQ(lead(npc), "9H");

    // The score table is static and shared by all seats, so it is saved whole here and put back
    // before the first expectation that follows, or later tests would split hands by the changed
    // scores.
    double saved[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS];
    std::memcpy(saved, CTidiedCard::CARD_TYPE_SCORE, sizeof saved);
    CTidiedCard::CARD_TYPE_SCORE[1][5] = 100.0; // 6-10 now makes the best split, leaving 4C and 5H
    const std::string rescored = lead(npc);
    // A seat that has never tidied anything has nothing to reuse, so its lead shows what the new
    // table really gives.
    CNpc fresh(1);
    const std::string expected = lead(fresh);
    std::memcpy(CTidiedCard::CARD_TYPE_SCORE, saved, sizeof saved);
    // Fixes the answer itself as well. If the change had no effect, both seats would still agree
    // on 9H, and the comparison below would prove nothing.
    EXPECT_EQ(expected, "4C");
    EXPECT_EQ(rescored, expected);
}

TEST(Npc, ReusedTidyingGivesWhatAFreshSeatGives)
{
    // One seat asked again and again, as a match asks it (the same hand after a pass, a smaller
    // one after a play), against a fresh seat for every question: the same answer, the same
    // hand and the same groups left behind, at every follow level (levels 1 and 2 sort first).
    const char *const desks[] = {"3C",
                                 "9H",
                                 "2D",
                                 "4D 4C",
                                 "JS JH",
                                 "6D 6C 6H",
                                 "3D 4C 5H 6S 7D",
                                 "4H 6H 8H TH QH",
                                 "5D 5C 5H 9S 9D",
                                 "7C 7D 7H 7S 3S"};
    for (std::uint64_t seed = 0; seed < 400; ++seed) {
        // Seeded with the deal's number, so the questions repeat from run to run and a failure can
        // be found again from the seed and question it prints.
        std::mt19937 pick(static_cast<std::uint32_t>(seed));
        CMatchRandom random(seed);
        VecCard deck = ShuffleDeck(random);
        // A follow level from 0 to 3, the same for the kept seat and the fresh ones of this seed.
        const int level = static_cast<int>(pick() % 4);
        CNpc kept(1);
        kept.SetAI(1, level);
        VecCard hand(deck.begin(), deck.begin() + 13);
        for (int q = 0; q < 24 && !hand.empty(); ++q) {
            // 0 asks for a lead, 1 for a suggestion, 2 and 3 for a follow with excess 0 and 6.
            const int what = static_cast<int>(pick() % 4);
            const VecCard desk = Cards(desks[pick() % (sizeof desks / sizeof desks[0])]);
            auto ask = [&](CNpc &npc) {
                // Sets the hand directly and does not call ClearData, so the kept seat comes to
                // the question with its earlier tidying. When a play is not carried over into
                // hand, this also gives back cards the seat has just taken out.
                npc.m_vHandCard = SortedCopy(hand);
                if (what == 0)
                    return npc.AI_ActiveRight_OutCard(5, VecCard());
                if (what == 1)
                    return npc.AI_Suggest_Player0_Follow(desk);
                // excess 0: the ordinary follow; excess 6: the follow with the highest group
                return npc.AI_Follow_OutCard(desk, 5, what == 2 ? 0 : 6, nullptr);
            };
            CNpc fresh(1);
            fresh.SetAI(1, level);
            const VecCard expected = ask(fresh);
            const VecCard got = ask(kept);
            const std::string where = "seed " + std::to_string(seed) + ", question " + std::to_string(q);
            ASSERT_EQ(CardsToString(got), CardsToString(expected)) << where;
            ASSERT_EQ(CardsToString(kept.GetHandCard()), CardsToString(fresh.GetHandCard())) << where;
            // The groups must agree too, not just the cards: a later question may build on what
            // this one left behind.
            ASSERT_EQ(Describe(kept.m_tidiedCard.m_vGroups), Describe(fresh.m_tidiedCard.m_vGroups)) << where;
            // A play leaves the hand smaller; a pass or a suggestion leaves it as it was.
            if (what != 1 && pick() % 2)
                hand = kept.GetHandCard();
        }
    }
}
