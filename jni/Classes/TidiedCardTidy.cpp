// Hand tidying: matchers, five-card detectors, the group search and the splitting of 2s.
#include "TidiedCard.h"

#include <algorithm>

namespace {
const char *const kFile = "jni/Classes/TidiedCard.cpp";

const SCard kDiamond3(0, 0);

double Score(int row, int col)
{
    if (col < 0 || col >= CTidiedCard::SCORE_COLS)
        return 0.0;
    return CTidiedCard::CARD_TYPE_SCORE[row][col];
}

VecCard Without(const VecCard &cards, const VecCard &taken)
{
    VecCard rest = cards;
    RemoveVectorItem(rest, taken, SCardEqual());
    return rest;
}
}

// ---------------------------------------------------------------------------------------------
// Matchers

VecCard CTidiedCard::MatchSameValueCard(int value, int count, const VecCard &cards) const
{
    VecCard found;
    if (count <= 0 || static_cast<int>(cards.size()) < count)
        return found;
    for (const SCard &c : cards) {
        if (c._value == value) {
            found.push_back(c);
            if (static_cast<int>(found.size()) == count)
                break;
        } else if (!found.empty()) {
            break;
        }
    }
    if (static_cast<int>(found.size()) != count)
        found.clear();
    return found;
}

VecCard CTidiedCard::MatchStraight(const int *values, int count, const VecCard &cards) const
{
    VecCard found;
    for (int j = 0; j < count; ++j) {
        auto it = std::find_if(cards.begin(), cards.end(), [&](const SCard &c) { return c._value == values[j]; });
        if (it == cards.end())
            return VecCard();
        found.push_back(*it);
    }
    return found;
}

VecCard CTidiedCard::MatchStraightFlush(const int *values, int count, const VecCard &cards) const
{
    VecCard found = MatchStraight(values, count, cards);
    if (found.empty())
        return found;
    for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
        bool complete = true;
        for (int j = 0; j < count && complete; ++j)
            complete = IsItemInVector(cards, SCard(s, values[j]), SCardEqual());
        if (complete) {
            for (SCard &c : found)
                c._type = s;
            break;
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Detectors

VecCardGroup CTidiedCard::GetStraightFlushCard(const VecCard &cards) const
{
    VecCardGroup groups;
    for (int k = 0; k < 10; ++k) {
        VecCard five = MatchStraightFlush(STRAIGHT_VALUE[k], 5, cards);
        if (five.size() != 5)
            continue;
        const bool oneSuit = std::all_of(five.begin(), five.end(), [&](const SCard &c) { return c._type == five[0]._type; });
        if (oneSuit)
            groups.push_back(CCardGroup(CARDS_STRAIGHT_FLUSH, &five, Score(5, k), k));
    }
    return groups;
}

VecCardGroup CTidiedCard::GetIronCard(const VecCard &cards) const
{
    VecCardGroup groups;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        VecCard four = MatchSameValueCard(v, 4, cards);
        if (four.size() != 4)
            continue;
        const VecCard rest = Without(cards, four);
        VecCardGroup restGroups;
        VecCard loose;
        TidyCard(rest, restGroups, loose);

        bool haveKicker = false;
        SCard kicker;
        if (loose.empty()) {
            if (!rest.empty()) {
                kicker = rest[0];
                haveKicker = true;
            }
        } else {
            // The first loose card whose value differs from the next, unless it is 3D.
            for (std::size_t p = 0; p + 1 < loose.size(); ++p) {
                if (loose[p]._value != loose[p + 1]._value) {
                    if (loose[p] != kDiamond3) {
                        kicker = loose[p];
                        haveKicker = true;
                    }
                    break;
                }
            }
            if (!haveKicker) {
                if (loose.size() == 1) {
                    kicker = loose[0];
                    haveKicker = true;
                } else {
                    for (const SCard &c : loose) {
                        if (c != kDiamond3) {
                            kicker = c;
                            haveKicker = true;
                            break;
                        }
                    }
                }
            }
        }
        if (!haveKicker)
            continue;

        VecCard five = four;
        five.push_back(kicker);
        groups.push_back(CCardGroup(CARDS_IRON, &five, Score(4, v), v));
    }
    return groups;
}

VecCardGroup CTidiedCard::GetGourdCard(const VecCard &cards) const
{
    VecCardGroup groups;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        const VecCard three = MatchSameValueCard(v, 3, cards);
        if (three.size() != 3)
            continue;
        const VecCard rest = Without(cards, three);
        for (int w = 0; w < CARD_VALUE_COUNT; ++w) {
            const VecCard pair = MatchSameValueCard(w, 2, rest);
            if (pair.size() != 2)
                continue;
            VecCard five = three;
            CopyVectorItem(five, pair);
            groups.push_back(CCardGroup(CARDS_GOURD, &five, Score(3, v), v));
        }
    }
    return groups;
}

