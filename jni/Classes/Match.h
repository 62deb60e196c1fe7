// One match around the table, without a screen: the four seats, the deal, whose turn it is, the
// desk and the sorted history of played cards, the new trick when the turn comes back to the seat
// whose play lies on the desk, the end of the match and its points. The table and the match
// driver both play through this object; they only choose the plays (or collect the human's) and
// show them. An observer sees every event.
#ifndef ZARN_MATCH_H
#define ZARN_MATCH_H

#include "GameData.h"
#include "MatchRules.h"
#include "Npc.h"

#include <cstdint>
#include <string>

// One turn of a match, as the observer sees it.
struct SPlayRecord
{
    int nTurn = 0; // turns already taken in this match (0: the first lead)
    int nSeat = 0;
    bool bLead = false;    // the desk was empty: the seat led a trick
    bool bDragon = false;  // the seat played its whole 13-card dragon
    bool bRefused = false; // seat 0's suggestion was refused by its own play check (it passed)
    VecCard vDesk;         // the play to beat; empty when leading (filled when observed)
    VecCard vHandBefore;   // the seat's hand before the turn (filled when observed)
    VecCard vCards;        // what the seat played; empty for a pass
};

struct SMatchResult
{
    bool bFinished = false; // a seat went out; otherwise sError says why the match stopped
    std::string sError;
    int nWinner = -1;
    int nFirstLeader = -1;
    int nTurns = 0; // decisions taken (plays and passes)
    int nPlays = 0;
    int nPasses = 0;
    bool bDragon = false;
    int aPoints[4] = {0, 0, 0, 0};
    int aCardsLeft[4] = {0, 0, 0, 0};
    std::uint64_t uHash = 0; // of every turn: seat and cards
};

class CMatch;

// Sees the events of a match. Every call comes after the match has taken the event in.
class CMatchObserver
{
public:
    virtual ~CMatchObserver() = default;
    // The 52 cards are in the hands and the first leader is known.
    virtual void OnStart(const CMatch &match) {}
    // A seat leads a new trick (the first lead, or after the three others passed).
    virtual void OnTrick(int leader, const CMatch &match) {}
    // A seat played or passed.
    virtual void OnTurn(const SPlayRecord &record, const CMatch &match) {}
    // A seat went out: the points are settled.
    virtual void OnEnd(const SMatchResult &result, const CMatch &match) {}
};

class CMatch
{
public:
    // Turns after which a match counts as endless.
    static const int kMaxTurns = 4000;

    CMatch();
    CMatch(const CMatch &) = delete;
    CMatch &operator=(const CMatch &) = delete;

    // Not owned; null for none. Observing copies each turn's hand and desk.
    void SetObserver(CMatchObserver *observer) { m_pObserver = observer; }
    CMatchObserver *Observer() const { return m_pObserver; }

    // A new match: empty hands, desk and history; the seats' levels set as at every shuffle.
    void Reset();
    // The 52 cards of a match dealt from the seed, in the order the deal takes them (see ShuffleDeck).
    static VecCard ShuffledSupply(std::uint64_t seed);
    // Deals the whole supply as the table does (see DealSupply); empties it.
    void Deal(VecCard &supply);
    // One dealt card arrives at a seat.
    void GiveCard(int seat, const SCard &card) { m_seats[seat].HandCardIn(card); }

    // The seat holding the 3 of diamonds; null when none does.
    CNpc *FindFirstLeader();
    // The play starts: the first leader (the holder of 3D), who leads with BeginTrick; null (sError
    // set) when no seat holds 3D.
    CPlayer *Start();
    // The leader leads a new trick: the desk is cleared.
    void BeginTrick(CPlayer *leader);
    // The turn passes to the next seat. True when it came back to the seat whose play lies on the
    // desk: everyone else passed and that seat leads a new trick (BeginTrick is the caller's).
    bool NextSeat();
    // What the active seat plays as a computer seat.
    VecCard ComputerChoice();
    // The active seat's decision (the cards already out of its hand; empty for a pass): the
    // history, the desk and the counts follow it. `refused`: a suggestion refused by the play check.
    void Play(const VecCard &cards, bool refused = false);
    // The active seat has shed all its cards.
    bool Over() const;
    // Points of a finished match; tells the observer.
    const SMatchResult &Settle();

    CNpc &Seat(int pos) { return m_seats[pos & 3]; }
    const CNpc &Seat(int pos) const { return m_seats[pos & 3]; }
    CPlayer *const *Seats() { return m_pPlayer; }
    CPlayer *Active() const { return m_pActive; }
    CPlayer *LastOutPlayer() const { return m_pLastOut; }
    const VecCard &Desk() const { return m_vDesk; }
    const VecCard &History() const { return m_vHistory; }
    int Turns() const { return m_nTurn; }
    const SMatchResult &Result() const { return m_result; }

private:
    void TurnBegins();

    CNpc m_seats[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *m_pPlayer[4];
    CMatchObserver *m_pObserver = nullptr;

    CPlayer *m_pActive = nullptr;
    CPlayer *m_pLastOut = nullptr;
    VecCard m_vDesk;
    VecCard m_vHistory;
    int m_nTurn = 0;
    bool m_bTurnDragon = false;
    VecCard m_vTurnHand;
    SMatchResult m_result;
};

// A settled match booked into the game's data; every sum stops at the int limits.
// Free mode: the human's win or loss is counted and every seat's coins move by its points.
void SettleFreeMode(CGameData &data, const SMatchResult &result);

struct SChipSettlement
{
    bool bSomeoneBroke = false; // a seat has no chips left: the chip match is over
    bool bChallengeWon = false; // ... and the human holds the most: the chip base rose by 10
    bool bNewTopScore = false;  // ... and the human's chips are its best end of a chip match
};
// Chip mode: every seat's chips move by its points; at the end of a chip match the chip base and
// the top score follow. The chips are left as they ended (the table shows them before it deals
// the next chip match with chipModeInitChip).
SChipSettlement SettleChipMode(CGameData &data, const SMatchResult &result);

// The line a run prints for --hash: the matches, the decisions and one hash over every turn of
// every match, folded in the order the matches were played.
class CRunHash
{
public:
    void Add(const SMatchResult &result);
    std::uint64_t Matches() const { return m_nMatches; }
    std::uint64_t Decisions() const { return m_nDecisions; }
    std::uint64_t Hash() const { return m_uHash; }
    // "hash: N matches, D decisions, H" (H in 16 hex digits).
    std::string Line() const;

private:
    std::uint64_t m_nMatches = 0;
    std::uint64_t m_nDecisions = 0;
    std::uint64_t m_uHash = 0xCBF29CE484222325ull;
};

#endif
