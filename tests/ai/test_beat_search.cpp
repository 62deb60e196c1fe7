// The complete search for a beat of the desk that decides the automatic pass, against the
// prompt's own search (which it must leave as it is).
#include "AiTest.h"
#include "BeatSearch.h"
#include "MatchDriver.h"
#include "TurnHook.h"

#include <gtest/gtest.h>

namespace {

using aitest::Cards;
using aitest::CardsToString;

CNpc Seat(const char *hand)
{
    CNpc seat(0);
    seat.SetAI(1, 1);
    for (const SCard &c : Cards(hand))
        seat.HandCardIn(c);
    return seat;
}

std::vector<int> Positions(CPlayer &seat, const VecCard &cards)
{
    std::vector<int> index;
    const VecCard &hand = seat.GetHandCard();
    for (const SCard &c : cards) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        EXPECT_NE(it, hand.end()) << zarntest::CardToString(c) << " is not in the hand";
        index.push_back(static_cast<int>(it - hand.begin()));
    }
    std::sort(index.begin(), index.end());
    return index;
}

struct SCase
{
    const char *hand;
    const char *desk;
    const char *beat; // a selection the play check accepts against the desk
};

// Seat-0 turns of simulated matches (seed 1) where the prompt's search found nothing and the
// old rule passed the human automatically, though the hand holds a beat: a second flush, a
// higher flush among several suits, a straight from higher suits.
const SCase kMissed[] = {
    {"3S 4C 6D 7D 7S 8D 8S JD QH KS AC AS 2S", "3D 5D 10D KD 2D", "3S 7S 8S AS 2S"},
    {"3C 3S 4S 5C 6S 8H 9C JD JH QC AC AS 2C", "4H 7H 9H QH 2H", "3C 5C 9C AC 2C"},
    {"3S 7C 7S 8S 9D 9S 10C JH KH KS AH AS 2S", "6C 8C KC AC 2C", "3S 9S KS AS 2S"},
    {"4D 5C 5S 7D 7C 8C 8H 9H 10C 10S KC AC 2H", "3D 9D JD QD AD", "5C 7C 8C KC AC"},
    {"3H 4C 4H 5H 6S 8D 8H 9C JH JS QC KH", "4S 7S 8S 10S KS", "3H 4H 5H JH KH"},
    {"5H 6D 6H 7H 9H QH KD KH", "4C 5C 9C QC KC", "5H 6H 9H QH KH"},
    {"3C 4D 6H 6S 7D 8D 10D QD QS KD", "8C 9C 10C JC KC", "4D 7D 8D QD KD"},
    {"5H 6S 7D 7S 8H 9C 10C 10S QD KH", "6H 7C 8C 9S 10H", "6S 7D 8H 9C 10S"},
    {"5D 6C 6H 7C 8C 9S 10C JC JS QC KH AD 2H", "3D 4D 7D JD QD", "6C 7C 8C JC QC"},
};

TEST(BeatSearch, FindsTheBeatsThePromptMissed)
{
    for (const SCase &c : kMissed) {
        SCOPED_TRACE(std::string(c.hand) + " against " + c.desk);
        CNpc seat = Seat(c.hand);
        const VecCard desk = Cards(c.desk);
        std::vector<int> beat = Positions(seat, Cards(c.beat));
        ASSERT_TRUE(seat.SelCard_Can_Follow_OutCard(desk, beat)) << c.beat << " is a legal beat";
        EXPECT_FALSE(seat.AI_Suggest_Can_Follow(desk)) << "the prompt's search misses it (the old rule passed)";
        EXPECT_TRUE(CanBeatDesk(seat, desk));
    }
}

