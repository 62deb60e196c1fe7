// The five-card group search on 52-bit card sets.
#include "MaskTidy.h"

#include "SaturatingMath.h"

#include <cstring>

namespace zarn_mask {

namespace {

const char *const kFile = "jni/Classes/TidiedCard.cpp";
constexpr unsigned kValues = (1u << CARD_VALUE_COUNT) - 1;

// The values of each STRAIGHT_VALUE row, one bit per value.
struct SRowMasks
{
    unsigned row[10];
    constexpr SRowMasks() : row()
    {
        for (int k = 0; k < 10; ++k) {
            for (int j = 0; j < 5; ++j)
                row[k] |= 1u << STRAIGHT_VALUE[k][j];
        }
    }
};
constexpr SRowMasks kRows;

double Score(int row, int col)
{
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

// Bits set (without a library call on targets that lack a population-count instruction).
int Count(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// The suits holding five cards or more, one bit per suit, from the four 13-bit suit masks: the
// masks side by side in 16-bit lanes, each lane's bits counted at once, and the lanes of five or
// more gathered into four bits.
unsigned LongSuits(unsigned a, unsigned b, unsigned c, unsigned d)
{
    std::uint64_t x = a | static_cast<std::uint64_t>(b) << 16 | static_cast<std::uint64_t>(c) << 32 |
                      static_cast<std::uint64_t>(d) << 48;
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    x = (x + (x >> 8)) & 0x001F001F001F001Full; // each lane's count, at most 13
    // Bit 7 of a lane is set when its count is at least 5 (5 + 123 = 128, 13 + 123 < 256).
    const std::uint64_t five = ((x + 0x007B007B007B007Bull) >> 7) & 0x0001000100010001ull;
    // Lane k's bit (at 16k) moves to bit 48 + k; the other products land below 48 or past 63.
    return static_cast<unsigned>((five * 0x0001000200040008ull) >> 48) & 0xFu;
}

// Counts per value of one set, built once per search node: the values held in each suit and
// the values held at least 1, 2, 3 and 4 times, one bit per value.
struct SCounts
{
    unsigned suit[CARD_TYPE_COUNT];
    unsigned any;
    unsigned two;
    unsigned three;
    unsigned four;
    unsigned longSuits; // suits holding five cards or more, one bit per suit

    explicit SCounts(CardSet s)
    {
        for (int t = 0; t < CARD_TYPE_COUNT; ++t)
            suit[t] = static_cast<unsigned>(s >> (t * CARD_VALUE_COUNT)) & kValues;
        const unsigned a = suit[0], b = suit[1], c = suit[2], d = suit[3];
        any = a | b | c | d;
        two = (a & b) | (a & c) | (a & d) | (b & c) | (b & d) | (c & d);
        three = (a & b & c) | (a & b & d) | (a & c & d) | (b & c & d);
        four = a & b & c & d;
        longSuits = LongSuits(a, b, c, d);
    }

    // The STRAIGHT_VALUE rows whose values are all in values, one bit per row.
    static unsigned Rows(unsigned values)
    {
        // Bit i of r is value (i - 2) mod 13, so row k is bits k..k+4.
        const unsigned r = (values << 2 | values >> 11) & 0x7FFFu;
        return r & r >> 1 & r >> 2 & r >> 3 & r >> 4 & 0x3FFu;
    }

    // The lowest suit holding value v (v must be held).
    int LowestSuit(int v) const
    {
        int t = 0;
        while (!(suit[t] >> v & 1))
            ++t;
        return t;
    }
};

// The cards of value v in its `count` lowest suits (v held at least that many times).
CardSet LowestSuits(const SCounts &counts, int v, int count)
{
    CardSet cards = 0;
    for (int t = 0, taken = 0; taken < count; ++t) {
        if (counts.suit[t] >> v & 1) {
            cards |= CardBit(t, v);
            ++taken;
        }
    }
    return cards;
}

// GetSinglesScore of the set: the cards in card order, truncated after every addition.
int SinglesScore(const SCounts &counts)
{
    int sum = 0;
    for (unsigned values = counts.any; values; values &= values - 1) {
        const int v = __builtin_ctz(values);
        const int n = (counts.suit[0] >> v & 1) + (counts.suit[1] >> v & 1) + (counts.suit[2] >> v & 1) +
                      (counts.suit[3] >> v & 1);
        for (int i = 0; i < n; ++i)
            sum = zarn::SaturatingTrunc(sum + Score(0, v));
    }
    return sum;
}

// The first card of a non-empty set in card order.
SCard LowestCard(const SCounts &counts)
{
    const int v = __builtin_ctz(counts.any);
    return SCard(counts.LowestSuit(v), v);
}

void SetGroup(SGroup &g, CardSet set, int type, double score, int value)
{
    g.set = set;
    g.type = type;
    g.score = score;
    g.value = value;
}

// GetIronCard's kicker for the four of value v: from the free cards of the best split of the
// rest; false when there is none.
bool IronKicker(CardSet rest, SCard &kicker)
{
    if (!rest)
        return false;
    SGroup path[kMaxDepth];
    int depth = 0;
    CardSet loose = 0;
    if (!BestSplit(rest, path, depth, loose))
        loose = 0;
    if (!loose) {
        kicker = LowestCard(SCounts(rest));
        return true;
    }
    VecCard cards;
    AppendCards(loose, cards);
    const SCard diamond3(0, 0);
    for (std::size_t p = 0; p + 1 < cards.size(); ++p) {
        if (cards[p]._value != cards[p + 1]._value) {
            if (cards[p] != diamond3) {
                kicker = cards[p];
                return true;
            }
            break;
        }
    }
    if (cards.size() == 1) {
        kicker = cards[0];
        return true;
    }
    for (const SCard &c : cards) {
        if (c != diamond3) {
            kicker = c;
            return true;
        }
    }
    return false;
}

int PrunedGroups(const SCounts &counts, CardSet cards, int firstKind, int &kind, SGroup out[kMaxKindGroups]);

// The singles' scores of the current table as whole numbers, when adding them one by one with
// truncation gives the same as adding their truncations: every score of row 0 is a multiple of
// 2^-21 in [0, 2^26), so each running sum (below 2^31) plus a score is exact in a double and its
// truncation is the sum plus the score's truncation. Kept per thread for the row it was made from.
class CSinglesTable
{
public:
    static const CSinglesTable &Current()
    {
        thread_local CSinglesTable table;
        if (!table.m_bMade || std::memcmp(table.m_aRow, CTidiedCard::CARD_TYPE_SCORE[0], sizeof table.m_aRow) != 0)
            table.Make();
        return table;
    }

    int Score(const SCounts &counts) const
    {
        if (!m_bExact)
            return SinglesScore(counts);
        int sum = 0;
        for (int t = 0; t < CARD_TYPE_COUNT; ++t)
            sum += m_aLow[counts.suit[t] & 127] + m_aHigh[counts.suit[t] >> 7];
        return sum;
    }

private:
    void Make()
    {
        std::memcpy(m_aRow, CTidiedCard::CARD_TYPE_SCORE[0], sizeof m_aRow);
        m_bExact = true;
        for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
            const double x = m_aRow[v];
            const double scaled = x * 2097152.0; // 2^21
            m_bExact =
                m_bExact && x >= 0.0 && x < 67108864.0 && scaled == static_cast<double>(static_cast<long long>(scaled));
            m_aWhole[v] = m_bExact ? static_cast<int>(x) : 0;
        }
        // The sums of the whole scores of any values 0..6 and of any values 7..12.
        for (unsigned m = 0; m < 128; ++m) {
            m_aLow[m] = 0;
            for (int v = 0; v < 7; ++v)
                m_aLow[m] += (m >> v & 1) ? m_aWhole[v] : 0;
        }
        for (unsigned m = 0; m < 64; ++m) {
            m_aHigh[m] = 0;
            for (int v = 7; v < CARD_VALUE_COUNT; ++v)
                m_aHigh[m] += (m >> (v - 7) & 1) ? m_aWhole[v] : 0;
        }
        m_bMade = true;
    }

    bool m_bMade = false;
    bool m_bExact = false;
    double m_aRow[CTidiedCard::SCORE_COLS] = {};
    int m_aWhole[CARD_VALUE_COUNT] = {};
    int m_aLow[128] = {};
    int m_aHigh[64] = {};
};

struct SBestSplit
{
    const CSinglesTable &singles = CSinglesTable::Current();
    double best = 0.0;
    bool found = false;
    int depth = 0;
    CardSet loose = 0;
    SGroup path[kMaxDepth];
    SGroup current[kMaxDepth];
};

void Grow(CardSet cards, int firstKind, double total, int depth, SBestSplit &b)
{
    SGroup groups[kMaxKindGroups];
    int kind = 0;
    const SCounts counts(cards);
    const int n = PrunedGroups(counts, cards, firstKind, kind, groups);
    if (n == 0) {
        const int count = depth + Count(cards);
        if (count <= 0)
            return;
        const double average = (total + b.singles.Score(counts)) / count;
        if (average > b.best) {
            b.best = average;
            b.found = true;
            b.depth = depth;
            b.loose = cards;
            for (int i = 0; i < depth; ++i)
                b.path[i] = b.current[i];
        }
        return;
    }
    ZARN_ASSERT_MSG(depth < kMaxDepth, kFile, "void CTidiedCard::TidyCard(const VecCard &, VecCardGroup &, VecCard &)",
                    "depth < kMaxDepth");
    for (int i = 0; i < n; ++i) {
        b.current[depth] = groups[i];
        Grow(cards & ~groups[i].set, kind, total + groups[i].score, depth + 1, b);
    }
}

} // namespace

CardSet ToSet(const VecCard &cards, bool *plain)
{
    CardSet set = 0;
    bool ok = cards.size() <= static_cast<std::size_t>(kMaxHand);
    for (const SCard &c : cards) {
        if (static_cast<unsigned>(c._type) >= static_cast<unsigned>(CARD_TYPE_COUNT) ||
            static_cast<unsigned>(c._value) >= static_cast<unsigned>(CARD_VALUE_COUNT)) {
            ok = false;
            continue;
        }
        const CardSet bit = CardBit(c._type, c._value);
        if (set & bit)
            ok = false;
        set |= bit;
    }
    if (plain)
        *plain = ok;
    return set;
}

bool IsPlainHand(const VecCard &cards)
{
    bool plain = false;
    ToSet(cards, &plain);
    return plain;
}

void AppendCards(CardSet set, VecCard &out)
{
    const SCounts counts(set);
    for (unsigned values = counts.any; values; values &= values - 1) {
        const int v = __builtin_ctz(values);
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            if (counts.suit[t] >> v & 1)
                out.push_back(SCard(t, v));
        }
    }
}

namespace {

// The groups of one kind in cards. With prune, as EliminateRedudance leaves them: the first
// group and those sharing a card with it, in order.
int Groups(const SCounts &counts, CardSet cards, int kind, SGroup out[kMaxKindGroups], bool prune)
{
    int n = 0;
    // Counts the group just built in out[n] unless pruning drops it.
    auto keep = [&]() {
        if (!prune || n == 0 || (out[n].set & out[0].set))
            ++n;
    };
    switch (kind) {
    case 0: { // straight flushes: per row, the lowest suit holding the whole row
        unsigned rows[CARD_TYPE_COUNT];
        unsigned any = 0;
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            rows[t] = (counts.longSuits >> t & 1) ? SCounts::Rows(counts.suit[t]) : 0;
            any |= rows[t];
        }
        for (; any; any &= any - 1) {
            const int k = __builtin_ctz(any);
            int t = 0;
            while (!(rows[t] >> k & 1))
                ++t;
            SetGroup(out[n], static_cast<CardSet>(kRows.row[k]) << (t * CARD_VALUE_COUNT), CARDS_STRAIGHT_FLUSH,
                     Score(5, k), k);
            keep();
        }
        break;
    }
    case 1: // irons: the four and a kicker from the rest
        for (unsigned fours = counts.four; fours; fours &= fours - 1) {
            const int v = __builtin_ctz(fours);
            const CardSet four = CardBit(0, v) | CardBit(1, v) | CardBit(2, v) | CardBit(3, v);
            SCard kicker;
            if (!IronKicker(cards & ~four, kicker))
                continue;
            SetGroup(out[n], four | CardBit(kicker._type, kicker._value), CARDS_IRON, Score(4, v), v);
            keep();
        }
        break;
    case 2: // gourds: every three (its lowest suits) with every pair of another value
        for (unsigned threes = counts.three; threes; threes &= threes - 1) {
            const int v = __builtin_ctz(threes);
            const CardSet three = LowestSuits(counts, v, 3);
            for (unsigned pairs = counts.two & ~(1u << v); pairs; pairs &= pairs - 1) {
                const int w = __builtin_ctz(pairs);
                ZARN_ASSERT_MSG(n < kMaxKindGroups, kFile, "VecCardGroup CTidiedCard::GetGourdCard(const VecCard &)",
                                "n < kMaxKindGroups");
                SetGroup(out[n], three | LowestSuits(counts, w, 2), CARDS_GOURD, Score(3, v), v);
                keep();
            }
        }
        break;
    case 3: { // flush: the lowest suit of five or more, its four lowest cards and its highest
        int lowest = -1;
        int suits = 0;
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            if (counts.longSuits >> t & 1) {
                ++suits;
                if (lowest < 0)
                    lowest = t;
            }
        }
        ZARN_ASSERT_MSG(suits < 3, kFile, "VecCardGroup CTidiedCard::GetFlushFive(const VecCard &)",
                        "typeMap.size() < 3");
        if (lowest < 0)
            break;
        unsigned values = counts.suit[lowest];
        unsigned five = 0;
        for (int j = 0; j < 4; ++j) {
            five |= values & (0u - values);
            values &= values - 1;
        }
        const int top = 31 - __builtin_clz(counts.suit[lowest]);
        five |= 1u << top;
        SetGroup(out[n], static_cast<CardSet>(five) << (lowest * CARD_VALUE_COUNT), CARDS_FLUSH, Score(2, top), top);
        keep();
        break;
    }
    default: { // straights: per row, the lowest suit of each value
        unsigned rows = SCounts::Rows(counts.any);
        if (!rows)
            break;
        // The cards of the lowest suit of each value.
        CardSet lowest = 0;
        unsigned taken = 0;
        for (int t = 0; t < CARD_TYPE_COUNT; ++t) {
            lowest |= static_cast<CardSet>(counts.suit[t] & ~taken) << (t * CARD_VALUE_COUNT);
            taken |= counts.suit[t];
        }
        for (; rows; rows &= rows - 1) {
            const int k = __builtin_ctz(rows);
            const CardSet row = kRows.row[k];
            const CardSet spread = row | row << 13 | row << 26 | row << 39;
            SetGroup(out[n], lowest & spread, CARDS_STRAIGHT, Score(1, k), k);
            keep();
        }
        break;
    }
    }
    return n;
}

