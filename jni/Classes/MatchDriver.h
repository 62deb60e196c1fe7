// Plays whole matches between four CNpc seats without a screen: the turn order of the table,
// the arguments it gives each seat, the new trick when the turn returns to the seat whose play
// lies on the desk, the end of the match and its points. An observer sees every turn.
#ifndef ZARN_MATCH_DRIVER_H
#define ZARN_MATCH_DRIVER_H

#include "MatchRules.h"
#include "Npc.h"

#include <cstdint>
#include <functional>
#include <string>

// One turn of a match, as the observer sees it.
struct SPlayRecord
{
    int nTurn = 0;        // turns already taken in this match (0: the first lead)
    int nSeat = 0;
    bool bLead = false;   // the desk was empty: the seat led a trick
    bool bDragon = false; // the seat played its whole 13-card dragon
    bool bRefused = false; // seat 0's suggestion was refused by its own play check (it passed)
    VecCard vDesk;        // the play to beat; empty when leading
    VecCard vHandBefore;  // the seat's hand before the turn
    VecCard vCards;       // what the seat played; empty for a pass
};

struct SMatchResult
{
    bool bFinished = false; // a seat went out; otherwise sError says why the match stopped
    std::string sError;
    int nWinner = -1;
    int nFirstLeader = -1;
    int nTurns = 0;  // decisions taken (plays and passes)
    int nPlays = 0;
    int nPasses = 0;
    bool bDragon = false;
    int aPoints[4] = {0, 0, 0, 0};
    int aCardsLeft[4] = {0, 0, 0, 0};
    std::uint64_t uHash = 0; // of every turn: seat and cards
};

class CMatchDriver
{
public:
    enum Seat0Mode {
        SEAT0_PROMPT,   // seat 0 plays like a human using the prompt: suggestion, then the play check
        SEAT0_COMPUTER, // seat 0 plays like the other three
    };
    typedef std::function<void(const SPlayRecord &, const CMatchDriver &)> PlayObserver;

    // Turns after which a match counts as endless.
    static const int kMaxTurns = 4000;

    CMatchDriver();
    CMatchDriver(const CMatchDriver &) = delete;
    CMatchDriver &operator=(const CMatchDriver &) = delete;

    void SetSeat0Mode(Seat0Mode mode) { m_eSeat0 = mode; }
    void SetObserver(PlayObserver observer) { m_observer = std::move(observer); }

    // Shuffles with the seed, deals and plays one match.
    SMatchResult PlayMatch(std::uint64_t seed);
    // Plays one match from the given hands (dealt as they are; the holder of 3D leads).
    SMatchResult PlayHands(const VecCard hands[4]);

    CNpc &Seat(int pos) { return m_seats[pos]; }
    const VecCard &History() const { return m_vOutHistory; }
    const VecCard &Desk() const { return m_vDeskCard; }
    const CPlayer *LastOutPlayer() const { return m_pLastOutPlayer; }

private:
    void ResetSeats();
    SMatchResult Play();
    // One turn of the active seat; false when the match cannot go on (sError set).
    bool TakeTurn(SMatchResult &result);
    VecCard Seat0Turn(bool lead, bool &refused);

    CNpc m_seats[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *m_pPlayer[4];
    Seat0Mode m_eSeat0 = SEAT0_PROMPT;
    PlayObserver m_observer;

    CPlayer *m_pLastOutPlayer = nullptr;
    CNpc *m_activePlayer = nullptr;
    VecCard m_vDeskCard;
    VecCard m_vOutHistory;
    int m_nTurn = 0;
};

#endif
