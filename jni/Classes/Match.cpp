/*
 * Keeps the state of one four-seat match while its callers drive it, then books the result. The
 * order is Reset, Deal, Start and BeginTrick, then for each turn Play, Over and NextSeat, with
 * BeginTrick again whenever NextSeat returns true, and Settle at the end. The desk and m_pLastOut
 * together describe the play to beat, while m_result gathers counts and a hash as turns pass. The
 * settling functions and CRunHash work from that result alone and do not touch the match.
 */
#include "Match.h"

#include "SaturatingMath.h"

#include <cstdio>

namespace {

constexpr std::uint64_t kFnvBasis = 0xCBF29CE484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001B3ull;

void HashTurn(std::uint64_t &h, int seat, const VecCard &cards)
{
    // FNV-1a over small integers.
    auto mix = [&h](int x) {
        h ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(x));
        h *= kFnvPrime;
    };
    mix(seat);
    // The count goes in before the cards, so a pass changes the hash too and the same cards split
    // differently over turns hash differently.
    mix(static_cast<int>(cards.size()));
    for (const SCard &c : cards)
        mix(c._type * 16 + c._value);
}

} // namespace

CMatch::CMatch()
{
    for (int p = 0; p < 4; ++p)
        m_pPlayer[p] = &m_seats[p];
    // Links the seats in a ring, 0 to 1 to 2 to 3 and back to 0, which NextSeat follows.
    for (int p = 0; p < 4; ++p)
        m_seats[p].m_pNextPlayer = &m_seats[(p + 1) % 4];
    m_result.uHash = kFnvBasis;
}

void CMatch::Reset()
{
    m_vDesk.clear();
    m_vHistory.clear();
    m_pLastOut = nullptr;
    m_pActive = nullptr;
    m_nTurn = 0;
    m_result = SMatchResult();
    // The fresh result has a zero hash, so the starting value has to be set again.
    m_result.uHash = kFnvBasis;
    for (CNpc &seat : m_seats)
        seat.ClearData();
    // The levels are set at every shuffle: seats 1 to 3, then seat 0.
    for (int p : {1, 2, 3, 0})
        m_seats[p].SetAI(1, 1);
}

VecCard CMatch::ShuffledSupply(std::uint64_t seed)
{
    CMatchRandom random(seed);
    return ShuffleDeck(random);
}

void CMatch::Deal(VecCard &supply)
{
    DealSupply(supply, m_pPlayer);
}

CNpc *CMatch::FindFirstLeader()
{
    for (CNpc &seat : m_seats) {
        if (seat.HasDiamond3())
            return &seat;
    }
    return nullptr;
}

CPlayer *CMatch::Start()
{
    CNpc *leader = FindFirstLeader();
    if (!leader) {
        m_result.sError = "no seat holds the 3 of diamonds";
        return nullptr;
    }
    // Stored before the observer is told, so OnStart can read it. No seat is active yet; that
    // takes BeginTrick.
    m_result.nFirstLeader = leader->GetPos();
    if (m_pObserver)
        m_pObserver->OnStart(*this);
    return leader;
}

void CMatch::BeginTrick(CPlayer *leader)
{
    // TurnBegins reads the active seat, so this comes first; the leader must not be null, which
    // Start can return.
    m_pActive = leader;
    m_pLastOut = nullptr;
    m_vDesk.clear();
    TurnBegins();
    if (m_pObserver)
        m_pObserver->OnTrick(leader->GetPos(), *this);
}

bool CMatch::NextSeat()
{
    m_pActive = m_pActive->m_pNextPlayer;
    TurnBegins();
    return m_pActive == m_pLastOut;
}

void CMatch::TurnBegins()
{
    // Noted at the start of the turn because Play is called when the cards have already left the
    // hand.
    m_bTurnDragon = m_pActive->isHandDragon();
    if (m_pObserver)
        m_vTurnHand = m_pActive->GetHandCard();
}

VecCard CMatch::ComputerChoice()
{
    CNpc &seat = m_seats[m_pActive->GetPos()];
    const STurnArgs args = ComputeTurnArgs(m_pPlayer, &seat);
    // An empty desk means the seat leads and may choose freely; otherwise it has to answer the
    // play lying there.
    if (m_vDesk.empty())
        return seat.AI_ActiveRight_OutCard(args.nFewest, m_vHistory);
    return seat.AI_Follow_OutCard(m_vDesk, args.nFewest, args.nExcess, m_pLastOut);
}

