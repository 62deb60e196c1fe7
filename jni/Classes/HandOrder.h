// The order in which the human's hand is laid out: by value (the hand as the rules keep it) or by
// suit then value. Only the layout changes: a card keeps its place in the hand, so selections,
// hints and plays name the same cards in either order.
#ifndef ZARN_HAND_ORDER_H
#define ZARN_HAND_ORDER_H

#include "PlayerOptions.h"
#include "TidiedCard.h"

#include <vector>

// For each place of the laid-out hand, from the rightmost (place 0, on top) to the leftmost, the
// position in `hand` of the card shown there. By value it is 0, 1, 2, ...; by suit the diamonds
// come first (rightmost), then clubs, hearts and spades, each from its lowest value.
std::vector<int> HandLayoutOrder(const VecCard &hand, EHandOrder order);

#endif
