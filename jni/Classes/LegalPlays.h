// Every legal play of a hand against a desk (or as a lead), each in its type's arrangement, as
// 52-bit card sets (CardMask.h: bit value * 4 + suit) with the cards in the order they are played.
#ifndef ZARN_LEGAL_PLAYS_H
#define ZARN_LEGAL_PLAYS_H

#include "CardMask.h"
#include "RuleOptions.h"
#include "TidiedCard.h"

#include <cstdint>
#include <vector>

// One play: its cards as a set and in their arrangement (a card is value * 4 + suit).
struct SPlay
{
    std::uint64_t uMask = 0;
    std::uint8_t nCount = 0;
    std::int8_t nType = -1; // hand type; -1 for the dragon
    std::uint8_t aCards[13] = {};

    SCard Card(int i) const { return SCard(aCards[i] & 3, aCards[i] >> 2); }
    VecCard Cards() const;
};

typedef std::vector<SPlay> VecPlay;

inline int CardIndex(const SCard &c)
{
    return c._value * CARD_TYPE_COUNT + c._type;
}

// The cards of a set in card order.
VecCard CardsOfMask(std::uint64_t mask);

// Appends to out every play the hand may make: against desk, those of its size that beat it by
// options (and the dragon); on an empty desk, every play, and only those holding the 3 of
// diamonds while the hand holds it. Plays of one set of cards come once.
void LegalPlays(std::uint64_t hand, const VecCard &desk, const SRuleOptions &options, VecPlay &out);

#endif
