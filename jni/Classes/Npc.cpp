#include "Npc.h"

#include "TidiedCardStrategy.h"

#include <cstring>

namespace {
const int kHumanPos = 0;
// Hand size at or below which an opponent may go out with one play.
const int kAboutToGoOut = 2;
// Hand-size excess over the others' average from which a seat follows with its strongest group.
const int kLargeExcess = 5;
} // namespace

// The table sets both levels with SetAI at every shuffle; 1 is what it sets.
// A hand of 13 cards tidies into 13 groups at most, which VecCardGroup holds without the heap.
CNpc::CNpc(int pos) : CPlayer(pos), m_nLeadLevel(1), m_nFollowLevel(1) {}

bool CNpc::IsPlayerOrNpc()
{
    return true;
}

void CNpc::ClearData()
{
    CPlayer::ClearData();
    m_tidiedCard.ClearGroup();
}

void CNpc::TidyHand(bool sorted)
{
    VecCardGroup &groups = m_tidiedCard.m_vGroups;
    const VecCardGroup &kept = m_tidyKept.m_vGroups;
    const bool same = m_bTidyKept && m_vTidyHand == m_vHandCard &&
                      std::memcmp(m_aTidyScores, CTidiedCard::CARD_TYPE_SCORE, sizeof m_aTidyScores) == 0;
    if (!same) {
        m_tidyKept.TidyHandCardFast(m_vHandCard);
        m_vTidyHand = m_vHandCard;
        std::memcpy(m_aTidyScores, CTidiedCard::CARD_TYPE_SCORE, sizeof m_aTidyScores);
        m_bTidyKept = true;
        m_bTidyOrderKept = false;
    }
    if (!sorted || kept.size() > sizeof m_aTidyOrder) {
        groups = kept;
        if (sorted)
            zarn_strategy::StableSortGroups(groups);
        return;
    }
    // The kept groups copied straight into their sorted order.
    if (!m_bTidyOrderKept) {
        zarn_strategy::StableGroupOrder(kept, m_aTidyOrder);
        m_bTidyOrderKept = true;
    }
    groups.clear();
    for (std::size_t i = 0; i < kept.size(); ++i)
        groups.push_back(kept[m_aTidyOrder[i]]);
}

void CNpc::SetAI(int leadLevel, int followLevel)
{
    m_nLeadLevel = leadLevel;
    m_nFollowLevel = followLevel;
}

VecCard CNpc::AI_ActiveRight_OutCard(int fewest, const VecCard &played)
{
    // The strategies compare with the seat's rule options.
    m_tidiedCard.SetRuleOptions(GetRuleOptions());
    const VecCard &hand = m_vHandCard;
    VecCard result;
    if (hand.empty())
        return result;

    if (isHandDragon()) {
        result = hand;
    } else if (fewest > kAboutToGoOut) {
        TidyHand();
        result = m_tidiedCard.AI_OutDiamond3();
        if (result.empty()) {
            const std::size_t groups = m_tidiedCard.m_vGroups.size();
            if (groups == 1)
                result = m_tidiedCard.AI_OutLeftOneGroup();
            else if (groups == 2)
                result = m_tidiedCard.AI_OutLeftTwoGroup(played, hand);
            else
                result = m_tidiedCard.AI_Common_Out(m_nLeadLevel);
        }
    } else {
        const bool nextIsFewest = m_pNextPlayer && m_pNextPlayer->GetHandCardNum() == fewest;
        result = m_tidiedCard.AI_OutHighestWeightCards_IgnoreType(fewest, nextIsFewest, hand, played);
    }
    HandCardOut(result);
    return result;
}

VecCard CNpc::AI_Follow_OutCard(const VecCard &tablePlay, int fewest, int excess, CPlayer *lastPlayer)
{
    m_tidiedCard.SetRuleOptions(GetRuleOptions());
    const VecCard &hand = m_vHandCard;
    VecCard result;
    // Nothing to beat: not a follow. The table leads instead; answer with a pass.
    if (hand.empty() || tablePlay.empty())
        return result;

    CTidiedCard &tc = m_tidiedCard;
    auto strongest = [&]() { return tc.AI_Follow_HighestWeightCards_IgnoreType(hand, tablePlay); };
    // Both sort the groups first (AI_Follow at levels 1 and 2): they are given sorted.
    auto ordinary = [&]() {
        TidyHand(FollowSorts());
        return tc.AI_Follow(tablePlay, m_nFollowLevel);
    };
    auto highestGroup = [&]() {
        TidyHand(true);
        return tc.AI_Follow_HightestWeightCards(tablePlay);
    };

    const int lastPos = lastPlayer ? lastPlayer->GetPos() : -1;
    const int lastCount = lastPlayer ? lastPlayer->GetHandCardNum() : 0;
    if (isHandDragon()) {
        result = hand;
    } else if (fewest <= kAboutToGoOut && static_cast<int>(tablePlay.size()) == fewest) {
        result = strongest();
    } else if (lastPos != kHumanPos) {
        // The desk is a computer seat's play (or, defensively, nobody's).
        const bool nextIsShortHuman =
            m_pNextPlayer && m_pNextPlayer->GetPos() == kHumanPos && m_pNextPlayer->GetHandCardNum() <= kAboutToGoOut;
        if (nextIsShortHuman)
            result = strongest();
        else if (lastPlayer && lastCount <= kAboutToGoOut)
            result = strongest();
        else if (excess < kLargeExcess)
            result = ordinary();
        else
            result = highestGroup();
    } else {
        // The desk is the human's play.
        const bool watchHuman = lastCount == 5 || (lastCount == 3 && tablePlay.size() != 2);
        if (watchHuman) {
            result = ordinary();
            if (result.empty())
                result = strongest();
        } else if (lastCount <= kAboutToGoOut) {
            result = strongest();
        } else if (excess < kLargeExcess) {
            result = ordinary();
        } else {
            result = highestGroup();
        }
    }
    HandCardOut(result);
    return result;
}

bool CNpc::AI_Suggest_Can_Follow(const VecCard &tablePlay)
{
    m_tidiedCard.SetRuleOptions(GetRuleOptions());
    if (m_vHandCard.empty() || tablePlay.empty())
        return false;
    if (isHandDragon())
        return true;
    return !m_tidiedCard.AI_Follow_HighestWeightCards_IgnoreType(m_vHandCard, tablePlay).empty();
}

VecCard CNpc::AI_Suggest_Player0_Follow(const VecCard &tablePlay)
{
    m_tidiedCard.SetRuleOptions(GetRuleOptions());
    if (m_vHandCard.empty() || tablePlay.empty())
        return VecCard();
    if (isHandDragon())
        return m_vHandCard;
    TidyHand(FollowSorts());
    VecCard result = m_tidiedCard.AI_Follow(tablePlay, m_nFollowLevel);
    if (result.empty())
        result = m_tidiedCard.AI_Follow_LowestWeightCards_IgnoreType(m_vHandCard, tablePlay);
    return result;
}
