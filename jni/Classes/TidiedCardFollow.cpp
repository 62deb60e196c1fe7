// Follow strategy: what a computer seat plays to beat the desk (empty: pass). None of these
// members touches the hand; the seat takes the returned cards out itself.
#include "TidiedCard.h"

#include "MaskTidy.h"
#include "TidiedCardStrategy.h"

#include <algorithm>

using namespace zarn_strategy;

namespace {

// When to spend 2s on a single, pair or three, by the number of 2s held (rows 1..4):
// up to three (maxGroups, minAverage) options for the rest of the hand.
const int kZarnOptions[4][3][2] = {
    {{1, 0}, {2, 7}, {3, 9}},
    {{2, 0}, {3, 5}, {4, 7}},
    {{3, 0}, {5, 5}, {0, 0}},
    {{4, 0}, {6, 3}, {0, 0}},
};

// Suit is ignored, so neighbours in a sorted hand that pass this test form a pair, and two passing
// tests in a row form a three.
bool SameValue(const SCard &a, const SCard &b)
{
    return a._value == b._value;
}

} // namespace

// Sorts m_vGroups in place, weakest first, and returns a copy of the first group that beats the
// play. The group itself stays in m_vGroups. LedByZarn is the only filter, so any other type of
// group qualifies as long as it beats the play.
VecCard CTidiedCard::FollowMinTypeCard_NotZarn_NotIron_NotStraightFlush(const VecCard &play)
{
    StableSortGroups(m_vGroups);
    for (const CCardGroup &g : m_vGroups) {
        if (!LedByZarn(g) && IsTypeCardsGreatAnother(g.m_vCards, play))
            return g.m_vCards;
    }
    return VecCard();
}

// Same filter as the minimum search, but the sorted groups are walked from the back, so the
// strongest group that beats the play is returned.
VecCard CTidiedCard::FollowMaxTypeCard_NotZarn_NotIron_NotStraightFlush(const VecCard &play)
{
    StableSortGroups(m_vGroups);
    for (auto it = m_vGroups.rbegin(); it != m_vGroups.rend(); ++it) {
        if (!LedByZarn(*it) && IsTypeCardsGreatAnother(it->m_vCards, play))
            return it->m_vCards;
    }
    return VecCard();
}

// Unlike the two searches above, this one does not skip groups led by 2s, so they can be spent on
// any play they beat.
VecCard CTidiedCard::AI_Follow_HightestWeightCards(const VecCard &play)
{
    StableSortGroups(m_vGroups);
    VecCard ret;
    for (auto it = m_vGroups.rbegin(); it != m_vGroups.rend(); ++it) {
        if (IsTypeCardsGreatAnother(it->m_vCards, play)) {
            ret = it->m_vCards;
            break;
        }
    }
    // Trades the kicker of an iron or the pair of a gourd for a lower one held by another group.
    // The four or the three that leads the play stays the same. An empty ret passes through
    // untouched, because only five-card plays are changed.
    ChangeAppendPaiToMinBeforeOut(ret);
    return ret;
}

VecCard CTidiedCard::AI_Follow(const VecCard &play, int level)
{
    // 1.
    const int type = GetCardsType(play);
    const int count = static_cast<int>(play.size());

    // 2.
    VecCard ret;
    // Any level other than 1 or 2 leaves ret empty here, so such a seat can only answer through
    // the 2s in step 3.
    if (level == 1)
        ret = FollowMinTypeCard_NotZarn_NotIron_NotStraightFlush(play);
    else if (level == 2)
        ret = FollowMaxTypeCard_NotZarn_NotIron_NotStraightFlush(play);

    // 3. Spend 2s on a single, pair or three when the rest of the hand is compact or strong.
    if (ret.empty() && type <= CARDS_THREE) {
        // Counts the 2s that can be played without breaking up a five-card group. The sum below
        // adds those locked in an iron or gourd: a gourd led by three 2s plus a single 2 gives 1 +
        // 0 + 3 = 4, which selects the last row of kZarnOptions.
        const int loose = GetZarnNum_SignleOrPairOrThree();
        const int all_zarn_num = loose + (HasIron2() ? 4 : 0) + (HasGourd2() ? 3 : 0);
        ZARN_ASSERT_MSG(all_zarn_num >= 0 && all_zarn_num <= 4, kFile,
                        "VecCard CTidiedCard::AI_Follow(const VecCard &, int)",
                        "all_zarn_num >= 0 && all_zarn_num <= 4");
        // Number of 2s the answer takes. This relies on the single, pair and three types being
        // numbered 0, 1 and 2.
        const int need = type + 1;
        // As need is at least 1 for these types, this test also keeps the row index all_zarn_num -
        // 1 from going below 0.
        if (all_zarn_num >= need) {
            // The rest of the hand is weighed only when there are 2s enough to spend.
            const int groups = GetTypeCardNum_NotSignleOrPairOrThreeZarn();
            const int average = GetAverageScore_NotSignleOrPairOrThreeZarn();
            // The first option that fits decides. With two 2s, three other groups and an average
            // of 6, {2, 0} fails because 3 > 2, then {3, 5} fits. The {0, 0} fillers change
            // nothing: whatever meets them has already met the first option of its row.
            for (const auto &option : kZarnOptions[all_zarn_num - 1]) {
                if (groups <= option[0] && average >= option[1]) {
                    // FollowZarn draws only on singles, pairs and threes of 2s, so when those are
                    // too few the 2s inside an iron or gourd have to be split out before the call.
                    if (loose < need)
                        AI_SplitZarn(true);
                    ret = FollowZarn(count, play);
                    // Stops even if FollowZarn found nothing that beats the play, since a later
                    // option would only repeat the same attempt.
                    break;
                }
            }
        }
    }

    // 4.
    ChangeAppendPaiToMinBeforeOut(ret);
    return ret;
}

