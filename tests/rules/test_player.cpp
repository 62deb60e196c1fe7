// A seat's hand and the legality of the human's selections.
#include "Cards.h"
#include "Player.h"

#include <gtest/gtest.h>

#include <algorithm>

using zarntest::Card;
using zarntest::Cards;
using zarntest::CardsToString;

namespace {
CPlayer Seat(const char *hand)
{
    CPlayer p(0);
    // HandCardIn is given one card at a time and the seat keeps its hand sorted, so the strings
    // below may list cards in any order.
    for (const SCard &c : Cards(hand))
        p.HandCardIn(c);
    return p;
}

// Positions of the named cards in the seat's sorted hand, ascending.
std::vector<int> Select(CPlayer &p, const char *cards)
{
    std::vector<int> idx;
    for (const SCard &c : Cards(cards)) {
        auto it = std::find(p.m_vHandCard.begin(), p.m_vHandCard.end(), c);
        // A function that returns a value cannot use ASSERT, so a missing card is reported and the
        // position one past the hand is still added.
        EXPECT_NE(it, p.m_vHandCard.end()) << "not in hand: " << zarntest::CardToString(c);
        idx.push_back(static_cast<int>(it - p.m_vHandCard.begin()));
    }
    std::sort(idx.begin(), idx.end());
    return idx;
}

// Holds 23 cards, more than a full hand of 13, so one hand can supply each selection below;
// FollowMustBeatTheTable counts on the 23.
const char *const kHand = "3H 4C 5H 6S 7D 9D 9C 9H 9S 5D 5S JC QH KS AD 2C 2D 3D 4D 5C 6D 7C 8H";
// One card of each value and no 3D, so the rule about leading with 3D does not come into play when
// the whole hand is led.
const char *const kDragon = "3S 4D 5C 6H 7S 8D 9C TH JS QD KC AH 2S";
} // namespace

TEST(CPlayer, HandBasics)
{
    CPlayer p = Seat("2S 3D 9H 2D");
    EXPECT_EQ(CardsToString(p.GetHandCard()), "3D 9H 2D 2S");
    EXPECT_EQ(p.GetHandCardNum(), 4);
    EXPECT_EQ(p.GetPos(), 0);
    EXPECT_EQ(p.m_pNextPlayer, nullptr);
    EXPECT_FALSE(p.IsPlayerOrNpc());
    EXPECT_EQ(p.remainZarn(), 2);
    EXPECT_TRUE(p.HasDiamond3());
    // Positions refer to the sorted hand 3D 9H 2D 2S: 0 is the 3D, while 1 and 2 are 9H and 2D.
    std::vector<int> sel = {0};
    EXPECT_TRUE(p.IsSelDiamond3(sel));
    sel = {1, 2};
    EXPECT_FALSE(p.IsSelDiamond3(sel));

    // KD is not in the hand and is passed over; the other two still leave.
    p.HandCardOut(Cards("9H KD 2D"));
    EXPECT_EQ(CardsToString(p.GetHandCard()), "3D 2S");

    EXPECT_FALSE(Seat("4D 5C 9H").HasDiamond3());
    EXPECT_FALSE(Seat("3C 3S 4D").HasDiamond3());
    EXPECT_EQ(Seat("4D 5C").remainZarn(), 0);

    p.ClearData();
    EXPECT_EQ(p.GetHandCardNum(), 0);
}

TEST(CPlayer, Dragon)
{
    EXPECT_TRUE(Seat(kDragon).isHandDragon());
    // Thirteen cards are not enough: here the A comes twice and the 2 is absent.
    EXPECT_FALSE(Seat("3S 4D 5C 6H 7S 8D 9C TH JS QD KC AH AS").isHandDragon());
    EXPECT_FALSE(Seat("3S 4D 5C 6H 7S 8D 9C TH JS QD KC AH").isHandDragon());
}