TEST(BeatSearch, NothingToBeatWith)
{
    const struct
    {
        const char *hand, *desk;
        bool beats;
    } cases[] = {
        {"4D 5C 6H 7S 9D", "2S", false},                    // the highest single
        {"3D 3C 5H 5S KD 2D", "2H 2S", false},              // the highest pair
        {"3D 3C 3H 5S KD", "AD AC AH", false},              // a lower three
        {"3C 4H 5S 6D 8C 9H 2S", "10S JS QS KS AS", false}, // the top straight flush
        {"AS 2S", "3D 5D 10D KD 2D", false},                // fewer cards than the desk
        {"3C 4H 5S 6D 7C 9H", "4D 5D 6D 7D 8D", false},     // a straight is no answer to a straight flush
        {"8C 9C 10C JC QC 3H", "3D 4D 5D 6D 7D", true},     // a higher straight flush
        {"4D 5C 6H 7S 9D", "", false},                      // nothing on the desk
        {"3S 4D 5C 6H 7S 8D 9C 10H JS QD KC AH 2S", "10H JH QH KH AH", true}, // a dragon beats all
        {"3D 5H 7C 9S JD KH 2C", "2D", true},                                 // 2C over 2D
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.hand) + " against " + c.desk);
        CNpc seat = Seat(c.hand);
        EXPECT_EQ(CanBeatDesk(seat, Cards(c.desk)), c.beats);
    }
}

// The search reads the hand only: the hand and what the prompt then suggests are as without it.
TEST(BeatSearch, LeavesTheHandAndThePromptAlone)
{
    CTidiedCard rules;
    const SCase withSuggestion[] = {
        {"3C 4D 5H 6S 7C 9H 9S JD QH KS AC 2D 2S", "8D", "9H"},
        {"3C 3S 5H 5S 7C 9H 9S JD QH KS AC 2D 2S", "4D 4C", "5H 5S"},
        {"3C 4D 5H 6S 7C 8H 9S JD QH KS AC 2D 2S", "3D 4C 5D 6C 7D", "4D 5H 6S 7C 8H"},
    };
    for (const auto &cases : {std::vector<SCase>(std::begin(kMissed), std::end(kMissed)),
                              std::vector<SCase>(std::begin(withSuggestion), std::end(withSuggestion))}) {
        for (const SCase &c : cases) {
            SCOPED_TRACE(std::string(c.hand) + " against " + c.desk);
            const VecCard desk = Cards(c.desk);
            CNpc plain = Seat(c.hand), searched = Seat(c.hand);
            const bool could = plain.AI_Suggest_Can_Follow(desk);
            const VecCard expected = plain.AI_Suggest_Player0_Follow(desk);
            CanBeatDesk(searched, desk);
            EXPECT_EQ(CardsToString(searched.GetHandCard()), CardsToString(plain.GetHandCard()));
            EXPECT_EQ(searched.AI_Suggest_Can_Follow(desk), could);
            EXPECT_EQ(CardsToString(searched.AI_Suggest_Player0_Follow(desk)), CardsToString(expected));
        }
    }
}

// Over simulated matches: every seat-0 play the prompt found is one the search calls beatable,
// and the passes the search calls beatable are exactly the prompt's known misses.
TEST(BeatSearch, AgreesWithThePromptWhereThePromptFindsAPlay)
{
    CMatchDriver driver;
    int following = 0, promptPlays = 0, missed = 0;
    zarntest::TurnHook hook(driver.Match(), [&](const SPlayRecord &r, const CMatch &) {
        if (r.nSeat != 0 || r.bLead)
            return;
        ++following;
        CNpc seat(0);
        seat.SetAI(1, 1);
        for (const SCard &c : r.vHandBefore)
            seat.HandCardIn(c);
        const bool beats = CanBeatDesk(seat, r.vDesk);
        if (!r.vCards.empty()) {
            ++promptPlays;
            EXPECT_TRUE(beats) << CardsToString(r.vHandBefore) << " played " << CardsToString(r.vCards) << " on "
                               << CardsToString(r.vDesk);
        } else if (beats) {
            ++missed;
        }
    });
    for (int m = 0; m < 3000; ++m)
        ASSERT_TRUE(driver.PlayMatch(MatchSeed(1, m)).bFinished);
    EXPECT_GT(promptPlays, 1000);
    EXPECT_GT(following, promptPlays);
    // Matches 488, 2548, 2894 and 2909 of seed 1: the prompt finds nothing against a flush
    // the hand can beat.
    EXPECT_EQ(missed, 4);
}

} // namespace
