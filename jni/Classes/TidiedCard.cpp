// Classification and comparison of card sets, and the unseen-cards test.
#include "TidiedCard.h"

#include <cstdint>
#include <cstdlib>

namespace {
const char *const kFile = "jni/Classes/TidiedCard.cpp";

// Row of STRAIGHT_VALUE whose first value is the set's first card (row 0 when none matches).
int StraightRow(const VecCard &cards)
{
    // Looks at the first card alone, so the set must be held in its row's order: 10 J Q K A starts
    // with value 7 and gives row 9.
    for (int k = 0; k < 10; ++k) {
        if (STRAIGHT_VALUE[k][0] == cards[0]._value)
            return k;
    }
    return 0;
}
} // namespace

int RANDOM(int a, int b)
{
    if (b < a)
        return a;
    // Widened to 64 bits, since b - a + 1 can overflow an int when the bounds lie far apart.
    const long long span = static_cast<long long>(b) - a + 1;
    return static_cast<int>(a + static_cast<long long>(rand()) % span);
}

CTidiedCard::CTidiedCard() = default;

void CTidiedCard::ClearGroup()
{
    m_vGroups.clear();
}

int CTidiedCard::GetCardsType(const VecCard &cards) const
{
    switch (cards.size()) {
    case 1:
        return CARDS_SINGLE;
    case 2:
        return CARDS_PAIR;
    case 3:
        return CARDS_THREE;
    case 5:
        break;
    default:
        ZARN_ASSERT(false, kFile, "int CTidiedCard::GetCardsType(const VecCard &)");
    }

    // Relies on the arrangement: a legal straight or flush has no two equal values, and a gourd
    // such as 7 7 7 9 9 changes value between positions 2 and 3, where an iron does not.
    if (cards[0]._value == cards[1]._value)
        return cards[2]._value == cards[3]._value ? CARDS_IRON : CARDS_GOURD;

    // Mixed suits are taken for a straight without checking the sequence, as the set must be
    // legal.
    for (int i = 1; i < 5; ++i) {
        if (cards[i]._type != cards[0]._type)
            return CARDS_STRAIGHT;
    }
    // A straight flush when the values of some row all occur among the five.
    unsigned values = 0;
    for (int c = 0; c < 5; ++c) {
        if (cards[c]._value >= 0 && cards[c]._value < CARD_VALUE_COUNT)
            values |= 1u << cards[c]._value;
    }
    for (int k = 0; k < 10; ++k) {
        unsigned row = 0;
        for (int j = 0; j < 5; ++j)
            row |= 1u << STRAIGHT_VALUE[k][j];
        if ((values & row) == row)
            return CARDS_STRAIGHT_FLUSH;
    }
    return CARDS_FLUSH;
}

bool CTidiedCard::CompareByType(const VecCard &a, const VecCard &b) const
{
    const int ta = GetCardsType(a);
    const int tb = GetCardsType(b);
    // Among five-card types the higher number wins, so a flush (4) beats a straight (3) whatever
    // their cards.
    if (ta != tb)
        return CARDS_TYPE_SIZE[ta] == CARDS_TYPE_SIZE[tb] && ta > tb;

    switch (ta) {
    case CARDS_SINGLE:
        return a[0] > b[0];
    case CARDS_PAIR: {
        if (a[0]._value != b[0]._value)
            return a[0]._value > b[0]._value;
        // Of two equal-ranked pairs from one deck, the one with the spade wins. Suits 0 and 3
        // against 1 and 2 both sum to 3, so the wider gap (3 against 1) decides; with equal gaps,
        // as 1 and 3 against 0 and 2, the sum does.
        const int da = std::abs(a[0]._type - a[1]._type);
        const int db = std::abs(b[0]._type - b[1]._type);
        if (da < db)
            return false;
        return a[0]._type + a[1]._type >= b[0]._type + b[1]._type;
    }
    case CARDS_THREE:
    case CARDS_GOURD:
    case CARDS_IRON:
        // One deck holds no second three or four of the same value, so no tie-break is needed.
        return a[0]._value > b[0]._value;
    case CARDS_STRAIGHT:
    case CARDS_STRAIGHT_FLUSH: {
        const int ra = StraightRow(a);
        const int rb = StraightRow(b);
        if (ra != rb)
            return ra > rb;
        const int top = STRAIGHT_TOP_POS[ra];
        return a[top]._type > b[top]._type;
    }
    case CARDS_FLUSH: {
        // With the option on, suit outranks the values; without it, suit only breaks a tie of all
        // five.
        const bool bySuit = m_ruleOptions.bFlushBySuit;
        if (bySuit && a[4]._type != b[4]._type)
            return a[4]._type > b[4]._type;
        for (int i = 4; i >= 0; --i) {
            if (a[i]._value != b[i]._value)
                return a[i]._value > b[i]._value;
        }
        return bySuit ? false : a[4]._type > b[4]._type;
    }
    default:
        return false;
    }
}

bool CTidiedCard::HasSameCard(const VecCard &a, const VecCard &b) const
{
    for (const SCard &x : a) {
        for (const SCard &y : b) {
            if (x == y)
                return true;
        }
    }
    return false;
}

bool CTidiedCard::isBiggestCard_SingleOrPairOrThree(const VecCard &known, const VecCard &cards) const
{
    const int n = static_cast<int>(cards.size());
    // Only singles, pairs and threes are judged; anything else is never called unbeatable.
    if (n < 1 || n > 3)
        return false;

    // The deck in card order without the known cards.
    std::uint64_t seen = 0;
    for (const SCard &c : known) {
        if (c._type >= 0 && c._type < CARD_TYPE_COUNT && c._value >= 0 && c._value < CARD_VALUE_COUNT)
            seen |= std::uint64_t(1) << (c._value * CARD_TYPE_COUNT + c._type);
    }
    VecCard remaining;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            if (!(seen >> (v * CARD_TYPE_COUNT + t) & 1))
                remaining.push_back(SCard(t, v));
        }
    }

    const int count = static_cast<int>(remaining.size());
    VecCard candidate;
    // Equal values are adjacent in remaining, so each start takes the cards right after it. When
    // the judged pair is itself in known, at most two cards of its value remain, so no rival pair
    // of that value is missed.
    for (int i = 0; i < count - (n - 1); ++i) {
        candidate.assign(1, remaining[i]);
        for (int j = i + 1; j < count && static_cast<int>(candidate.size()) < n; ++j) {
            if (remaining[j]._value != remaining[i]._value)
                break;
            candidate.push_back(remaining[j]);
        }
        if (static_cast<int>(candidate.size()) == n && IsTypeCardsGreatAnother(candidate, cards))
            return false;
    }
    // Also reached when fewer than n cards are unseen.
    return true;
}
