// A seat driven by the computer: the four decisions the table asks of it.
#ifndef ZARN_NPC_H
#define ZARN_NPC_H

#include "Player.h"
#include "TidiedCard.h"

class CNpc : public CPlayer
{
public:
    explicit CNpc(int pos);

    bool IsPlayerOrNpc() override;
    void ClearData() override;

    void SetAI(int leadLevel, int followLevel);

    // The lead; takes the cards out of the hand. fewest: the smallest hand among the other
    // seats; played: every card played so far in the match, sorted.
    VecCard AI_ActiveRight_OutCard(int fewest, const VecCard &played);
    // The follow; takes the cards out of the hand; empty means pass. excess: this hand's size
    // minus the others' average; lastPlayer: the seat whose play lies on the desk.
    VecCard AI_Follow_OutCard(const VecCard &tablePlay, int fewest, int excess, CPlayer *lastPlayer);
    // Whether the hand holds anything that beats tablePlay; the hand is not changed.
    bool AI_Suggest_Can_Follow(const VecCard &tablePlay);
    // The cards to suggest against tablePlay; the hand is not changed.
    VecCard AI_Suggest_Player0_Follow(const VecCard &tablePlay);

    CTidiedCard m_tidiedCard; // compares with the seat's rule options, set at every decision
    int m_nLeadLevel;
    int m_nFollowLevel;

private:
    // m_tidiedCard.TidyHandCard(m_vHandCard), and with sorted the groups then sorted by score as
    // the strategies sort them (stable: for a strategy that sorts first). Tidying depends only on
    // the hand and the score table, and a seat that passed is asked again with the same hand, so
    // the last result is kept, with its sorted order, and given back while both are unchanged.
    void TidyHand(bool sorted = false);
    // AI_Follow at the seat's level sorts the groups before it looks at them.
    bool FollowSorts() const { return m_nFollowLevel == 1 || m_nFollowLevel == 2; }

    bool m_bTidyKept = false;
    bool m_bTidyOrderKept = false; // m_aTidyOrder holds the sorted order of the kept groups
    VecCard m_vTidyHand;
    CTidiedCard m_tidyKept; // tidies the hand; its m_vGroups are the kept result
    unsigned char m_aTidyOrder[64] = {};
    double m_aTidyScores[CTidiedCard::SCORE_ROWS][CTidiedCard::SCORE_COLS] = {};
};

#endif
