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

// std::stable_sort with SCardGroupSort, in place: an insertion sort, which is stable and takes
// no buffer; a group already above the one before it stays where it is.
inline void StableSortGroups(VecCardGroup &groups)
{
    for (std::size_t i = 1; i < groups.size(); ++i) {
        if (!(groups[i].m_dScore < groups[i - 1].m_dScore))
            continue;
        const CCardGroup moving = groups[i];
        std::size_t j = i;
        for (; j > 0 && moving.m_dScore < groups[j - 1].m_dScore; --j)
            groups[j] = groups[j - 1];
        groups[j] = moving;
    }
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
