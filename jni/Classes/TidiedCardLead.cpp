// Lead strategy: what a computer seat plays onto an empty desk. None of these members
// touches the hand; the seat takes the returned cards out itself.
#include "TidiedCard.h"

#include "MaskTidy.h"
#include "TidiedCardStrategy.h"

#include <algorithm>
#include <cstdint>

using namespace zarn_strategy;

namespace {

const SCard kDiamond3(0, 0);

int CountValue(const VecCard &cards, int value)
{
    return static_cast<int>(
        std::count_if(cards.begin(), cards.end(), [value](const SCard &c) { return c._value == value; }));
}

// Singles, pairs and threes of a sorted hand, in ascending value (equal values run together),
// into groups (emptied first; its room is kept).
void RunGroups(const VecCard &sorted, VecCardGroup &groups)
{
    groups.clear();
    for (std::size_t i = 0; i < sorted.size();) {
        const int v = sorted[i]._value;
        std::size_t run = 1;
        if (i + 2 < sorted.size() && sorted[i + 1]._value == v && sorted[i + 2]._value == v)
            run = 3;
        else if (i + 1 < sorted.size() && sorted[i + 1]._value == v)
            run = 2;
        const VecCard cards(sorted.begin() + i, sorted.begin() + i + run);
        const int type = run == 3 ? CARDS_THREE : (run == 2 ? CARDS_PAIR : CARDS_SINGLE);
        groups.push_back(CCardGroup(type, &cards, Score(run == 3 ? 2 : 0, v), v));
        i += run;
    }
}

} // namespace

VecCard CTidiedCard::AI_OutDiamond3()
{
    VecCard ret;
    for (const CCardGroup &g : m_vGroups) {
        if (!IsItemInVector(g.m_vCards, kDiamond3, SCardEqual()))
            continue;
        if (g.m_nType == CARDS_IRON) {
            if (CountValue(g.m_vCards, 0) == 4)
                ret = g.m_vCards;
            else
                ret.push_back(kDiamond3); // the kicker alone
        } else if (g.m_nType == CARDS_GOURD && (CountValue(g.m_vCards, 12) > 0 || CountValue(g.m_vCards, 11) > 0)) {
            // Keep the 2s and aces: lead only the 3s.
            for (const SCard &c : g.m_vCards) {
                if (c._value == 0)
                    ret.push_back(c);
            }
        }
        if (ret.empty())
            ret = g.m_vCards;
        break;
    }
    ChangeAppendPaiToMinBeforeOut(ret);
    return ret;
}

void CTidiedCard::ChangeAppendPaiToMinBeforeOut(VecCard &cards)
{
    if (cards.size() != 5)
        return;
    const int type = GetCardsType(cards);
    if (type == CARDS_GOURD) {
        // Give the set the lowest pair carried by any gourd; the gourds keep what the set gave up.
        for (CCardGroup &g : m_vGroups) {
            if (g.m_nType != CARDS_GOURD || g.m_vCards.size() != 5)
                continue;
            if (g.m_vCards[4]._value < cards[4]._value) {
                std::swap(cards[3], g.m_vCards[3]);
                std::swap(cards[4], g.m_vCards[4]);
            }
        }
    } else if (type == CARDS_IRON) {
        // Only the kickers change places: the four stay whole in both irons.
        for (CCardGroup &g : m_vGroups) {
            if (g.m_nType != CARDS_IRON || g.m_vCards.size() != 5)
                continue;
            if (g.m_vCards[4]._value < cards[4]._value)
                std::swap(cards[4], g.m_vCards[4]);
        }
    }
}

VecCard CTidiedCard::AI_OutLeftOneGroup()
{
    ZARN_ASSERT_MSG(m_vGroups.size() == 1, kFile, "VecCard CTidiedCard::AI_OutLeftOneGroup()", "m_vGroups.size() == 1");
    return m_vGroups[0].m_vCards;
}

