#include "MatchDriver.h"

#include <algorithm>

namespace {

const SCard kDiamond3(0, 0);

void HashTurn(std::uint64_t &h, int seat, const VecCard &cards)
{
    // FNV-1a over small integers.
    auto mix = [&h](int x) {
        h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(x));
        h *= 0x100000001B3ull;
    };
    mix(seat);
    mix(static_cast<int>(cards.size()));
    for (const SCard &c : cards)
        mix(c._type * 16 + c._value);
}

} // namespace

CMatchDriver::CMatchDriver()
{
    for (int p = 0; p < 4; ++p)
        m_pPlayer[p] = &m_seats[p];
    for (int p = 0; p < 4; ++p)
        m_seats[p].m_pNextPlayer = &m_seats[(p + 1) % 4];
}

void CMatchDriver::ResetSeats()
{
    m_vDeskCard.clear();
    m_vOutHistory.clear();
    m_pLastOutPlayer = nullptr;
    m_activePlayer = nullptr;
    for (CNpc &seat : m_seats)
        seat.ClearData();
    // The table sets the levels at every shuffle: seats 1 to 3, then seat 0.
    for (int p : {1, 2, 3, 0})
        m_seats[p].SetAI(1, 1);
}

SMatchResult CMatchDriver::PlayMatch(std::uint64_t seed)
{
    ResetSeats();
    CMatchRandom random(seed);
    VecCard supply = ShuffleDeck(random);
    DealSupply(supply, m_pPlayer);
    return Play();
}

SMatchResult CMatchDriver::PlayHands(const VecCard hands[4])
{
    ResetSeats();
    for (int p = 0; p < 4; ++p) {
        for (const SCard &c : hands[p])
            m_seats[p].HandCardIn(c);
    }
    return Play();
}

SMatchResult CMatchDriver::Play()
{
    SMatchResult result;
    result.uHash = 0xCBF29CE484222325ull;
    m_nTurn = 0;

    for (CNpc &seat : m_seats) {
        if (seat.HasDiamond3()) {
            m_activePlayer = &seat;
            break;
        }
    }
    if (!m_activePlayer) {
        result.sError = "no seat holds the 3 of diamonds";
        return result;
    }
    result.nFirstLeader = m_activePlayer->GetPos();

    while (true) {
        if (!TakeTurn(result))
            return result;
        if (m_activePlayer->GetHandCardNum() == 0)
            break;
        if (m_nTurn >= kMaxTurns) {
            result.sError = "the match did not end within " + std::to_string(kMaxTurns) + " turns";
            return result;
        }
        m_activePlayer = static_cast<CNpc *>(m_activePlayer->m_pNextPlayer);
        if (m_activePlayer->GetHandCardNum() <= 0) {
            result.sError = "seat " + std::to_string(m_activePlayer->GetPos()) + " was given the turn without cards";
            return result;
        }
        // Everyone else passed since this seat's play: it leads a new trick.
        if (m_activePlayer == m_pLastOutPlayer) {
            m_pLastOutPlayer = nullptr;
            m_vDeskCard.clear();
        }
    }

    result.bFinished = true;
    result.nWinner = m_activePlayer->GetPos();
    int zarn[4];
    for (int p = 0; p < 4; ++p) {
        result.aCardsLeft[p] = m_seats[p].GetHandCardNum();
        zarn[p] = m_seats[p].remainZarn();
    }
    SettlePoints(result.aCardsLeft, zarn, result.aPoints);
    return result;
}

bool CMatchDriver::TakeTurn(SMatchResult &result)
{
    CNpc &seat = *m_activePlayer;
    const int pos = seat.GetPos();
    const bool lead = m_vDeskCard.empty();

    SPlayRecord record;
    if (m_observer) {
        record.vHandBefore = seat.GetHandCard();
        record.vDesk = m_vDeskCard;
    }
    const bool dragon = seat.isHandDragon();

    VecCard cards;
    if (pos == 0 && m_eSeat0 == SEAT0_PROMPT) {
        cards = Seat0Turn(lead, record.bRefused);
    } else {
        const STurnArgs args = ComputeTurnArgs(m_pPlayer, &seat);
        if (lead)
            cards = seat.AI_ActiveRight_OutCard(args.nFewest, m_vOutHistory);
        else
            cards = seat.AI_Follow_OutCard(m_vDeskCard, args.nFewest, args.nExcess, m_pLastOutPlayer);
    }

    record.nTurn = m_nTurn++;
    record.nSeat = pos;
    record.bLead = lead;
    record.bDragon = dragon && cards.size() == 13;
    ++result.nTurns;
    HashTurn(result.uHash, pos, cards);

    AppendToHistory(m_vOutHistory, cards);
    if (cards.empty()) {
        ++result.nPasses;
    } else {
        ++result.nPlays;
        result.bDragon = result.bDragon || record.bDragon;
        if (seat.GetHandCardNum() > 0) {
            m_pLastOutPlayer = &seat;
            m_vDeskCard = cards;
        }
    }

    if (m_observer) {
        record.vCards = cards;
        m_observer(record, *this);
    }
    if (lead && cards.empty()) {
        result.sError = "seat " + std::to_string(pos) + " led nothing";
        return false;
    }
    return true;
}

VecCard CMatchDriver::Seat0Turn(bool lead, bool &refused)
{
    CNpc &seat = m_seats[0];
    const VecCard &hand = seat.GetHandCard();
    std::vector<int> index;

    if (lead) {
        // The lowest value of the hand, as many of its cards as make a single, pair or three;
        // at the first lead this holds 3D, the lowest card. A dragon goes out whole.
        const int n = static_cast<int>(hand.size());
        if (seat.isHandDragon()) {
            for (int i = 0; i < n; ++i)
                index.push_back(i);
        } else {
            for (int i = 0; i < n && i < 3 && hand[i]._value == hand[0]._value; ++i)
                index.push_back(i);
        }
        return seat.ActiveRight_OutCard(index);
    }

    // The automatic pass, then the prompt's suggestion played through the play check.
    if (!seat.AI_Suggest_Can_Follow(m_vDeskCard))
        return VecCard();
    const VecCard suggestion = seat.AI_Suggest_Player0_Follow(m_vDeskCard);
    for (const SCard &c : suggestion) {
        const auto it = std::find(hand.begin(), hand.end(), c);
        if (it == hand.end()) {
            refused = true;
            return VecCard();
        }
        index.push_back(static_cast<int>(it - hand.begin()));
    }
    std::sort(index.begin(), index.end());
    VecCard cards = seat.Follow_OutCard(m_vDeskCard, index);
    refused = cards.empty();
    return cards;
}
