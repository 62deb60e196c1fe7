// The Classic strategy asked about a hypothetical hand.
#include "ClassicModel.h"

#include "CardMask.h"
#include "MatchRules.h"

CClassicModel::CClassicModel(const SRuleOptions &options)
{
    for (int p = 0; p < 4; ++p) {
        m_pSeats[p] = &m_seats[p];
        // The seats form a ring: 0, 1, 2, 3 and back to 0.
        m_seats[p].m_pNextPlayer = &m_seats[(p + 1) & 3];
    }
    SetRuleOptions(options);
}

void CClassicModel::SetRuleOptions(const SRuleOptions &options)
{
    for (CNpc &seat : m_seats)
        seat.SetRuleOptions(options);
}

VecCard CClassicModel::Choice(const VecCard &hand, const SPublicState &state)
{
    const int active = state.nActive & 3;
    // The other seats' cards are never looked at, only counted.
    for (int p = 0; p < 4; ++p) {
        // Only the size matters; a negative count is taken as 0. Seats keep their hands between
        // calls, so each call has to set all four.
        if (p != active)
            m_seats[p].m_vHandCard.resize(state.aCount[p] > 0 ? state.aCount[p] : 0);
    }
    CNpc &seat = m_seats[active];
    // Set before ComputeTurnArgs, which is given all the seats.
    seat.m_vHandCard = hand;
    const STurnArgs args = ComputeTurnArgs(m_pSeats, &seat);
    if (state.vDesk.empty())
        return seat.AI_ActiveRight_OutCard(args.nFewest, state.vHistory);
    // A negative nDeskSeat means no known owner of the desk, passed on as null.
    CPlayer *last = state.nDeskSeat >= 0 ? m_pSeats[state.nDeskSeat & 3] : nullptr;
    return seat.AI_Follow_OutCard(state.vDesk, args.nFewest, args.nExcess, last);
}

std::uint64_t CClassicModel::ChoiceMask(const VecCard &hand, const SPublicState &state)
{
    // A pass gives an empty mask, 0.
    return HeldCardMask(Choice(hand, state));
}
