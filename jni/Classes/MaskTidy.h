// The five-card group search of hand tidying on 52-bit card sets: the same groups, the same
// tree order and the same best split as CTidiedCard's detectors, GetGroupNodeAdv and TidyCard,
// with the counts per value built once per node and no heap allocation. For hands of at most
// 13 distinct cards (IsPlainHand); the callers keep the vector operations for anything else.
#ifndef ZARN_MASK_TIDY_H
#define ZARN_MASK_TIDY_H

#include "TidiedCard.h"

#include <cstdint>

namespace zarn_mask {

// A set of cards, one bit per card: bit suit * 13 + value.
typedef std::uint64_t CardSet;

constexpr int kMaxHand = 13;

inline CardSet CardBit(int suit, int value)
{
    return CardSet(1) << (suit * CARD_VALUE_COUNT + value);
}

// The set of cards; also true in plain when cards holds at most 13 distinct, valid cards.
CardSet ToSet(const VecCard &cards, bool *plain = nullptr);
// True when the search on sets gives what the vector operations give: at most 13 distinct cards.
bool IsPlainHand(const VecCard &cards);
// The cards of a set in card order (by value, then suit), appended to out.
void AppendCards(CardSet set, VecCard &out);

// A five-card group as the detectors build it; its cards follow from the set (Arrange).
struct SGroup
{
    CardSet set;
    double score;
    int type;
    int value; // as CCardGroup::m_nValue
};

// The group's five cards in the arrangement of its type.
void Arrange(const SGroup &group, SCard out[5]);

// The detectors' groups of one kind (0 straight flush, 1 iron, 2 gourd, 3 flush, 4 straight),
// as GetStraightFlushCard ... GetStraightCard give them; returns the count (at most kMaxKindGroups).
constexpr int kMaxKindGroups = 16;
int KindGroups(CardSet cards, int kind, SGroup out[kMaxKindGroups]);

// TidyCard: the best split of cards into five-card groups (path[0..depth), root first) and the
// cards left free. False when no split has an average above 0 (TidyCard then gives nothing).
constexpr int kMaxDepth = 3;
bool BestSplit(CardSet cards, SGroup path[kMaxDepth], int &depth, CardSet &loose);

// Every node of GetGroupNodeAdv's tree from a fresh root, in the order its nodes are created:
// visit(const SGroup &group, double totalScore).
template <class Visit>
void ForEachNode(CardSet cards, Visit &&visit);

// --- implementation of ForEachNode ---

// The pruned groups of the first kind from firstKind on that cards hold; kind is set to it.
int FirstKindGroups(CardSet cards, int firstKind, int &kind, SGroup out[kMaxKindGroups]);

template <class Visit>
void VisitBelow(CardSet cards, int firstKind, double total, Visit &visit)
{
    SGroup groups[kMaxKindGroups];
    int kind = 0;
    const int n = FirstKindGroups(cards, firstKind, kind, groups);
    for (int i = 0; i < n; ++i) {
        const double childTotal = total + groups[i].score;
        visit(static_cast<const SGroup &>(groups[i]), childTotal);
        VisitBelow(cards & ~groups[i].set, kind, childTotal, visit);
    }
}

template <class Visit>
void ForEachNode(CardSet cards, Visit &&visit)
{
    VisitBelow(cards, 0, 0.0, visit);
}

} // namespace zarn_mask

#endif