VecCardGroup CTidiedCard::GetFlushFive(const VecCard &cards) const
{
    VecCard bySuit[CARD_TYPE_COUNT];
    for (const SCard &c : cards) {
        if (c._type >= 0 && c._type < CARD_TYPE_COUNT)
            bySuit[c._type].push_back(c);
    }
    int lowest = -1;
    int typeMapSize = 0;
    for (int s = 0; s < CARD_TYPE_COUNT; ++s) {
        if (bySuit[s].size() >= 5) {
            ++typeMapSize;
            if (lowest < 0)
                lowest = s;
        }
    }
    ZARN_ASSERT_MSG(typeMapSize < 3, kFile, "VecCardGroup CTidiedCard::GetFlushFive(const VecCard &)",
                    "typeMap.size() < 3");

    VecCardGroup groups;
    if (lowest < 0)
        return groups;
    const VecCard &suit = bySuit[lowest];
    VecCard five(suit.begin(), suit.begin() + 4);
    five.push_back(suit.back());
    const int top = five.back()._value;
    groups.push_back(CCardGroup(CARDS_FLUSH, &five, Score(2, top), top));
    return groups;
}

VecCardGroup CTidiedCard::GetStraightCard(const VecCard &cards) const
{
    VecCardGroup groups;
    for (int k = 0; k < 10; ++k) {
        VecCard five = MatchStraight(STRAIGHT_VALUE[k], 5, cards);
        if (five.size() == 5)
            groups.push_back(CCardGroup(CARDS_STRAIGHT, &five, Score(1, k), k));
    }
    return groups;
}

void CTidiedCard::EliminateRedudance(VecCardGroup &groups) const
{
    if (groups.size() < 2)
        return;
    const VecCard first = groups[0].m_vCards;
    auto keepEnd = std::stable_partition(groups.begin() + 1, groups.end(),
                                         [&](const CCardGroup &g) { return HasSameCard(first, g.m_vCards); });
    groups.erase(keepEnd, groups.end());
}

// ---------------------------------------------------------------------------------------------
// Search

void CTidiedCard::GetGroupNodeAdv(VecGroupNode &nodes, MapLeafCards &leaves, const VecCard &cards, CGroupNode *parent,
                                  int firstKind) const
{
    for (int kind = firstKind; kind <= 4; ++kind) {
        VecCardGroup groups;
        switch (kind) {
        case 0: groups = GetStraightFlushCard(cards); break;
        case 1: groups = GetIronCard(cards); break;
        case 2: groups = GetGourdCard(cards); break;
        case 3: groups = GetFlushFive(cards); break;
        default: groups = GetStraightCard(cards); break;
        }
        EliminateRedudance(groups);
        if (groups.empty())
            continue;

        for (const CCardGroup &g : groups) {
            CGroupNode *child = new CGroupNode(g.m_nType, &g.m_vCards, parent, g.m_dScore, g.m_nValue);
            nodes.push_back(child);
            GetGroupNodeAdv(nodes, leaves, Without(cards, g.m_vCards), child, kind);
        }
        return;
    }
    leaves[parent] = cards;
}

void CTidiedCard::TidyCard(const VecCard &cards, VecCardGroup &groups, VecCard &singles) const
{
    VecGroupNode nodes;
    MapLeafCards leaves;
    CGroupNode *root = new CGroupNode();
    nodes.push_back(root);
    GetGroupNodeAdv(nodes, leaves, cards, root, 0);

    // Leaves are visited in creation order (the order of nodes), not by address: ties between
    // leaves are common, and the choice must not depend on where the heap placed the nodes.
    CGroupNode *best = nullptr;
    double bestAverage = 0.0;
    for (CGroupNode *node : nodes) {
        auto leaf = leaves.find(node);
        if (leaf == leaves.end())
            continue;
        const int n = node->m_nDepth + static_cast<int>(leaf->second.size());
        if (n <= 0)
            continue;
        const double average = (node->m_dTotalScore + GetSinglesScore(leaf->second)) / n;
        if (average > bestAverage) {
            bestAverage = average;
            best = node;
        }
    }

    if (best) {
        CopyVectorItem(singles, leaves[best]);
        for (CGroupNode *node = best; node; node = node->m_pParent) {
            if (node->m_pgroup)
                groups.push_back(*node->m_pgroup);
        }
    }

    for (CGroupNode *node : nodes)
        delete node;
}

// ---------------------------------------------------------------------------------------------
// Tidying the hand

