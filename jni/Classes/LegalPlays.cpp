// The legal-play generator: singles, pairs, threes, five-card hands and the dragon of a hand.
#include "LegalPlays.h"

namespace {

constexpr int kDiamond3 = 0; // the 3 of diamonds: value 0, suit 0

// Builds the plays of one hand. The constructor sorts the hand's bits into a list per value, Make
// picks the shapes that fit the desk's size, and each shape hands its cards to Add, where they are
// tested and appended. The desk and the output are held by reference and must outlive the object.
class CPlayMaker
{
public:
    CPlayMaker(std::uint64_t hand, const VecCard &desk, const SRuleOptions &options, VecPlay &out)
        : m_hand(hand), m_desk(desk), m_rules(options), m_out(out)
    {
        // The duty to play the 3 of diamonds (bit 0) exists only on a lead; against a desk it is
        // off even when the hand holds the card.
        m_bMust3 = desk.empty() && (hand & 1) != 0;
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            m_aCount[v] = 0;
            for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
                // Suits are visited upwards, so each list ascends. The card of value 12 and suit 3
                // is number 12 * 4 + 3 = 51, the highest.
                if (hand & (std::uint64_t(1) << (v * 4 + s)))
                    m_aByValue[v][m_aCount[v]++] = static_cast<std::uint8_t>(v * 4 + s);
            }
        }
    }

    void Make()
    {
        const std::size_t n = m_desk.size();
        if (m_desk.empty() || n == 1)
            Singles();
        if (m_desk.empty() || n == 2)
            Pairs();
        if (m_desk.empty() || n == 3)
            Threes();
        if (m_desk.empty() || n == 5) {
            Straights();
            Flushes();
            Gourds();
            Irons();
        }
        // Tried at every desk size; against a desk of a size not listed above it is the only play.
        Dragon();
    }

