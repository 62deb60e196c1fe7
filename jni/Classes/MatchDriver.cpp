/*
 * Runs a full match on m_match and hands back its result. PlayMatch and PlayHands each reset the
 * match and fill the hands, then share Play, which loops over choosing cards, playing them and
 * moving to the next seat. Seat 0 goes through Seat0Turn in prompt mode, while other turns use the
 * match's computer choice. A run that cannot go on returns early with sError set instead of being
 * settled.
 */
#include "MatchDriver.h"

#include "Seat0Policy.h"

#include <algorithm>

CMatchDriver::CMatchDriver() = default;

void CMatchDriver::SetObserver(PlayObserver observer)
{
    m_observer = std::move(observer);
    // OnTurn calls m_observer without a check, and calling an empty std::function throws, so the
    // driver registers itself only when a callback is present.
    m_match.SetObserver(m_observer ? this : nullptr);
}

void CMatchDriver::OnTurn(const SPlayRecord &record, const CMatch &)
{
    m_observer(record, *this);
}

SMatchResult CMatchDriver::PlayMatch(std::uint64_t seed)
{
    m_match.Reset();
    VecCard supply = CMatch::ShuffledSupply(seed);
    m_match.Deal(supply);
    return Play();
}

SMatchResult CMatchDriver::PlayHands(const VecCard hands[4])
{
    m_match.Reset();
    for (int p = 0; p < 4; ++p) {
        for (const SCard &c : hands[p])
            m_match.GiveCard(p, c);
    }
    return Play();
}

SMatchResult CMatchDriver::Play()
{
    CPlayer *leader = m_match.Start();
    if (!leader)
        return m_match.Result();
    m_match.BeginTrick(leader);

    while (true) {
        CPlayer *seat = m_match.Active();
        // Read before Play so that it describes the desk this seat faced.
        const bool lead = m_match.Desk().empty();
        bool refused = false;
        const VecCard cards =
            seat->GetPos() == 0 && m_eSeat0 == SEAT0_PROMPT ? Seat0Turn(refused) : m_match.ComputerChoice();
        m_match.Play(cards, refused);
        if (lead && cards.empty()) {
            SMatchResult result = m_match.Result();
            result.sError = "seat " + std::to_string(seat->GetPos()) + " led nothing";
            return result;
        }
        // Tested before the turn limit, so a match that ends on the last allowed turn is still
        // settled.
        if (m_match.Over())
            break;
        if (m_match.Turns() >= kMaxTurns) {
            SMatchResult result = m_match.Result();
            result.sError = "the match did not end within " + std::to_string(kMaxTurns) + " turns";
            return result;
        }
        const bool newTrick = m_match.NextSeat();
        if (m_match.Active()->GetHandCardNum() <= 0) {
            SMatchResult result = m_match.Result();
            result.sError = "seat " + std::to_string(m_match.Active()->GetPos()) + " was given the turn without cards";
            return result;
        }
        // Everyone else passed since this seat's play: it leads a new trick.
        if (newTrick)
            m_match.BeginTrick(m_match.Active());
    }
    return m_match.Settle();
}

VecCard CMatchDriver::Seat0Turn(bool &refused)
{
    CNpc &seat = m_match.Seat(0);
    const VecCard &desk = m_match.Desk();
    const VecCard selection = Seat0Selection(seat, desk);
    // An empty selection is a plain pass; refused stays false.
    if (selection.empty())
        return VecCard();
    // The selected cards' places in the hand, then the play check, as the table's play button does.
    const VecCard &hand = seat.GetHandCard();
    std::vector<int> index;
    for (const SCard &c : selection) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it == hand.end()) {
            refused = true;
            return VecCard();
        }
        index.push_back(static_cast<int>(it - hand.begin()));
    }
    // Selection order may differ from hand order, so the places are sorted before the play check.
    std::sort(index.begin(), index.end());
    if (desk.empty())
        return seat.ActiveRight_OutCard(index);
    VecCard cards = seat.Follow_OutCard(desk, index);
    refused = cards.empty();
    return cards;
}
