// What one seat may know of a match: its own hand and the public record (how many cards each
// seat holds, the desk, the played cards, every play and pass in order). The type holds no other
// seat's cards, so a choice made from it cannot depend on them.
#ifndef ZARN_SEAT_VIEW_H
#define ZARN_SEAT_VIEW_H

#include "Match.h"

#include <cstdint>
#include <vector>

// The public state before a turn.
struct SPublicState
{
    int aCount[4] = {0, 0, 0, 0}; // cards held per seat
    VecCard vDesk;                // the play to beat, as laid; empty at the start of a trick
    int nDeskSeat = -1;           // the seat that laid it; -1 when the desk is empty
    int nActive = 0;              // the seat on turn
    VecCard vHistory;             // every card played so far, sorted
};

struct SSeatView
{
    int nSeat = 0;
    VecCard vHand; // the seat's own cards, sorted
    SRuleOptions options;
    SPublicState now;   // the turn the seat is asked about
    SPublicState start; // where the log begins: the first lead, or a position set up
    int nStartTurns = 0;
    std::vector<STurnEntry> vLog; // every play and pass since start, in order
    bool bFromDeal = false;       // the log begins at the first lead of a dealt match

    int Turns() const { return nStartTurns + static_cast<int>(vLog.size()); }
};

// The view of seat `seat` of the match, while some seat is on turn.
SSeatView SeatViewOf(const CMatch &match, int seat);
// The same seat sees the same: its hand, the public record and the state now.
bool SameSeatView(const SSeatView &a, const SSeatView &b);

// The state after entry was played or passed from state (the turn passes on; a new trick when it
// comes back to the seat whose play lies on the desk).
void StepPublicState(SPublicState &state, const STurnEntry &entry);

// The state before every entry of the log, from start: visit(index, state, entry).
template <class Visit>
void ReplayPublicLog(const SSeatView &view, Visit &&visit)
{
    SPublicState state = view.start;
    for (std::size_t i = 0; i < view.vLog.size(); ++i) {
        visit(i, static_cast<const SPublicState &>(state), view.vLog[i]);
        StepPublicState(state, view.vLog[i]);
    }
}

#endif
