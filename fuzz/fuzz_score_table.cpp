// Feeds arbitrary bytes to the score-table loader; a table that the loader accepts must then
// tidy hands without fault.
#include "TidiedCard.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
VecCard Hand(const char *values, const char *suits)
{
    VecCard cards;
    for (std::size_t i = 0; values[i]; ++i)
        cards.push_back(SCard(suits[i] - '0', values[i] - 'a'));
    std::sort(cards.begin(), cards.end(), SCardSort());
    return cards;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    double table[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS];
    CTidiedCard::ParseCardScore(data, size, table);
    if (!CTidiedCard::IsCardScoreUsable(table))
        return 0;

    std::memcpy(CTidiedCard::CARD_TYPE_SCORE, table, sizeof(table));
    static const VecCard hands[] = {
        Hand("abcdefghijklm", "0123012301230"), // every rank
        Hand("ggggccccaaabb", "0123012301201"), // fours, threes, pairs
        Hand("abcdefgabcdef", "2222222333333"), // straight flushes in two suits
    };
    CTidiedCard tidy;
    for (const VecCard &hand : hands) {
        tidy.TidyHandCard(hand);
        if (tidy.m_vGroups.empty())
            continue; // zero or negative scores: no split scores above 0
        std::size_t cards = 0;
        for (const CCardGroup &g : tidy.m_vGroups) {
            cards += g.m_vCards.size();
            if (tidy.GetCardsType(g.m_vCards) != g.m_nType) {
                std::fprintf(stderr, "group of type %d classified as %d\n", g.m_nType, tidy.GetCardsType(g.m_vCards));
                std::abort();
            }
        }
        if (cards != hand.size()) {
            std::fprintf(stderr, "tidying lost cards: %zu of %zu\n", cards, hand.size());
            std::abort();
        }
        (void)tidy.GetAverageScore_NotSignleOrPairOrThreeZarn();
    }
    return 0;
}
