/*
 * Sorts positions instead of cards, so the hand stays as it was and each shown place still leads
 * back to its card.
 */
#include "HandOrder.h"

#include <algorithm>
#include <numeric>

std::vector<int> HandLayoutOrder(const VecCard &hand, EHandOrder order)
{
    std::vector<int> places(hand.size());
    std::iota(places.begin(), places.end(), 0);
    // Any other order keeps the positions 0, 1, 2 as filled.
    if (order == EHandOrder::BySuit) {
        std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
            const SCard &x = hand[static_cast<size_t>(a)], &y = hand[static_cast<size_t>(b)];
            return x._type != y._type ? x._type < y._type : x._value < y._value;
        });
    }
    return places;
}
