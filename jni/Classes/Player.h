// One seat at the table: its hand, its place in the turn order and the checks on the
// human's selections.
#ifndef ZARN_PLAYER_H
#define ZARN_PLAYER_H

#include "TidiedCard.h"

#include <vector>

class CPlayer
{
public:
    explicit CPlayer(int pos);

    virtual bool IsPlayerOrNpc();
    virtual void ClearData();
    // Virtual so that a seat deleted through a CPlayer pointer is destroyed whole.
    virtual ~CPlayer();

    void SortHandCard();
    void HandCardIn(SCard card);
    void HandCardOut(const VecCard &cards);
    VecCard &GetHandCard() { return m_vHandCard; }
    int GetHandCardNum() { return static_cast<int>(m_vHandCard.size()); }
    int GetPos() { return m_nPos; }

    bool HasDiamond3();
    bool IsSelDiamond3(std::vector<int> &vIndex);
    bool isHandDragon();
    int remainZarn();

    // vIndex: positions in m_vHandCard of the selected cards, ascending. Positions outside the
    // hand or given twice make the selection illegal.
    VecCard GetAllowTypeCard(std::vector<int> &vIndex);
    bool SelCard_Can_ActiveRight_OutCard(std::vector<int> &vIndex);
    VecCard ActiveRight_OutCard(std::vector<int> &vIndex);
    bool SelCard_Can_Follow_OutCard(const VecCard &tablePlay, std::vector<int> &vIndex);
    VecCard Follow_OutCard(const VecCard &tablePlay, std::vector<int> &vIndex);

    // The rule options the seat's checks against the table play follow (its match sets them).
    void SetRuleOptions(const SRuleOptions &options) { m_ruleOptions = options; }
    const SRuleOptions &GetRuleOptions() const { return m_ruleOptions; }

    CPlayer *m_pNextPlayer; // not owned; linked by the table
    VecCard m_vHandCard;    // kept in card order
    int m_nPos;

private:
    SRuleOptions m_ruleOptions;

    bool IsValidSelection(const std::vector<int> &vIndex) const;
    bool IsDragonSelection(const std::vector<int> &vIndex);
    // The arranged selection when it may lead, else empty.
    VecCard LeadSelection(std::vector<int> &vIndex);
    // The arranged selection when it beats tablePlay, else empty.
    VecCard FollowSelection(const VecCard &tablePlay, std::vector<int> &vIndex);
};

#endif
