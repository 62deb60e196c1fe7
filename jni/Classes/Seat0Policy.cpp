/*
 * Picks the cards one seat selects, from its hand and the desk.
 */
#include "Seat0Policy.h"

VecCard Seat0Selection(CNpc &seat, const VecCard &desk)
{
    const VecCard &hand = seat.GetHandCard();
    if (!desk.empty()) {
        if (!seat.AI_Suggest_Can_Follow(desk))
            return VecCard();
        return seat.AI_Suggest_Player0_Follow(desk);
    }
    if (hand.empty() || seat.isHandDragon())
        return hand;
    VecCard lowest;
    // Takes the leading run of equal values: 3 3 5 gives two cards, 4 4 4 4 gives three.
    for (size_t i = 0; i < hand.size() && i < 3 && hand[i]._value == hand[0]._value; ++i)
        lowest.push_back(hand[i]);
    return lowest;
}