void CMatch::Play(const VecCard &cards, bool refused)
{
    const int pos = m_pActive->GetPos();
    SPlayRecord record;
    record.nTurn = m_nTurn++;
    record.nSeat = pos;
    // The lead flag and the desk copy describe the state before this play, so both are taken
    // before m_vDesk changes.
    record.bLead = m_vDesk.empty();
    record.bDragon = m_bTurnDragon && cards.size() == 13;
    record.bRefused = refused;
    if (m_pObserver) {
        record.vDesk = m_vDesk;
        record.vHandBefore = m_vTurnHand;
    }
    ++m_result.nTurns;
    HashTurn(m_result.uHash, pos, cards);

    AppendToHistory(m_vHistory, cards);
    if (cards.empty()) {
        ++m_result.nPasses;
    } else {
        ++m_result.nPlays;
        m_result.bDragon = m_result.bDragon || record.bDragon;
        // A play that empties the hand ends the match, so it does not become the play to beat: the
        // desk and m_pLastOut keep the one before.
        if (m_pActive->GetHandCardNum() > 0) {
            m_pLastOut = m_pActive;
            m_vDesk = cards;
        }
    }
    if (m_pObserver) {
        record.vCards = cards;
        m_pObserver->OnTurn(record, *this);
    }
}

bool CMatch::Over() const
{
    return m_pActive && m_pActive->GetHandCardNum() == 0;
}

const SMatchResult &CMatch::Settle()
{
    int zarn[4];
    for (int p = 0; p < 4; ++p) {
        m_result.aCardsLeft[p] = m_seats[p].GetHandCardNum();
        zarn[p] = m_seats[p].remainZarn();
    }
    // A negative winner means that nobody went out, and bFinished then stays false.
    m_result.nWinner = SettlePoints(m_result.aCardsLeft, zarn, m_result.aPoints);
    m_result.bFinished = m_result.nWinner >= 0;
    if (m_pObserver)
        m_pObserver->OnEnd(m_result, *this);
    return m_result;
}

void SettleFreeMode(CGameData &data, const SMatchResult &result)
{
    // Seat 0 is the human. Any other winner, even -1, counts as a loss, so only a finished match
    // should be booked.
    if (result.nWinner == 0)
        data.m_nWin = zarn::SaturatingAdd(data.m_nWin, 1);
    else
        data.m_nLost = zarn::SaturatingAdd(data.m_nLost, 1);
    for (int p = 0; p < 4; ++p)
        data.m_nCoin[p] = zarn::SaturatingAdd(data.m_nCoin[p], result.aPoints[p]);
}

SChipSettlement SettleChipMode(CGameData &data, const SMatchResult &result)
{
    SChipSettlement out;
    // All four seats are updated before any comparison, since the ranking below needs the final
    // chips.
    for (int p = 0; p < 4; ++p) {
        data.m_nChip[p] = zarn::SaturatingAdd(data.m_nChip[p], result.aPoints[p]);
        if (data.m_nChip[p] <= 0)
            out.bSomeoneBroke = true;
    }
    if (!out.bSomeoneBroke)
        return out;
    // A tie counts for the human: with chips 150, 150, 120 and -20, seat 0 is still on top.
    bool onTop = true;
    for (int p = 1; p < 4; ++p) {
        if (data.m_nChip[0] < data.m_nChip[p])
            onTop = false;
    }
    if (onTop) {
        data.m_nChipBase = zarn::SaturatingAdd(data.m_nChipBase, 10);
        out.bChallengeWon = true;
    }
    // Checked only once a seat is broke, but whether or not the challenge was won.
    if (data.m_nTopScore < data.m_nChip[0]) {
        data.m_nTopScore = data.m_nChip[0];
        out.bNewTopScore = true;
    }
    return out;
}

void CRunHash::Add(const SMatchResult &result)
{
    ++m_nMatches;
    m_nDecisions += static_cast<std::uint64_t>(result.nTurns);
    // The multiplication after each XOR makes the order of matches count, so the same matches in
    // another order give another hash.
    m_uHash ^= result.uHash;
    m_uHash *= kFnvPrime;
}

std::string CRunHash::Line() const
{
    // The longest line is 84 characters, with two 20-digit counts and 16 hex digits, so it fits
    // with its terminator.
    char line[96];
    std::snprintf(line, sizeof line, "hash: %llu matches, %llu decisions, %016llx",
                  static_cast<unsigned long long>(m_nMatches), static_cast<unsigned long long>(m_nDecisions),
                  static_cast<unsigned long long>(m_uHash));
    return line;
}
