// The checks of a play, by positions in the hand or as a set of cards, and the reason for a refusal.
#include "PlayRefusal.h"

#include "CardMask.h"

#include <algorithm>
#include <cstdint>

namespace {

// Sizes a follow can be compared with. A 13-card dragon on the desk gives false, so the caller
// answers DoesNotBeat.
bool IsPlayableDesk(const VecCard &desk)
{
    const std::size_t n = desk.size();
    return n == 1 || n == 2 || n == 3 || n == 5;
}

// ArrangedHandType of valid, distinct cards.
int ArrangedType(const VecCard &cards)
{
    const std::size_t n = cards.size();
    auto same = [&](std::size_t i, std::size_t j) { return cards[i]._value == cards[j]._value; };
    if (n == 1)
        return CARDS_SINGLE;
    if (n == 2)
        return same(0, 1) ? CARDS_PAIR : -1;
    if (n == 3)
        return same(0, 1) && same(1, 2) ? CARDS_THREE : -1;
    if (n != 5)
        return -1;

    // Position matters here: four equal cards must come first and the odd one last. Values 4 4 4 4
    // 9 pass, while 9 4 4 4 4 matches nothing below and ends as -1.
    if (same(0, 1) && same(1, 2) && same(2, 3) && !same(3, 4))
        return CARDS_IRON;
    // The three come before the pair, so 4 4 4 9 9 passes and 4 4 9 9 9 does not.
    if (same(0, 1) && same(1, 2) && same(3, 4) && !same(2, 3))
        return CARDS_GOURD;

    bool oneSuit = true;
    int values = 0; // the values held, one bit each
    for (std::size_t i = 0; i < 5; ++i) {
        oneSuit = oneSuit && cards[i]._type == cards[0]._type;
        values |= 1 << cards[i]._value;
    }
    // A straight is held in the order of its row; rows start at distinct values.
    for (const auto &row : STRAIGHT_VALUE) {
        if (row[0] != cards[0]._value)
            continue;
        bool inOrder = true;
        for (std::size_t i = 1; i < 5; ++i)
            inOrder = inOrder && cards[i]._value == row[i];
        if (inOrder)
            return oneSuit ? CARDS_STRAIGHT_FLUSH : CARDS_STRAIGHT;
        // No other row starts with this value, so the search can stop; the cards may still be a
        // flush.
        break;
    }
    if (!oneSuit)
        return -1;
    // A flush: ascending, and not the values of a straight (that would be a straight flush held out of order).
    for (std::size_t i = 0; i + 1 < 5; ++i) {
        if (!(cards[i] < cards[i + 1]))
            return -1;
    }
    // One suit with exactly a row's values reaches this point only when its order is not the
    // row's, since the loop above already returned for a match.
    for (const auto &row : STRAIGHT_VALUE) {
        int rowValues = 0;
        for (int v : row)
            rowValues |= 1 << v;
        if ((values & rowValues) == rowValues)
            return -1;
    }
    return CARDS_FLUSH;
}

} // namespace

// Runs the seat's own selection checks first, and only after a refusal asks GetAllowTypeCard
// whether the cards form a hand at all, which separates NotAHand from the other reasons.
EPlayRefusal ExplainRefusal(CPlayer &seat, const VecCard &desk, const std::vector<int> &selection)
{
    if (selection.empty())
        return EPlayRefusal::NothingChosen;
    const int size = seat.GetHandCardNum();
    std::uint64_t seen = 0;
    for (int i : selection) {
        // The range tests come before the shift, which is undefined for a negative count or one of
        // 64 and more. A position given twice, such as 3 and 3, finds its bit already set.
        if (i < 0 || i >= size || i >= 64 || (seen & (std::uint64_t(1) << i)))
            return EPlayRefusal::NotInHand;
        seen |= std::uint64_t(1) << i;
    }
    // The seat's methods take the positions by non-const reference, so they work on a copy, which
    // is restored before the second check.
    std::vector<int> sel = selection;
    if (desk.empty()) {
        if (seat.SelCard_Can_ActiveRight_OutCard(sel))
            return EPlayRefusal::None;
        sel = selection;
        if (seat.GetAllowTypeCard(sel).empty())
            return EPlayRefusal::NotAHand;
        // The cards form a hand, so the lead can only have failed for leaving out the 3 of
        // diamonds the seat holds.
        return EPlayRefusal::NoDiamond3;
    }
    if (seat.SelCard_Can_Follow_OutCard(desk, sel))
        return EPlayRefusal::None;
    sel = selection;
    if (seat.GetAllowTypeCard(sel).empty())
        return EPlayRefusal::NotAHand;
    return EPlayRefusal::DoesNotBeat;
}

