// What a Classic seat would play in a public state if it held a given hand: the seats' own
// strategy, asked on a table whose other seats hold only the right number of cards. The Classic
// strategy reads nothing but its hand and public facts (the desk and who laid it, hand counts,
// the played cards), so the answer is exactly the seat's.
#ifndef ZARN_CLASSIC_MODEL_H
#define ZARN_CLASSIC_MODEL_H

#include "Npc.h"
#include "SeatView.h"

#include <cstdint>

class CClassicModel
{
public:
    explicit CClassicModel(const SRuleOptions &options = SRuleOptions());
    CClassicModel(const CClassicModel &) = delete;
    CClassicModel &operator=(const CClassicModel &) = delete;

    void SetRuleOptions(const SRuleOptions &options);

    // The cards a Classic seat at state.nActive holding hand (sorted) would play; empty: a pass.
    VecCard Choice(const VecCard &hand, const SPublicState &state);
    // The same as a card set.
    std::uint64_t ChoiceMask(const VecCard &hand, const SPublicState &state);

private:
    CNpc m_seats[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *m_pSeats[4];
};

#endif