int PrunedGroups(const SCounts &counts, CardSet cards, int firstKind, int &kind, SGroup out[kMaxKindGroups])
{
    // Kinds that cannot hold a group are passed over without a look: straight flushes and
    // flushes need five cards of a suit, irons a four, gourds a three and a pair of another value,
    // straights a whole row of values.
    const bool longSuit = counts.longSuits != 0;
    const bool possible[5] = {longSuit, counts.four != 0,
                              counts.three != 0 && (counts.two & ~(counts.three & (0u - counts.three))) != 0, longSuit,
                              SCounts::Rows(counts.any) != 0};
    for (kind = firstKind; kind <= 4; ++kind) {
        if (!possible[kind])
            continue;
        const int n = Groups(counts, cards, kind, out, true);
        if (n > 0)
            return n;
    }
    return 0;
}

} // namespace

void Arrange(const SGroup &group, SCard out[5])
{
    // The five cards by suit, then value: one suit's cards ascend, one value's come in suit order.
    SCard cards[5];
    int n = 0;
    for (CardSet rest = group.set; rest && n < 5; rest &= rest - 1) {
        const int bit = __builtin_ctzll(rest);
        cards[n++] = SCard(bit / CARD_VALUE_COUNT, bit % CARD_VALUE_COUNT);
    }
    switch (group.type) {
    case CARDS_STRAIGHT:
    case CARDS_STRAIGHT_FLUSH:
        // Row order; one card of each value.
        for (int j = 0; j < 5; ++j) {
            for (int i = 0; i < n; ++i) {
                if (cards[i]._value == STRAIGHT_VALUE[group.value][j])
                    out[j] = cards[i];
            }
        }
        break;
    case CARDS_GOURD:
    case CARDS_IRON: {
        // The three or four first, in suit order, then the pair or the kicker.
        int k = 0;
        for (int i = 0; i < n; ++i) {
            if (cards[i]._value == group.value)
                out[k++] = cards[i];
        }
        for (int i = 0; i < n; ++i) {
            if (cards[i]._value != group.value)
                out[k++] = cards[i];
        }
        break;
    }
    default: // flush: one suit, ascending
        for (int i = 0; i < 5; ++i)
            out[i] = cards[i];
        break;
    }
}

int KindGroups(CardSet cards, int kind, SGroup out[kMaxKindGroups])
{
    return Groups(SCounts(cards), cards, kind, out, false);
}

int FirstKindGroups(CardSet cards, int firstKind, int &kind, SGroup out[kMaxKindGroups])
{
    return PrunedGroups(SCounts(cards), cards, firstKind, kind, out);
}

bool BestSplit(CardSet cards, SGroup path[kMaxDepth], int &depth, CardSet &loose)
{
    SBestSplit b;
    Grow(cards, 0, 0.0, 0, b);
    if (!b.found)
        return false;
    depth = b.depth;
    loose = b.loose;
    for (int i = 0; i < depth; ++i)
        path[i] = b.path[i];
    return true;
}

} // namespace zarn_mask