TEST(CPlayer, GetAllowTypeCardArrangesLegalSelections)
{
    struct Row
    {
        const char *selected;
        const char *expected;
        const char *why;
    };
    const Row rows[] = {
        {"9H", "9H", "single"},
        {"9D 9S", "9D 9S", "pair"},
        {"9D 5S", "", "two values"},
        {"9D 9C 9H", "9D 9C 9H", "three"},
        {"9D 9C 5D", "", "three with a stranger"},
        {"9D 9C 9H 9S", "", "four cards"},
        {"3H 4C 5H 6S 7D", "3H 4C 5H 6S 7D", "mixed straight in row order"},
        {"5D 5S 9D 9C 9H", "9D 9C 9H 5D 5S", "gourd: three first"},
        {"AD 2C 3D 4C 5H", "AD 2C 3D 4C 5H", "A2345 held A first"},
        {"JC QH KS AD 2C", "", "JQKA2 of mixed suits is nothing"},
        {"9D 9C 9H 9S 3D", "9D 9C 9H 9S 3D", "iron: four then kicker"},
        {"3D 4D 5D 6D 7D", "3D 4D 5D 6D 7D", "straight flush in row order"},
        {"3D 4D 7D 9D 2D", "3D 4D 7D 9D 2D", "flush ascending"},
        {"3D 4D 5D 9C JC", "", "five cards of no type"},
        {"3H 4C 5H 6S 7D 8H", "", "six cards"},
        {"", "", "nothing selected"},
    };
    // One seat serves all the rows because GetAllowTypeCard only arranges cards and takes none
    // out. Select sorts the positions, so in the A2345 row the A arrives after the 5, and putting
    // it first is the work of the call.
    CPlayer p = Seat(kHand);
    for (const Row &r : rows) {
        std::vector<int> sel = Select(p, r.selected);
        EXPECT_EQ(CardsToString(p.GetAllowTypeCard(sel)), r.expected) << r.selected << ": " << r.why;
    }

    CPlayer flush = Seat("JD QD KD AD 2D");
    std::vector<int> all = {0, 1, 2, 3, 4};
    EXPECT_EQ(CardsToString(flush.GetAllowTypeCard(all)), "JD QD KD AD 2D") << "JQKA2 of one suit is a flush";
}

TEST(CPlayer, BadPositionsAreRefused)
{
    CPlayer p = Seat("9D 9C 9H KS");
    // With four cards the valid positions are 0 to 3, so 4 is just past the end. The repeated ones
    // would pass for a pair or a three if a card could be counted twice.
    const std::vector<std::vector<int>> bad = {{0, 0}, {-1}, {4}, {0, 1, 1}};
    for (std::vector<int> sel : bad) {
        EXPECT_TRUE(p.GetAllowTypeCard(sel).empty());
        EXPECT_FALSE(p.SelCard_Can_ActiveRight_OutCard(sel));
        EXPECT_TRUE(p.ActiveRight_OutCard(sel).empty());
        EXPECT_FALSE(p.SelCard_Can_Follow_OutCard(Cards("3D"), sel));
        EXPECT_TRUE(p.Follow_OutCard(Cards("3D"), sel).empty());
    }
    // Both play calls remove cards when they succeed, so a full hand shows that a refusal changes
    // nothing.
    EXPECT_EQ(p.GetHandCardNum(), 4);
}

TEST(CPlayer, LeadMustIncludeDiamond3WhileHeld)
{
    struct Row
    {
        const char *hand, *selected;
        bool allowed;
        const char *why;
    };
    const Row rows[] = {
        {"3D 4C 5H 6S 7D 9H", "4C", false, "legal single without 3D"},
        {"3D 4C 5H 6S 7D 9H", "3D", true, "3D alone"},
        {"3D 4C 5H 6S 7D 9H", "3D 4C 5H 6S 7D", true, "straight holding 3D"},
        {"3D 3S 9H", "3D 3S", true, "pair holding 3D"},
        {"3C 4C 5H", "4C", true, "no 3D in hand: any legal lead"},
        {"3C 4C 5H", "4C 5H", false, "illegal selection"},
    };
    for (const Row &r : rows) {
        // An accepted lead takes cards out of the hand, so each row starts from a new seat. The
        // check is asked first and the play must agree with it.
        CPlayer p = Seat(r.hand);
        std::vector<int> sel = Select(p, r.selected);
        EXPECT_EQ(p.SelCard_Can_ActiveRight_OutCard(sel), r.allowed) << r.hand << " / " << r.selected << ": " << r.why;
        const VecCard played = p.ActiveRight_OutCard(sel);
        EXPECT_EQ(!played.empty(), r.allowed) << r.why;
        EXPECT_EQ(p.GetHandCardNum(), static_cast<int>(Cards(r.hand).size() - played.size())) << r.why;
    }

    CPlayer p = Seat("3D 5D 5S 9D 9C 9H");
    std::vector<int> sel = Select(p, "3D");
    EXPECT_EQ(CardsToString(p.ActiveRight_OutCard(sel)), "3D");
    // Positions are looked up again because the hand has shrunk: 9D was at 3 and is now at 2. With
    // 3D gone, a legal set without it may lead.
    sel = Select(p, "5D 5S 9D 9C 9H");
    EXPECT_EQ(CardsToString(p.ActiveRight_OutCard(sel)), "9D 9C 9H 5D 5S") << "played in its arrangement";
    EXPECT_EQ(p.GetHandCardNum(), 0);
}