VecCard CTidiedCard::AI_OutLeftTwoGroup(const VecCard &played, const VecCard &hand)
{
    ZARN_ASSERT_MSG(m_vGroups.size() == 2, kFile,
                    "VecCard CTidiedCard::AI_OutLeftTwoGroup(const VecCard &, const VecCard &)",
                    "m_vGroups.size() == 2");
    VecCard known = hand;
    CopyVectorItem(known, played);

    const CCardGroup *chosen = nullptr;
    // 1. A group nobody can beat keeps the lead; the other group goes out next.
    for (const CCardGroup &g : m_vGroups) {
        if (g.m_vCards.size() <= 3 && isBiggestCard_SingleOrPairOrThree(known, g.m_vCards)) {
            chosen = &g;
            break;
        }
    }
    // 2. Else the five-card group, or the weaker group (the second on equal scores).
    if (!chosen) {
        const CCardGroup &a = m_vGroups[0];
        const CCardGroup &b = m_vGroups[1];
        const bool fiveA = a.m_vCards.size() == 5;
        const bool fiveB = b.m_vCards.size() == 5;
        if (fiveA != fiveB)
            chosen = fiveA ? &a : &b;
        else
            chosen = a.m_dScore < b.m_dScore ? &a : &b;
    }
    VecCard ret = chosen->m_vCards;
    ChangeAppendPaiToMinBeforeOut(ret);
    return ret;
}

VecCard CTidiedCard::AI_Common_Out(int level)
{
    const int kTypes = 8;
    const CCardGroup *candidate[kTypes] = {};

    // 1. One candidate per type; 2s, irons and straight flushes are held back.
    if (level >= 1 && level <= 4) {
        const bool lowest = level <= 2;
        int record[kTypes];
        std::fill(record, record + kTypes, lowest ? 10000 : 0);
        for (const CCardGroup &g : m_vGroups) {
            if (LedByZarn(g) || g.m_nType == CARDS_IRON || g.m_nType == CARDS_STRAIGHT_FLUSH)
                continue;
            if (g.m_nType < 0 || g.m_nType >= kTypes)
                continue;
            const int t = g.m_nType;
            if (lowest ? g.m_dScore < record[t] : g.m_dScore > record[t]) {
                candidate[t] = &g;
                record[t] = static_cast<int>(g.m_dScore);
            }
        }
    }

    // 2. The choice.
    const CCardGroup *chosen = nullptr;
    if (level == 1 || level == 3) {
        for (int t = 0; t < kTypes; ++t) {
            if (candidate[t] && (!chosen || candidate[t]->m_dScore < chosen->m_dScore))
                chosen = candidate[t];
        }
    } else if (level == 2 || level == 4) {
        for (int t = 0; t < kTypes; ++t) {
            if (candidate[t] && (!chosen || candidate[t]->m_vCards.size() > chosen->m_vCards.size()))
                chosen = candidate[t];
        }
    } else if (level == 5) {
        for (const CCardGroup &g : m_vGroups) {
            if (!chosen || g.m_vCards.size() > chosen->m_vCards.size() ||
                (g.m_vCards.size() == chosen->m_vCards.size() && g.m_dScore > chosen->m_dScore))
                chosen = &g;
        }
    }

    VecCard retVec;
    if (chosen) {
        retVec = chosen->m_vCards;
    } else {
        // 3. The first group of the highest type present.
        for (int t = 0; t < kTypes; ++t) {
            for (const CCardGroup &g : m_vGroups) {
                if (g.m_nType == t) {
                    retVec = g.m_vCards;
                    break;
                }
            }
        }
    }
    ZARN_ASSERT_MSG(!retVec.empty(), kFile, "VecCard CTidiedCard::AI_Common_Out(int)", "!retVec.empty()");
    ChangeAppendPaiToMinBeforeOut(retVec);
    return retVec;
}

VecCard CTidiedCard::FindRemainedMaxPair(const VecCard &known)
{
    std::uint64_t seen = 0;
    for (const SCard &c : known) {
        if (c._type >= 0 && c._type < CARD_TYPE_COUNT && c._value >= 0 && c._value < CARD_VALUE_COUNT)
            seen |= std::uint64_t(1) << (c._value * CARD_TYPE_COUNT + c._type);
    }
    // The unseen cards in descending card order; the first two neighbours of one value win.
    bool havePrev = false;
    SCard prev;
    for (int v = CARD_VALUE_COUNT - 1; v >= 0; --v) {
        for (int s = CARD_TYPE_COUNT - 1; s >= 0; --s) {
            if (seen & (std::uint64_t(1) << (v * CARD_TYPE_COUNT + s)))
                continue;
            const SCard card(s, v);
            if (havePrev && prev._value == v)
                return VecCard{prev, card};
            prev = card;
            havePrev = true;
        }
    }
    return VecCard();
}