// Pulls the loose 2s into one sorted pool, plays the lowest that win, then rebuilds groups from
// what is left. The played cards thus leave m_vGroups. If nothing wins, ret is empty and the 2s go
// back in the same numbers of singles, pairs and threes, though perhaps with other suits in each.
VecCard CTidiedCard::FollowZarn(int count, const VecCard &play)
{
    // 1. Take every single, pair and three of 2s out of the groups.
    int single_2_num = 0;
    int pair_2_num = 0;
    int three_2_num = 0;
    VecCard vZarn;
    std::size_t kept = 0; // the other groups stay in order at the front
    for (std::size_t i = 0; i < m_vGroups.size(); ++i) {
        const CCardGroup &g = m_vGroups[i];
        if (!IsLooseZarn(g)) {
            // Until the first loose group is met, kept equals i and no copy is needed; after that,
            // each kept group moves down over the gap.
            if (kept != i)
                m_vGroups[kept] = g;
            ++kept;
            continue;
        }
        if (g.m_nType == CARDS_SINGLE)
            ++single_2_num;
        else if (g.m_nType == CARDS_PAIR)
            ++pair_2_num;
        else
            ++three_2_num;
        CopyVectorItem(vZarn, g.m_vCards);
    }
    m_vGroups.erase(m_vGroups.begin() + static_cast<long>(kept), m_vGroups.end());
    // The ascending order matters twice: the searches below start at the lowest 2, and takeBack
    // removes the highest from the end.
    std::sort(vZarn.begin(), vZarn.end(), SCardSort());

    // 2. The lowest 2s that beat the play.
    VecCard ret;
    if (count == 1) {
        for (std::size_t k = 0; k < vZarn.size(); ++k) {
            const VecCard one(1, vZarn[k]);
            if (IsTypeCardsGreatAnother(one, play)) {
                ret = one;
                vZarn.erase(vZarn.begin() + k);
                break;
            }
        }
    } else if (count == 2) {
        // Only neighbours are tried: with a < b < c that means a-b, then b-c. Writing k + 1 <
        // size() avoids the unsigned wrap that size() - 1 would give on an empty pool.
        for (std::size_t k = 0; k + 1 < vZarn.size(); ++k) {
            const VecCard two{vZarn[k], vZarn[k + 1]};
            if (IsTypeCardsGreatAnother(two, play)) {
                ret = two;
                vZarn.erase(vZarn.begin() + k, vZarn.begin() + k + 2);
                break;
            }
        }
    } else if (count == 3 && vZarn.size() >= 3) {
        const VecCard three(vZarn.begin(), vZarn.begin() + 3);
        if (IsTypeCardsGreatAnother(three, play)) {
            ret = three;
            vZarn.erase(vZarn.begin(), vZarn.begin() + 3);
        }
    }

    // 3. Recount the groups the remaining 2s form.
    if (!ret.empty()) {
        // The counts describe only the shape of what remains, not which group the card came from.
        // With a single and a pair, playing the middle card b of a < b < c uses up the single, and
        // a and c become the pair.
        if (count == 1) {
            if (single_2_num >= 1) {
                --single_2_num;
            } else if (pair_2_num > 0) {
                --pair_2_num;
                ++single_2_num;
            } else if (three_2_num > 0) {
                --three_2_num;
                ++pair_2_num;
            }
        } else if (count == 2) {
            if (pair_2_num >= 1) {
                --pair_2_num;
            } else if (single_2_num > 1) {
                single_2_num -= 2;
            } else if (three_2_num > 0) {
                --three_2_num;
                ++single_2_num;
            }
        } else {
            // Three cards were available, so without a three or a pair there are at least three
            // singles. With two pairs, one 2 is left over as a single; with one pair, a single
            // makes up the third card.
            if (three_2_num >= 1) {
                --three_2_num;
            } else if (pair_2_num < 1) {
                single_2_num -= 3;
            } else {
                --pair_2_num;
                if (pair_2_num > 0) {
                    --pair_2_num;
                    ++single_2_num;
                } else {
                    --single_2_num;
                }
            }
        }
    }
    // takeBack pops without checking for an empty pool, so the counts must add up to exactly the
    // number of 2s left.
    ZARN_ASSERT_MSG(single_2_num + 2 * pair_2_num + 3 * three_2_num == static_cast<int>(vZarn.size()), kFile,
                    "VecCard CTidiedCard::FollowZarn(int, const VecCard &)",
                    "single_2_num+2*pair_2_num+3*three_2_num == vZarn.size()");

    // 4. Put the rest back, highest suits first.
    auto takeBack = [&vZarn](int n) {
        VecCard cards;
        for (int i = 0; i < n; ++i) {
            cards.push_back(vZarn.back());
            vZarn.pop_back();
        }
        return cards;
    };
    // Singles are dealt first and so get the highest suits: from a < b < c, one single and one
    // pair become c and b-a. The groups are appended at the end, so m_vGroups may be out of score
    // order until it is sorted again.
    for (int i = 0; i < single_2_num; ++i) {
        const VecCard cards = takeBack(1);
        m_vGroups.push_back(CCardGroup(CARDS_SINGLE, &cards, Score(0, kZarnValue), kZarnValue));
    }
    for (int i = 0; i < pair_2_num; ++i) {
        const VecCard cards = takeBack(2);
        m_vGroups.push_back(CCardGroup(CARDS_PAIR, &cards, Score(0, kZarnValue), kZarnValue));
    }
    for (int i = 0; i < three_2_num; ++i) {
        const VecCard cards = takeBack(3);
        m_vGroups.push_back(CCardGroup(CARDS_THREE, &cards, Score(2, kZarnValue), kZarnValue));
    }

    // 5.
    return ret;
}

