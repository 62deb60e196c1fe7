/*
 * Gathers candidate leads in order of preference and passes each through one gate, the offer
 * lambda, which drops empty, repeated and unplayable ones. The computer seat's own choice goes in
 * first, then the groups of the tidied hand. The first offer of a set of cards wins, so the order
 * of the offer calls is the order of the result.
 */
#include "LeadHints.h"

#include "Npc.h"

#include <algorithm>

namespace {

// Takes both lists by value because it sorts them: the callers' arrangements survive, and the same
// cards in another order count as one lead.
bool SameSet(VecCard a, VecCard b)
{
    std::sort(a.begin(), a.end(), SCardSort());
    std::sort(b.begin(), b.end(), SCardSort());
    return a == b;
}

bool HoldsDiamond3(const VecCard &cards)
{
    return std::any_of(cards.begin(), cards.end(), [](const SCard &c) { return c._type == 0 && c._value == 0; });
}

// Positions in `hand` of the cards, ascending; empty when a card is not in it.
std::vector<int> PositionsIn(const VecCard &hand, const VecCard &cards)
{
    std::vector<int> out;
    std::vector<bool> used(hand.size(), false);
    for (const SCard &c : cards) {
        bool found = false;
        for (size_t i = 0; i < hand.size(); ++i) {
            // A position is claimed once, so two equal cards would need two places in the hand.
            if (!used[i] && SCardEqual()(hand[i], c)) {
                used[i] = true;
                out.push_back(static_cast<int>(i));
                found = true;
                break;
            }
        }
        if (!found)
            return std::vector<int>();
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool HeldBack(const CCardGroup &g)
{
    return (!g.m_vCards.empty() && g.m_vCards.front()._value == CARD_VALUE_COUNT - 1) || g.m_nType == CARDS_IRON ||
           g.m_nType == CARDS_STRAIGHT_FLUSH;
}

} // namespace

std::vector<VecCard> RankedLeads(CPlayer &seat, int fewest, const VecCard &played)
{
    std::vector<VecCard> out;
    VecCard &hand = seat.GetHandCard();
    if (hand.empty())
        return out;
    const bool firstLead = seat.HasDiamond3();
    auto offer = [&](const VecCard &cards) {
        if (cards.empty() || (firstLead && !HoldsDiamond3(cards)))
            return;
        for (const VecCard &o : out) {
            if (SameSet(o, cards))
                return;
        }
        std::vector<int> at = PositionsIn(hand, cards);
        // PositionsIn gives an empty list when a card is not in the hand, so the size test turns
        // such a lead away before the seat is asked.
        if (at.size() != cards.size() || !seat.SelCard_Can_ActiveRight_OutCard(at))
            return;
        out.push_back(cards);
    };

    // 1. The lead rule itself, on a copy of the hand.
    CNpc scratch(seat.GetPos());
    for (const SCard &c : hand)
        scratch.HandCardIn(c);
    scratch.m_pNextPlayer = seat.m_pNextPlayer;
    offer(scratch.AI_ActiveRight_OutCard(fewest, played));

    // 2. The tidied hand, each group as it would be played (with the smallest attached pair or
    // kicker swapped in).
    CTidiedCard tidy;
    tidy.TidyHandCard(hand);
    const VecCardGroup groups = tidy.m_vGroups;
    auto asPlayed = [&](const CCardGroup &g) {
        // The swap works on tidy's own groups, so they are put back first and each group starts
        // from the same tidied hand. The pointers gathered below point into groups, which is never
        // changed.
        tidy.m_vGroups = groups;
        VecCard cards = g.m_vCards;
        tidy.ChangeAppendPaiToMinBeforeOut(cards);
        return cards;
    };

    if (firstLead) {
        for (const CCardGroup &g : groups) {
            if (!HoldsDiamond3(g.m_vCards))
                continue;
            offer(asPlayed(g));
            VecCard threes;
            for (const SCard &c : g.m_vCards) {
                if (c._value == 0)
                    threes.push_back(c);
            }
            // From 3 3 3 5 5 this offers the three 3s, after the whole group and before the single
            // 3. When the group is the 3 of diamonds alone, offer drops the repeats.
            offer(threes);
        }
        VecCard three;
        three.push_back(SCard(0, 0));
        offer(three);
    }

    // The ordinary groups: each type's lowest-scored first (in score order), then the rest by score.
    std::vector<const CCardGroup *> ordinary, heldBack;
    for (const CCardGroup &g : groups)
        (HeldBack(g) ? heldBack : ordinary).push_back(&g);
    std::vector<const CCardGroup *> firsts, rest;
    for (const CCardGroup *g : ordinary) {
        const bool lowestOfType = std::none_of(ordinary.begin(), ordinary.end(), [&](const CCardGroup *o) {
            // Strictly lower, so ties share the first place: pairs scored 4, 4 and 9 put both 4s
            // in firsts and the 9 in rest.
            return o != g && o->m_nType == g->m_nType && o->m_dScore < g->m_dScore;
        });
        (lowestOfType ? firsts : rest).push_back(g);
    }
    auto byScore = [](const CCardGroup *a, const CCardGroup *b) { return a->m_dScore < b->m_dScore; };
    // Stable, so groups of equal score keep their order in the tidied hand.
    std::stable_sort(firsts.begin(), firsts.end(), byScore);
    std::stable_sort(rest.begin(), rest.end(), byScore);
    std::stable_sort(heldBack.begin(), heldBack.end(),
                     [](const CCardGroup *a, const CCardGroup *b) { return a->m_nType > b->m_nType; });
    for (const auto *list : {&firsts, &rest, &heldBack}) {
        for (const CCardGroup *g : *list)
            offer(asPlayed(*g));
    }
    return out;
}
