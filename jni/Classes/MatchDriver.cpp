// The driver's turn: choose, submit, advance.
#include "MatchDriver.h"

#include "Seat0Policy.h"

#include <algorithm>

SMatchResult CMatchDriver::PlayMatch(std::uint64_t seed)
{
    m_match.Reset();
    VecCard supply = CMatch::ShuffledSupply(seed);
    m_match.Deal(supply);
    return PlayOn(m_match);
}

// The cards go in one by one without a deal, and the holder of the 3 of diamonds still leads; if
// no hand has it, Begin stops the match and the result carries the error.
SMatchResult CMatchDriver::PlayHands(const VecCard hands[4])
{
    m_match.Reset();
    for (int p = 0; p < 4; ++p) {
        for (const SCard &c : hands[p])
            m_match.GiveCard(p, c);
    }
    return PlayOn(m_match);
}

SMatchResult CMatchDriver::PlayOn(CMatch &match)
{
    while (!match.Ended())
        PlayTurn(match);
    return match.Result();
}

// Takes one step from whichever phase the match is in. A match whose last decision is already
// taken, as after Resume, is only advanced, so no seat decides twice.
EMatchStep CMatchDriver::PlayTurn(CMatch &match)
{
    switch (match.Phase()) {
    case EMatchPhase::Idle:
        return match.Begin() ? EMatchStep::NewTrick : EMatchStep::Stopped;
    case EMatchPhase::Decided:
    case EMatchPhase::Ended:
        return match.Advance();
    case EMatchPhase::Turn:
        break;
    }
    EPlayRefusal why;
    if (match.Active()->GetPos() == 0 && m_eSeat0 == SEAT0_PROMPT) {
        why = Seat0Turn(match);
    } else {
        why = match.SubmitComputerChoice();
    }
    if (why != EPlayRefusal::None) {
        match.Abandon(why);
        return EMatchStep::Stopped;
    }
    return match.Advance();
}

EPlayRefusal CMatchDriver::Seat0Turn(CMatch &match)
{
    CNpc &seat = match.Seat(0);
    const VecCard selection = Seat0Selection(seat, match.Desk());
    if (selection.empty())
        return match.Pass();
    // The selected cards' places in the hand, then the play check, as the table's play button does.
    const VecCard &hand = seat.GetHandCard();
    m_vIndex.clear();
    for (const SCard &c : selection) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it == hand.end())
            return match.Pass(true);
        m_vIndex.push_back(static_cast<int>(it - hand.begin()));
    }
    // The selection need not follow the order of the hand: cards found at 4 and 1 are submitted as
    // 1 and 4.
    std::sort(m_vIndex.begin(), m_vIndex.end());
    if (match.SubmitSelection(m_vIndex, m_vPlayed) == EPlayRefusal::None)
        return EPlayRefusal::None;
    // The refused submission changed nothing, so the seat can still pass; when it leads, this pass
    // is refused too and PlayTurn abandons the match.
    return match.Pass(true);
}