namespace {

// Shared by the two searches over the raw hand: the five-card groups, highest score first,
// and the first that beats the play. Five-card groups never beat a single, pair or three,
// so the search only runs against a five-card play.
VecCard BestFiveCardAnswer(const CTidiedCard &analyser, const VecCard &sorted, const VecCard &play)
{
    if (play.size() != 5)
        return VecCard();
    bool plain = false;
    const zarn_mask::CardSet set = zarn_mask::ToSet(sorted, &plain);
    if (plain) {
        // The stable sort's first group that beats: the highest score among those that beat,
        // the first created on ties.
        bool found = false;
        double bestScore = 0.0;
        VecCard best;
        VecCard cards;
        zarn_mask::ForEachNode(set, [&](const zarn_mask::SGroup &g, double) {
            // A group that cannot improve the result is dropped before the costlier arranging and
            // comparing. The strict > keeps the earlier group on equal scores, matching the stable
            // sort in the other branch.
            if (found && !(g.score > bestScore))
                return;
            SCard five[5];
            zarn_mask::Arrange(g, five);
            cards.assign(five, five + 5);
            if (analyser.IsTypeCardsGreatAnother(cards, play)) {
                found = true;
                bestScore = g.score;
                best = cards;
            }
        });
        return best;
    }
    CNodeSearch search(analyser, sorted);
    CTidiedCard::VecGroupNode nodes = search.GroupNodes();
    std::stable_sort(nodes.begin(), nodes.end(), SGroupNodeSort());
    for (const CTidiedCard::CGroupNode *node : nodes) {
        if (analyser.IsTypeCardsGreatAnother(node->m_pgroup->m_vCards, play))
            return node->m_pgroup->m_vCards;
    }
    return VecCard();
}

} // namespace

