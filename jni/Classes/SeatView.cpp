// A seat's view of a match, and the public state stepped through the turn log.
#include "SeatView.h"

#include "CardMask.h"

#include <algorithm>

namespace {

// Takes one log entry's cards out of the history. The binary search needs the history sorted by
// SCardSort, and erasing keeps that order. A pass has nCount 0 and removes nothing, and a card
// that is not found is skipped.
void RemoveFromHistory(VecCard &history, const STurnEntry &entry)
{
    for (int i = 0; i < entry.nCount; ++i) {
        const SCard c = entry.Card(i);
        const auto it = std::lower_bound(history.begin(), history.end(), c, SCardSort());
        if (it != history.end() && *it == c)
            history.erase(it);
    }
}

} // namespace

SSeatView SeatViewOf(const CMatch &match, int seat)
{
    SSeatView view;
    // The mask wraps the seat into 0 to 3, so 5 becomes 1.
    view.nSeat = seat & 3;
    view.vHand = match.Seat(view.nSeat).m_vHandCard;
    view.options = match.RuleOptions();
    for (int p = 0; p < 4; ++p)
        view.now.aCount[p] = match.Seat(p).m_vHandCard.size();
    view.now.vDesk = match.Desk();
    view.now.nDeskSeat = match.LastOutPlayer() ? match.LastOutPlayer()->m_nPos : -1;
    view.now.nActive = match.Active() ? match.Active()->m_nPos : 0;
    view.now.vHistory = match.History();

    const SMatchOpening &opening = match.Opening();
    view.vLog.assign(match.TurnLog().begin(), match.TurnLog().end());
    view.nStartTurns = opening.nTurns;
    view.bFromDeal = match.Result().nFirstLeader >= 0;
    for (int p = 0; p < 4; ++p)
        view.start.aCount[p] = opening.aCount[p];
    view.start.vDesk = opening.vDesk;
    view.start.nDeskSeat = opening.nDeskSeat;
    // A negative opening seat becomes 0, so start.nActive can be used as a seat index.
    view.start.nActive = std::max(0, opening.nActive);
    // The starting history is worked back from the present one: with 20 cards in the history now
    // and 8 of them in the log, 12 remain.
    view.start.vHistory = view.now.vHistory;
    for (const STurnEntry &entry : view.vLog)
        RemoveFromHistory(view.start.vHistory, entry);
    return view;
}

bool SameSeatView(const SSeatView &a, const SSeatView &b)
{
    auto same = [](const SPublicState &x, const SPublicState &y) {
        return std::equal(x.aCount, x.aCount + 4, y.aCount) && x.vDesk == y.vDesk && x.nDeskSeat == y.nDeskSeat &&
               x.nActive == y.nActive && x.vHistory == y.vHistory;
    };
    if (a.nSeat != b.nSeat || a.vHand != b.vHand || a.options != b.options || a.nStartTurns != b.nStartTurns ||
        a.bFromDeal != b.bFromDeal || !same(a.now, b.now) || !same(a.start, b.start) || a.vLog.size() != b.vLog.size())
        return false;
    // The sizes were found equal above, so one index serves both logs.
    for (std::size_t i = 0; i < a.vLog.size(); ++i) {
        if (a.vLog[i].nSeat != b.vLog[i].nSeat || a.vLog[i].Cards() != b.vLog[i].Cards())
            return false;
    }
    return true;
}

void StepPublicState(SPublicState &state, const STurnEntry &entry)
{
    const int seat = entry.nSeat & 3;
    if (entry.nCount > 0) {
        const VecCard cards = entry.Cards();
        state.aCount[seat] -= entry.nCount;
        AppendToHistory(state.vHistory, cards);
        // A play that empties the hand enters the history but leaves the previous desk and its
        // seat in place.
        if (state.aCount[seat] > 0) {
            state.vDesk = cards;
            state.nDeskSeat = seat;
        }
    }
    // After seat 3 comes seat 0. If seat 1 lays and seats 2, 3 and 0 pass, the turn returns to
    // seat 1 and the desk is cleared for a new trick. An empty desk's -1 matches no seat.
    state.nActive = (seat + 1) & 3;
    if (state.nActive == state.nDeskSeat) {
        state.vDesk.clear();
        state.nDeskSeat = -1;
    }
}
