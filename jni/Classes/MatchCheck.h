// Invariants of a match, checked after every turn: the turn order and the trick leads, legal,
// arranged plays that beat the desk, the first play holding 3D, the 52 cards conserved, the match
// ending within CMatch::kMaxTurns turns with points summing to zero. It observes a CMatch, so it
// checks the simulator's matches and the table's alike.
#ifndef ZARN_MATCH_CHECK_H
#define ZARN_MATCH_CHECK_H

#include "Match.h"
#include "PlayRefusal.h"

#include <string>

class CMatchChecker : public CMatchObserver
{
public:
    void BeginMatch();
    void OnTurn(const SPlayRecord &record, const CMatch &match) override;
    void EndMatch(const SMatchResult &result);
    // A new match starts with its deal (or from a position set up in it); the end is checked as
    // EndMatch does.
    void OnStart(const CMatch &match) override;
    void OnEnd(const SMatchResult &result, const CMatch &) override { EndMatch(result); }
    // A deal resumed after its turns so far: the next turns are checked as they follow the last.
    void OnResume(const CMatch &match) override;

    bool Ok() const { return m_sViolation.empty(); }
    // The first violation since BeginMatch, with the turn it happened in.
    const std::string &Violation() const { return m_sViolation; }

private:
    void Fail(const SPlayRecord *record, const std::string &what);

    std::string m_sViolation;
    CTidiedCard m_rules;
    int m_nPrevSeat = -1;     // the seat of the previous turn
    int m_nLastPlaySeat = -1; // the seat of the last play that was not a pass
};

#endif