private:
    // Keeps the cards in the order given, which is also the order the rule check sees, so callers
    // must pass them in their type's arrangement. The count may be at most 13, the size of aCards.
    void Add(const std::uint8_t *cards, int count, int type)
    {
        SPlay play;
        play.nCount = static_cast<std::uint8_t>(count);
        play.nType = static_cast<std::int8_t>(type);
        for (int i = 0; i < count; ++i) {
            play.aCards[i] = cards[i];
            // The cards 0 and 2, a pair of 3s, give the mask 1 + 4 = 5.
            play.uMask |= std::uint64_t(1) << cards[i];
        }
        if (m_desk.empty()) {
            // The dragon comes with type -1 and so skips the comparison with the desk. On a lead
            // it passes the diamond test too, since it is the whole hand.
            if (m_bMust3 && (play.uMask & (std::uint64_t(1) << kDiamond3)) == 0)
                return;
        } else if (type >= 0 && !m_rules.IsTypeCardsGreatAnother(play.Cards(), m_desk)) {
            return;
        }
        m_out.push_back(play);
    }

    void Singles()
    {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            for (int i = 0; i < m_aCount[v]; ++i)
                Add(&m_aByValue[v][i], 1, CARDS_SINGLE);
        }
    }

    void Pairs()
    {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            const std::uint8_t *c = m_aByValue[v];
            for (int i = 0; i < m_aCount[v]; ++i) {
                // Starting after i makes each pair once: four cards of a value give six.
                for (int j = i + 1; j < m_aCount[v]; ++j) {
                    const std::uint8_t pair[2] = {c[i], c[j]};
                    Add(pair, 2, CARDS_PAIR);
                }
            }
        }
    }

    // The three-card combinations of value v (at most four cards: at most four threes).
    int ThreesOf(int v, std::uint8_t out[4][3]) const
    {
        static const int kLeaveOut[4] = {3, 2, 1, 0};
        const std::uint8_t *c = m_aByValue[v];
        if (m_aCount[v] < 3)
            return 0;
        if (m_aCount[v] == 3) {
            out[0][0] = c[0];
            out[0][1] = c[1];
            out[0][2] = c[2];
            return 1;
        }
        // Four cards: each three leaves one out (the highest first, as the lexical order).
        for (int k = 0; k < 4; ++k) {
            int j = 0;
            for (int i = 0; i < 4; ++i) {
                // j counts the cards kept and stays within 0 to 2, so the remainder does not alter
                // the index. Leaving out position 3 gives c[0], c[1], c[2]; leaving out position 2
                // gives c[0], c[1], c[3].
                if (i != kLeaveOut[k])
                    out[k][j++ % 3] = c[i];
            }
        }
        return 4;
    }

    void Threes()
    {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            std::uint8_t threes[4][3];
            const int k = ThreesOf(v, threes);
            for (int i = 0; i < k; ++i)
                Add(threes[i], 3, CARDS_THREE);
        }
    }

    // One card of each value of a straight's row, in row order: a straight flush when all
    // share a suit.
    void Straights()
    {
        for (const auto &row : STRAIGHT_VALUE) {
            bool all = true;
            for (int v : row)
                all = all && m_aCount[v] > 0;
            // The loop below reads a card of each value before it tests any count, so a row with a
            // missing value must be left here.
            if (!all)
                continue;
            // One digit per value of the row, counting like an odometer with the last digit
            // fastest. Holding 2, 1, 1, 1 and 3 cards of the five values gives 2 * 3 = 6 plays.
            int at[5] = {0, 0, 0, 0, 0};
            for (;;) {
                std::uint8_t cards[5];
                bool oneSuit = true;
                for (int i = 0; i < 5; ++i) {
                    cards[i] = m_aByValue[row[i]][at[i]];
                    // The low two bits of a card are its suit.
                    oneSuit = oneSuit && (cards[i] & 3) == (cards[0] & 3);
                }
                Add(cards, 5, oneSuit ? CARDS_STRAIGHT_FLUSH : CARDS_STRAIGHT);
                int i = 4;
                // A digit that reaches its count goes back to 0 and carries to the left; a carry
                // past the first digit ends the row.
                while (i >= 0 && ++at[i] == m_aCount[row[i]]) {
                    at[i] = 0;
                    --i;
                }
                if (i < 0)
                    break;
            }
        }
    }

    // Five cards of one suit have five different values, so holding a row here means being that
    // row. Straights has already made those cards as a straight flush, and leaving them out of
    // Flushes keeps each set of cards single.
    static bool HoldsStraightRow(int values)
    {
        for (const auto &row : STRAIGHT_VALUE) {
            int rowValues = 0;
            for (int v : row)
                rowValues |= 1 << v;
            if ((values & rowValues) == rowValues)
                return true;
        }
        return false;
    }

    // Five cards of one suit, ascending, that are not a straight's row.
    void Flushes()
    {
        for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
            std::uint8_t suit[CARD_VALUE_COUNT];
            int n = 0;
            for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
                if (m_hand & (std::uint64_t(1) << (v * 4 + s)))
                    suit[n++] = static_cast<std::uint8_t>(v * 4 + s);
            }
            if (n < 5)
                continue;
            int at[5] = {0, 1, 2, 3, 4};
            for (;;) {
                std::uint8_t cards[5];
                int values = 0;
                for (int i = 0; i < 5; ++i) {
                    cards[i] = suit[at[i]];
                    values |= 1 << (cards[i] >> 2);
                }
                if (!HoldsStraightRow(values))
                    Add(cards, 5, CARDS_FLUSH);
                int i = 4;
                // Position i may rise to n - 5 + i, which leaves room for those after it. With n =
                // 6, {0, 1, 2, 3, 5} has its last position at the limit 5, so the fourth goes from
                // 3 to 4 and the last is set to 5 again: {0, 1, 2, 4, 5}.
                while (i >= 0 && at[i] == n - 5 + i)
                    --i;
                if (i < 0)
                    break;
                ++at[i];
                for (int j = i + 1; j < 5; ++j)
                    at[j] = at[j - 1] + 1;
            }
        }
    }

    // Three of one value, then a pair of another.
    void Gourds()
    {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            std::uint8_t threes[4][3];
            const int k = ThreesOf(v, threes);
            // Each three meets each pair: four 3s and two 4s make 4 * 1 = 4 gourds.
            for (int t = 0; t < k; ++t) {
                for (int w = 0; w < CARD_VALUE_COUNT; ++w) {
                    if (w == v)
                        continue;
                    const std::uint8_t *c = m_aByValue[w];
                    for (int i = 0; i < m_aCount[w]; ++i) {
                        for (int j = i + 1; j < m_aCount[w]; ++j) {
                            const std::uint8_t cards[5] = {threes[t][0], threes[t][1], threes[t][2], c[i], c[j]};
                            Add(cards, 5, CARDS_GOURD);
                        }
                    }
                }
            }
        }
    }

    // Four of one value, then any other card.
    void Irons()
    {
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            if (m_aCount[v] != 4)
                continue;
            for (int w = 0; w < CARD_VALUE_COUNT; ++w) {
                if (w == v)
                    continue;
                // Each card outside the four is a kicker once, so a hand of 13 cards with one four
                // makes 9 irons.
                for (int i = 0; i < m_aCount[w]; ++i) {
                    const std::uint8_t *f = m_aByValue[v];
                    const std::uint8_t cards[5] = {f[0], f[1], f[2], f[3], m_aByValue[w][i]};
                    Add(cards, 5, CARDS_IRON);
                }
            }
        }
    }

    // The whole hand when it holds the thirteen values once each.
    void Dragon()
    {
        std::uint8_t cards[13];
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            // A value missing or held twice rules the dragon out, so the cards array is full
            // whenever Add is reached.
            if (m_aCount[v] != 1)
                return;
            cards[v] = m_aByValue[v][0];
        }
        Add(cards, 13, -1);
    }

    const std::uint64_t m_hand;
    const VecCard &m_desk;
    const CTidiedCard m_rules;
    VecPlay &m_out;
    bool m_bMust3 = false;
    // Row v is filled only up to m_aCount[v]; the entries after that are never written and must
    // not be read.
    std::uint8_t m_aByValue[CARD_VALUE_COUNT][CARD_TYPE_COUNT];
    int m_aCount[CARD_VALUE_COUNT];
};

} // namespace

VecCard SPlay::Cards() const
{
    VecCard cards;
    for (int i = 0; i < nCount; ++i)
        cards.push_back(Card(i));
    return cards;
}

VecCard CardsOfMask(std::uint64_t mask)
{
    VecCard cards;
    // Takes the lowest set bit each time and then clears it: bits 1 and 5 give value 0 of suit 1,
    // then value 1 of suit 1. The loop test also keeps zero away from __builtin_ctzll, whose
    // result is undefined for it.
    while (mask) {
        const int i = __builtin_ctzll(mask);
        cards.push_back(SCard(i & 3, i >> 2));
        mask &= mask - 1;
    }
    return cards;
}

void LegalPlays(std::uint64_t hand, const VecCard &desk, const SRuleOptions &options, VecPlay &out)
{
    // Stray bits go before the empty test, so a hand made only of them adds nothing.
    hand &= kAllCardsMask;
    if (!hand)
        return;
    CPlayMaker(hand, desk, options, out).Make();
}