TEST(CPlayer, FollowMustBeatTheTable)
{
    struct Row
    {
        const char *table, *selected;
        bool allowed;
        const char *why;
    };
    // Value decides before suit, so 4C beats 3S; at equal value the suits rise D, C, H, S. Four
    // cards are no legal set, so not even a 2 can follow them.
    const Row rows[] = {
        {"9C", "9H", true, "higher suit"},
        {"9C", "9D", false, "lower suit"},
        {"9C", "9D 9S", false, "pair against single"},
        {"3S", "4C", true, "3D in hand does not matter when following"},
        {"8D 8C", "9D 9S", true, "higher pair"},
        {"3H 4H 5S 6C 7S", "4C 5H 6S 7D 8H", true, "higher straight"},
        {"3H 4H 5S 6C 7S", "5D 5S 9D 9C 9H", true, "gourd beats straight"},
        {"2H", "2C", false, "lower 2"},
        {"", "9H", false, "nothing to beat"},
        {"9H 9S 9D 9C", "2C", false, "no legal set on the table"},
    };
    for (const Row &r : rows) {
        CPlayer p = Seat(kHand);
        std::vector<int> sel = Select(p, r.selected);
        const VecCard table = Cards(r.table);
        EXPECT_EQ(p.SelCard_Can_Follow_OutCard(table, sel), r.allowed)
            << r.table << " / " << r.selected << ": " << r.why;
        const VecCard played = p.Follow_OutCard(table, sel);
        EXPECT_EQ(!played.empty(), r.allowed) << r.why;
        EXPECT_EQ(p.GetHandCardNum(), 23 - static_cast<int>(played.size())) << r.why;
    }
}

TEST(CPlayer, DragonPlaysWholeHandLeadingOrFollowing)
{
    for (bool leading : {true, false}) {
        CPlayer p = Seat(kDragon);
        std::vector<int> all(13);
        for (int i = 0; i < 13; ++i)
            all[i] = i;
        // A straight flush from 9 to K lies on the table, so following shows the dragon beating
        // even that type.
        const VecCard table = Cards("9D TD JD QD KD");
        EXPECT_TRUE(leading ? p.SelCard_Can_ActiveRight_OutCard(all) : p.SelCard_Can_Follow_OutCard(table, all));
        const VecCard played = leading ? p.ActiveRight_OutCard(all) : p.Follow_OutCard(table, all);
        EXPECT_EQ(played.size(), 13u);
        EXPECT_EQ(p.GetHandCardNum(), 0);

        CPlayer q = Seat(kDragon);
        // Leaves out the last position, the 2S, which makes twelve cards of no legal size.
        std::vector<int> twelve(all.begin(), all.begin() + 12);
        EXPECT_FALSE(leading ? q.SelCard_Can_ActiveRight_OutCard(twelve) : q.SelCard_Can_Follow_OutCard(table, twelve));
        EXPECT_TRUE((leading ? q.ActiveRight_OutCard(twelve) : q.Follow_OutCard(table, twelve)).empty());
        EXPECT_EQ(q.GetHandCardNum(), 13);
    }
}
