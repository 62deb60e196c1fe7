// The hand's layout order: by value it is the hand's own order; by suit it groups the suits.
#include "Cards.h"
#include "HandOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zarntest::Cards;

TEST(HandOrder, ByValueIsTheHandsOwnOrder)
{
    VecCard hand = Cards("3D 3S 5C 7H 7S 10D QC KH AS 2D");
    // The layout order holds positions in the hand, so the hand is sorted first and must not be
    // rearranged afterwards.
    std::sort(hand.begin(), hand.end(), SCardSort());
    const std::vector<int> order = HandLayoutOrder(hand, EHandOrder::ByValue);
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], static_cast<int>(i));
}

TEST(HandOrder, BySuitGroupsTheSuitsEachFromItsLowestValue)
{
    VecCard hand = Cards("3D 3S 5C 7H 7S 10D QC KH AS 2D");
    std::sort(hand.begin(), hand.end(), SCardSort());
    const std::vector<int> order = HandLayoutOrder(hand, EHandOrder::BySuit);
    VecCard laidOut;
    for (int i : order)
        laidOut.push_back(hand[static_cast<size_t>(i)]);
    // Suits run diamonds, clubs, hearts, spades, and the 2 ranks highest: 3D 10D 2D.
    EXPECT_EQ(laidOut, Cards("3D 10D 2D 5C QC 7H KH 3S 7S AS")); // rightmost first
    // Sorted, a complete order reads 0, 1, 2 and so on. A position given twice breaks this: 0, 1,
    // 1, 3 fails at index 2.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], static_cast<int>(i)) << "every card once";
    EXPECT_TRUE(HandLayoutOrder(VecCard(), EHandOrder::BySuit).empty());
}

} // namespace
