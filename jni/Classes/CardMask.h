// Sets of distinct cards as 52-bit masks, for checks that a card is held, played once, or missing.
#ifndef ZARN_CARD_MASK_H
#define ZARN_CARD_MASK_H

#include "TidiedCard.h"

#include <cstdint>

inline bool IsValidCard(const SCard &c)
{
    return c._type >= 0 && c._type < CARD_TYPE_COUNT && c._value >= 0 && c._value < CARD_VALUE_COUNT;
}

// The card's bit, in card order (3D is bit 0, 2S bit 51); the card must be valid.
inline std::uint64_t CardBit(const SCard &c)
{
    return std::uint64_t(1) << (c._value * CARD_TYPE_COUNT + c._type);
}

// The mask of a hand the match holds (its cards are valid and distinct; an invalid one sets a
// wrong bit, never an out-of-range shift).
inline std::uint64_t HeldCardMask(const VecCard &hand)
{
    std::uint64_t mask = 0;
    for (const SCard &c : hand)
        mask |= std::uint64_t(1) << ((c._value * CARD_TYPE_COUNT + c._type) & 63);
    return mask;
}

// Adds the cards to the mask; false at the first invalid card or card already in it.
inline bool AddToCardMask(std::uint64_t &mask, const VecCard &cards)
{
    for (const SCard &c : cards) {
        if (!IsValidCard(c))
            return false;
        const std::uint64_t b = CardBit(c);
        if (mask & b)
            return false;
        mask |= b;
    }
    return true;
}

constexpr std::uint64_t kAllCardsMask = (std::uint64_t(1) << (CARD_TYPE_COUNT * CARD_VALUE_COUNT)) - 1;

#endif