// Works from the raw hand and discards the current groups, so m_vGroups has to be rebuilt before
// any member that reads it is of use. A five-card play that no group beats matches none of the
// types in step 3 and ends as a pass.
VecCard CTidiedCard::AI_Follow_HighestWeightCards_IgnoreType(const VecCard &hand, const VecCard &play)
{
    // 1. and 2.
    ClearGroup();
    const VecCard tmpHandCards = SortedCopy(hand);
    VecCard ret = BestFiveCardAnswer(*this, tmpHandCards, play);
    if (!ret.empty())
        return ret;

    // 3. The strongest single, pair or three, from the top of the sorted hand.
    ZARN_ASSERT_MSG(tmpHandCards.size() > 0, kFile,
                    "VecCard CTidiedCard::AI_Follow_HighestWeightCards_IgnoreType(const VecCard &, const VecCard &)",
                    "tmpHandCards.size() > 0");
    const int type = GetCardsType(play);
    // For an empty hand this would be -1 and h[last] would be out of range, hence the check above.
    const int last = static_cast<int>(tmpHandCards.size()) - 1;
    const VecCard &h = tmpHandCards;
    if (type == CARDS_THREE) {
        for (int d = last; d >= 2; --d) {
            if (SameValue(h[d], h[d - 1]) && SameValue(h[d - 1], h[d - 2])) {
                const VecCard three{h[d], h[d - 1], h[d - 2]};
                if (IsTypeCardsGreatAnother(three, play))
                    return three;
            }
        }
    } else if (type == CARDS_PAIR) {
        for (int d = last; d >= 1; --d) {
            if (SameValue(h[d], h[d - 1])) {
                const VecCard two{h[d], h[d - 1]};
                if (IsTypeCardsGreatAnother(two, play))
                    return two;
            }
        }
    } else if (type == CARDS_SINGLE) {
        // One try is enough: if the highest card of the hand does not beat the play, no lower one
        // will.
        const VecCard one(1, h[last]);
        if (IsTypeCardsGreatAnother(one, play))
            return one;
    }
    return VecCard();
}

// A five-card answer is the same one the highest search gives, as both use BestFiveCardAnswer;
// only singles, pairs and threes are picked from the bottom. The stored groups are cleared here
// too.
VecCard CTidiedCard::AI_Follow_LowestWeightCards_IgnoreType(const VecCard &hand, const VecCard &play)
{
    // 1. and 2.
    ClearGroup();
    const VecCard h = SortedCopy(hand);
    VecCard ret = BestFiveCardAnswer(*this, h, play);
    if (!ret.empty())
        return ret;

    // 3. The weakest single, pair or three, from the bottom of the sorted hand.
    const int size = static_cast<int>(h.size());
    const int type = GetCardsType(play);
    if (type == CARDS_THREE) {
        for (int i = 0; i < size - 2; ++i) {
            if (SameValue(h[i], h[i + 1]) && SameValue(h[i + 1], h[i + 2])) {
                const VecCard three{h[i], h[i + 1], h[i + 2]};
                if (IsTypeCardsGreatAnother(three, play))
                    return three;
            }
        }
    } else if (type == CARDS_PAIR) {
        // The windows overlap, so three cards of one value offer two pairs, and the upper one is
        // tried if the lower does not win.
        for (int i = 0; i < size - 1; ++i) {
            if (SameValue(h[i], h[i + 1])) {
                const VecCard two{h[i], h[i + 1]};
                if (IsTypeCardsGreatAnother(two, play))
                    return two;
            }
        }
    } else if (type == CARDS_SINGLE) {
        for (const SCard &c : h) {
            const VecCard one(1, c);
            if (IsTypeCardsGreatAnother(one, play))
                return one;
        }
    }
    return VecCard();
}

// Counts cards, not groups: a single and a pair of 2s give 3.
int CTidiedCard::GetZarnNum_SignleOrPairOrThree()
{
    int n = 0;
    for (const CCardGroup &g : m_vGroups) {
        if (IsLooseZarn(g))
            n += static_cast<int>(g.m_vCards.size());
    }
    return n;
}

bool CTidiedCard::HasIron2()
{
    return std::any_of(m_vGroups.begin(), m_vGroups.end(),
                       [](const CCardGroup &g) { return g.m_nType == CARDS_IRON && LedByZarn(g); });
}

bool CTidiedCard::HasGourd2()
{
    return std::any_of(m_vGroups.begin(), m_vGroups.end(),
                       [](const CCardGroup &g) { return g.m_nType == CARDS_GOURD && LedByZarn(g); });
}

// An iron or gourd led by 2s still counts as a group here, although AI_Follow also counts its 2s
// as available to spend.
int CTidiedCard::GetTypeCardNum_NotSignleOrPairOrThreeZarn()
{
    return static_cast<int>(
        std::count_if(m_vGroups.begin(), m_vGroups.end(), [](const CCardGroup &g) { return !IsLooseZarn(g); }));
}
