// Plays whole matches between four CNpc seats without a screen, through CMatch: for each turn the
// driver chooses the active seat's play (seat 0 by the prompt seat's policy or as a computer
// seat), submits it and lets the match advance. Observers watch the match itself (Match()).
#ifndef ZARN_MATCH_DRIVER_H
#define ZARN_MATCH_DRIVER_H

#include "Match.h"

#include <cstdint>
#include <vector>

class CMatchDriver
{
public:
    enum Seat0Mode {
        SEAT0_PROMPT,   // seat 0 plays like a human using the prompt: Seat0Selection, then the play check
        SEAT0_COMPUTER, // seat 0 plays like the other three
    };

    explicit CMatchDriver(const SRuleOptions &options = SRuleOptions()) : m_match(options) {}
    CMatchDriver(const CMatchDriver &) = delete;
    CMatchDriver &operator=(const CMatchDriver &) = delete;

    void SetSeat0Mode(Seat0Mode mode) { m_eSeat0 = mode; }

    // Shuffles with the seed, deals and plays one match.
    SMatchResult PlayMatch(std::uint64_t seed);
    // Plays one match from the given hands (dealt as they are; the holder of 3D leads).
    SMatchResult PlayHands(const VecCard hands[4]);

    // Plays the given match (this driver's own, or a copy of any position) from where it stands
    // to its end, beginning it when it was only dealt.
    SMatchResult PlayOn(CMatch &match);
    // One turn of the match's active seat: its choice, submitted, then the advance. A refused
    // choice stops the match (Abandon). A match only dealt begins (NewTrick: the first lead is
    // next); one that awaits its advance advances. The step the match took.
    EMatchStep PlayTurn(CMatch &match);

    CMatch &Match() { return m_match; }
    const CMatch &Match() const { return m_match; }

private:
    // Seat 0's turn as the table plays the prompt: the suggestion, found in the hand, through
    // the table's play check; a refused suggestion passes (marked refused).
    EPlayRefusal Seat0Turn(CMatch &match);

    CMatch m_match;
    Seat0Mode m_eSeat0 = SEAT0_PROMPT;
    std::vector<int> m_vIndex;
    VecCard m_vPlayed;
};

#endif
