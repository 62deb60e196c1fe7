// Small helpers shared by the lead and follow strategies of CTidiedCard.
#ifndef ZARN_TIDIED_CARD_STRATEGY_H
#define ZARN_TIDIED_CARD_STRATEGY_H

#include "TidiedCard.h"

#include <algorithm>

namespace zarn_strategy {

// Assertion file text of every strategy member.
inline const char *const kFile = "jni/Classes/TidiedCard.cpp";

const int kZarnValue = 12; // the value of the 2s

inline double Score(int row, int col)
{
    if (row < 0 || row >= CTidiedCard::SCORE_ROWS || col < 0 || col >= CTidiedCard::SCORE_COLS)
        return 0.0;
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

// A group whose first card is a 2 (a straight 2-3-4-5-6 counts: it is held with its 2 first).
inline bool LedByZarn(const CCardGroup &g)
{
    return !g.m_vCards.empty() && g.m_vCards[0]._value == kZarnValue;
}

// A single, pair or three made of 2s.
inline bool IsLooseZarn(const CCardGroup &g)
{
    return g.m_nType <= CARDS_THREE && LedByZarn(g);
}

// The order std::stable_sort with SCardGroupSort gives up to 64 groups: order[i] is the place of
// the group that belongs at i (a stable insertion sort of the places). False when no group moves.
inline bool StableGroupOrder(const VecCardGroup &groups, unsigned char order[64])
{
    const std::size_t n = groups.size();
    double sorted[64]; // the scores in that order
    bool moved = false;
    for (std::size_t i = 0; i < n; ++i) {
        const double score = groups[i].m_dScore;
        std::size_t j = i;
        for (; j > 0 && score < sorted[j - 1]; --j) {
            order[j] = order[j - 1];
            sorted[j] = sorted[j - 1];
        }
        order[j] = static_cast<unsigned char>(i);
        sorted[j] = score;
        moved = moved || j != i;
    }
    return moved;
}

// Moves the groups into an order of StableGroupOrder in place, one cycle of the permutation at a
// time; order is used up.
inline void ApplyGroupOrder(VecCardGroup &groups, unsigned char order[64])
{
    const std::size_t n = groups.size();
    for (std::size_t start = 0; start < n; ++start) {
        if (order[start] == start)
            continue;
        // Follow the cycle through start: each place takes the group that belongs there.
        const CCardGroup first = groups[start];
        std::size_t at = start;
        while (order[at] != start) {
            const std::size_t from = order[at];
            groups[at] = groups[from];
            order[at] = static_cast<unsigned char>(at);
            at = from;
        }
        groups[at] = first;
        order[at] = static_cast<unsigned char>(at);
    }
}

// True when no group scores below the one before it: a stable sort leaves them as they are.
inline bool GroupsInOrder(const VecCardGroup &groups)
{
    for (std::size_t i = 1; i < groups.size(); ++i) {
        if (groups[i].m_dScore < groups[i - 1].m_dScore)
            return false;
    }
    return true;
}

// std::stable_sort with SCardGroupSort, without its buffer for up to 64 groups.
inline void StableSortGroups(VecCardGroup &groups)
{
    if (GroupsInOrder(groups))
        return;
    if (groups.size() > 64) {
        std::stable_sort(groups.begin(), groups.end(), SCardGroupSort());
        return;
    }
    unsigned char order[64];
    if (StableGroupOrder(groups, order))
        ApplyGroupOrder(groups, order);
}

inline VecCard SortedCopy(const VecCard &cards)
{
    VecCard sorted = cards;
    std::sort(sorted.begin(), sorted.end(), SCardSort());
    return sorted;
}

// One run of the five-card group search from a fresh root; the nodes die with the object.
class CNodeSearch
{
public:
    CNodeSearch(const CTidiedCard &analyser, const VecCard &sortedCards)
    {
        CTidiedCard::CGroupNode *root = new CTidiedCard::CGroupNode();
        m_nodes.push_back(root);
        analyser.GetGroupNodeAdv(m_nodes, m_leaves, sortedCards, root, 0);
    }
    ~CNodeSearch()
    {
        for (CTidiedCard::CGroupNode *node : m_nodes)
            delete node;
    }
    CNodeSearch(const CNodeSearch &) = delete;
    CNodeSearch &operator=(const CNodeSearch &) = delete;

    // Every node that carries a group, in creation order.
    CTidiedCard::VecGroupNode GroupNodes() const
    {
        CTidiedCard::VecGroupNode out;
        for (CTidiedCard::CGroupNode *node : m_nodes) {
            if (node->m_pgroup)
                out.push_back(node);
        }
        return out;
    }

private:
    CTidiedCard::VecGroupNode m_nodes;
    CTidiedCard::MapLeafCards m_leaves;
};

} // namespace zarn_strategy

#endif