void CTidiedCard::SortSingles(VecCard &cards) const
{
    std::stable_sort(cards.begin(), cards.end(), SCardSortOnlyValue());
}

namespace {
// Gives the group card the lowest suit of its value found among the loose cards.
void TakeLowerSuit(SCard &card, VecCard &loose)
{
    for (SCard &x : loose) {
        if (x._value == card._value && x._type < card._type)
            std::swap(x._type, card._type);
    }
}
}

void CTidiedCard::TidyHandCard(const VecCard &hand)
{
    ClearGroup();
    VecCard sorted = hand;
    std::sort(sorted.begin(), sorted.end(), SCardSort());
    VecCard loose;
    TidyCard(sorted, m_vGroups, loose);

    for (CCardGroup &g : m_vGroups) {
        VecCard &cards = g.m_vCards;
        if (g.m_nType == CARDS_STRAIGHT) {
            const int row = (g.m_nValue >= 0 && g.m_nValue < 10) ? g.m_nValue : 0;
            for (std::size_t k = 0; k < cards.size(); ++k) {
                const bool top = static_cast<int>(k) == STRAIGHT_TOP_POS[row];
                for (SCard &x : loose) {
                    if (x._value != cards[k]._value)
                        continue;
                    if (top ? x._type > cards[k]._type : x._type < cards[k]._type)
                        std::swap(x._type, cards[k]._type);
                }
            }
        } else if (g.m_nType == CARDS_GOURD && cards.size() == 5) {
            TakeLowerSuit(cards[4], loose);
            TakeLowerSuit(cards[3], loose);
        } else if (g.m_nType == CARDS_IRON && cards.size() == 5) {
            TakeLowerSuit(cards[4], loose);
        }
    }

    SortSingles(loose);

    for (std::size_t i = 0; i < loose.size();) {
        const int v = loose[i]._value;
        std::size_t run = 1;
        if (i + 2 < loose.size() && loose[i + 1]._value == v && loose[i + 2]._value == v)
            run = 3;
        else if (i + 1 < loose.size() && loose[i + 1]._value == v)
            run = 2;
        VecCard cards(loose.begin() + i, loose.begin() + i + run);
        const int type = run == 3 ? CARDS_THREE : (run == 2 ? CARDS_PAIR : CARDS_SINGLE);
        m_vGroups.push_back(CCardGroup(type, &cards, Score(run == 3 ? 2 : 0, v), v));
        i += run;
    }

    AI_SplitZarn(false);
}

void CTidiedCard::AI_SplitZarn(bool force)
{
    const int count = static_cast<int>(m_vGroups.size());
    if (count <= 5 && !force)
        return;

    for (std::size_t i = 0; i < m_vGroups.size(); ++i) {
        const CCardGroup g = m_vGroups[i];
        if (g.m_vCards.size() != 5 || g.m_vCards[0]._value != 12)
            continue;

        if (g.m_nType == CARDS_GOURD) {
            const VecCard &c = g.m_vCards;
            VecCard other(c.begin() + 3, c.end());
            const CCardGroup otherPair(CARDS_PAIR, &other, Score(0, other[0]._value), other[0]._value);
            m_vGroups.erase(m_vGroups.begin() + i);
            if (count < 9 || force) {
                std::size_t hi = 0;
                for (std::size_t k = 1; k < 3; ++k) {
                    if (c[k]._type > c[hi]._type)
                        hi = k;
                }
                VecCard single(1, c[hi]);
                VecCard twos;
                for (std::size_t k = 0; k < 3; ++k) {
                    if (k != hi)
                        twos.push_back(c[k]);
                }
                m_vGroups.push_back(CCardGroup(CARDS_PAIR, &twos, Score(0, 12), 12));
                m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &single, Score(0, 12), 12));
                m_vGroups.push_back(otherPair);
            } else {
                m_vGroups.push_back(otherPair);
                for (std::size_t k = 0; k < 3; ++k) {
                    VecCard single(1, c[k]);
                    m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &single, Score(0, 12), 12));
                }
            }
            return;
        }

        if (g.m_nType == CARDS_IRON && (count > 7 || force)) {
            const VecCard &c = g.m_vCards;
            VecCard first(c.begin(), c.begin() + 2);
            VecCard second(c.begin() + 2, c.begin() + 4);
            VecCard kicker(1, c[4]);
            m_vGroups.erase(m_vGroups.begin() + i);
            m_vGroups.push_back(CCardGroup(CARDS_PAIR, &first, 2 * Score(0, 12), 12));
            m_vGroups.push_back(CCardGroup(CARDS_PAIR, &second, 2 * Score(0, 12), 12));
            m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &kicker, Score(0, c[4]._value), c[4]._value));
            return;
        }
    }
}
