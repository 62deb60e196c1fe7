// Plays whole matches between four CNpc seats without a screen, through the same CMatch the
// table plays: the driver only chooses each seat's play (seat 0 by the prompt seat's policy or as
// a computer seat). An observer sees every turn.
#ifndef ZARN_MATCH_DRIVER_H
#define ZARN_MATCH_DRIVER_H

#include "Match.h"

#include <cstdint>
#include <functional>

class CMatchDriver : private CMatchObserver
{
public:
    enum Seat0Mode {
        SEAT0_PROMPT,   // seat 0 plays like a human using the prompt: Seat0Selection, then the play check
        SEAT0_COMPUTER, // seat 0 plays like the other three
    };
    typedef std::function<void(const SPlayRecord &, const CMatchDriver &)> PlayObserver;

    // Turns after which a match counts as endless.
    static const int kMaxTurns = CMatch::kMaxTurns;

    CMatchDriver();
    CMatchDriver(const CMatchDriver &) = delete;
    CMatchDriver &operator=(const CMatchDriver &) = delete;

    void SetSeat0Mode(Seat0Mode mode) { m_eSeat0 = mode; }
    void SetObserver(PlayObserver observer);

    // Shuffles with the seed, deals and plays one match.
    SMatchResult PlayMatch(std::uint64_t seed);
    // Plays one match from the given hands (dealt as they are; the holder of 3D leads).
    SMatchResult PlayHands(const VecCard hands[4]);

    const CMatch &Match() const { return m_match; }
    CNpc &Seat(int pos) { return m_match.Seat(pos); }
    const VecCard &History() const { return m_match.History(); }
    const VecCard &Desk() const { return m_match.Desk(); }
    const CPlayer *LastOutPlayer() const { return m_match.LastOutPlayer(); }

private:
    void OnTurn(const SPlayRecord &record, const CMatch &match) override;
    SMatchResult Play();
    VecCard Seat0Turn(bool &refused);

    CMatch m_match;
    Seat0Mode m_eSeat0 = SEAT0_PROMPT;
    PlayObserver m_observer;
};

#endif