EPlayRefusal ExplainCardsRefusal(CPlayer &seat, const VecCard &desk, const VecCard &cards)
{
    if (cards.empty())
        return EPlayRefusal::NothingChosen;
    const std::uint64_t held = HeldCardMask(seat.GetHandCard());
    std::uint64_t played = 0;
    // The bits of played outside held are cards the seat lacks.
    if (!AddToCardMask(played, cards) || (played & ~held) != 0)
        return EPlayRefusal::NotInHand;
    return ExplainHeldCardsRefusal(seat.GetHandCardNum(), (held & CardBit(SCard(0, 0))) != 0, desk, cards,
                                   seat.GetRuleOptions());
}

EPlayRefusal ExplainHeldCardsRefusal(int handSize, bool holdsDiamond3, const VecCard &desk, const VecCard &cards,
                                     const SRuleOptions &options)
{
    if (cards.empty())
        return EPlayRefusal::NothingChosen;
    // The whole hand as a dragon beats everything.
    if (cards.size() == 13 && handSize == 13 && IsDragonSet(cards))
        return EPlayRefusal::None;
    // A set in its type's arrangement is classified by GetCardsType as that type.
    if (ArrangedType(cards) < 0)
        return EPlayRefusal::NotAHand;
    if (desk.empty()) {
        // The first play of the match holds the 3 of diamonds.
        if (holdsDiamond3 && !IsItemInVector(cards, SCard(0, 0), SCardEqual()))
            return EPlayRefusal::NoDiamond3;
        return EPlayRefusal::None;
    }
    // The size test short-circuits, so the comparison is never asked about a desk of another size,
    // such as a dragon.
    if (!IsPlayableDesk(desk) || !CTidiedCard(options).IsTypeCardsGreatAnother(cards, desk))
        return EPlayRefusal::DoesNotBeat;
    return EPlayRefusal::None;
}

const char *RefusalReason(EPlayRefusal why)
{
    switch (why) {
    case EPlayRefusal::None:
        return "none";
    case EPlayRefusal::NothingChosen:
        return "no cards chosen";
    case EPlayRefusal::NoDiamond3:
        return "the first play leaves out the 3 of diamonds";
    case EPlayRefusal::NotAHand:
        return "not a hand";
    case EPlayRefusal::DoesNotBeat:
        return "does not beat the desk";
    case EPlayRefusal::NotInHand:
        return "cards not in the hand";
    case EPlayRefusal::CannotPass:
        return "a pass while leading";
    case EPlayRefusal::NoTurn:
        return "not on turn";
    }
    // Reached only by a value outside the enum, as the switch covers each enumerator.
    return "unknown";
}

bool IsDragonSet(const VecCard &cards)
{
    if (cards.size() != 13)
        return false;
    int seen = 0;
    for (const SCard &c : cards) {
        // Validity is tested before the value is used as a shift count. Thirteen cards without a
        // repeated value must hold each value once.
        if (!IsValidCard(c) || (seen & (1 << c._value)))
            return false;
        seen |= 1 << c._value;
    }
    return true;
}

int ArrangedHandType(const VecCard &cards)
{
    // The mask itself is not used: filling it rejects the invalid or repeated cards that
    // ArrangedType relies on not getting.
    std::uint64_t mask = 0;
    if (!AddToCardMask(mask, cards))
        return -1;
    return ArrangedType(cards);
}