VecCard CTidiedCard::AI_OutHighestWeightCards_IgnoreType(int fewest, bool nextIsFewest, const VecCard &hand,
                                                         const VecCard &played)
{
    static const char *const kFunc =
        "VecCard CTidiedCard::AI_OutHighestWeightCards_IgnoreType(int, bool, const VecCard &, const VecCard &)";
    // 1.
    ClearGroup();
    if (hand.size() == 1)
        return hand;

    // 2.
    VecCard known = hand;
    CopyVectorItem(known, played);
    const VecCard sorted = SortedCopy(hand);

    // 3. The five-card group with the best path total (the first one on ties). Every node's
    // group has five cards, so the first node with the highest total wins.
    bool found = false;
    VecCard bestCards;
    bool plain = false;
    const zarn_mask::CardSet set = zarn_mask::ToSet(sorted, &plain);
    if (plain) {
        double bestTotal = 0.0;
        zarn_mask::ForEachNode(set, [&](const zarn_mask::SGroup &g, double total) {
            if (!found || total > bestTotal) {
                found = true;
                bestTotal = total;
                SCard five[5];
                zarn_mask::Arrange(g, five);
                bestCards.assign(five, five + 5);
            }
        });
    } else {
        CNodeSearch search(*this, sorted);
        const CGroupNode *best = nullptr;
        for (const CGroupNode *node : search.GroupNodes()) {
            if (!best || node->m_pgroup->m_vCards.size() > best->m_pgroup->m_vCards.size() ||
                (node->m_pgroup->m_vCards.size() == best->m_pgroup->m_vCards.size() &&
                 node->m_dTotalScore > best->m_dTotalScore))
                best = node;
        }
        if (best) {
            found = true;
            bestCards = best->m_pgroup->m_vCards;
        }
    }

    VecCard retVec;
    if (found) {
        // 4. Play an unbeatable remainder first and go out with the group, else the group.
        VecCard rest = sorted;
        RemoveVectorItem(rest, bestCards, SCardEqual());
        const bool oneValue =
            !rest.empty() && rest.size() <= 3 && CountValue(rest, rest[0]._value) == static_cast<int>(rest.size());
        if (oneValue && isBiggestCard_SingleOrPairOrThree(known, rest))
            retVec = rest;
        else
            retVec = bestCards;
    } else {
        // 5. No five-card group: singles, pairs and threes, weakest first.
        RunGroups(sorted, m_vGroups);
        StableSortGroups(m_vGroups);
        const VecCardGroup &G = m_vGroups;

        if (G.size() == 1)
            retVec = G[0].m_vCards;
        if (retVec.empty() && G.size() == 2) {
            for (const CCardGroup &g : G) {
                if (isBiggestCard_SingleOrPairOrThree(known, g.m_vCards)) {
                    retVec = g.m_vCards;
                    break;
                }
            }
        }
        if (retVec.empty() && fewest == 1) {
            // An opponent with one card cannot answer a three or a pair.
            for (int type : {CARDS_THREE, CARDS_PAIR}) {
                for (const CCardGroup &g : G) {
                    if (g.m_nType == type) {
                        retVec = g.m_vCards;
                        break;
                    }
                }
                if (!retVec.empty())
                    break;
            }
        }
        if (retVec.empty() && fewest == 2 && !FindRemainedMaxPair(known).empty()) {
            // An opponent with two cards may hold a pair: lead a single, not a 2.
            CFixedVector<const CCardGroup *, CARD_TYPE_COUNT * CARD_VALUE_COUNT> singles;
            bool zarnRemoved = false;
            for (const CCardGroup &g : G) {
                if (g.m_nType != CARDS_SINGLE)
                    continue;
                if (g.m_vCards[0]._value == kZarnValue) {
                    zarnRemoved = true;
                    continue;
                }
                singles.push_back(&g);
            }
            if (singles.size() == 1)
                retVec = singles[0]->m_vCards;
            else if (nextIsFewest && singles.size() > 2)
                retVec = (zarnRemoved ? singles.back() : singles[singles.size() - 2])->m_vCards;
            else if (!singles.empty())
                retVec = singles.front()->m_vCards;
        }
        if (retVec.empty() && nextIsFewest && G.size() > 2)
            retVec = G[G.size() - 2].m_vCards;
        if (retVec.empty() && nextIsFewest && G.size() == 2)
            retVec = G[1].m_vCards;
        if (retVec.empty() && fewest == 1 && G.size() > 1)
            retVec = G[1].m_vCards;
        if (retVec.empty()) {
            ZARN_ASSERT_MSG(m_vGroups.size() > 0, kFile, kFunc, "m_vGroups.size() > 0");
            retVec = G[0].m_vCards;
        }
    }
    // 6.
    ZARN_ASSERT_MSG(retVec.size() > 0, kFile, kFunc, "retVec.size() > 0");
    return retVec;
}
