// The searching seat of the Hard and Expert levels. From its view alone it keeps a belief over
// the hidden hands (DealBelief), then plays every candidate (its legal plays, or a sensible
// subset, and the pass) on the believed deals to the end with the Classic strategy in every seat
// (rollouts through CMatch) and chooses the candidate with the most settlement points on
// average. Candidates that fall clearly behind are dropped as the deals come in. The budget is
// counted in simulated turns, so a choice depends only on the views and the seed, never on time.
#ifndef ZARN_SEARCH_SEAT_H
#define ZARN_SEARCH_SEAT_H

#include "DealBelief.h"
#include "LegalPlays.h"
#include "Match.h"
#include "SearchRandom.h"
#include "SeatView.h"

#include <cstdint>
#include <vector>

struct SSearchBudget
{
    SBeliefBudget belief;
    long nTurns = 20000;     // simulated turns per decision, all rollouts together
    int nMinDeals = 4;       // deals every candidate is played on, whatever the budget
    int nMaxCandidates = 24; // candidates played out
    int nNested = 0;         // the seat's own next turns in a rollout chosen by playouts of their own
};

// What the last choice cost and saw.
struct SSearchStats
{
    int nCandidates = 0; // played out
    int nDeals = 0;      // deals the best candidate was played on
    long nTurns = 0;     // simulated turns
    std::uint64_t nModelCalls = 0;
    bool bForced = false; // one option only: no search
};

class CSearchSeat
{
public:
    explicit CSearchSeat(const SSearchBudget &budget);
    CSearchSeat(const CSearchSeat &) = delete;
    CSearchSeat &operator=(const CSearchSeat &) = delete;

    const SSearchBudget &Budget() const { return m_budget; }
    // A new match: the belief is forgotten and the random numbers start from the seed.
    void NewMatch(std::uint64_t seed);
    // The play for the seat on turn in the view (empty: a pass).
    VecCard Choose(const SSeatView &view);
    // The search alone, against the given deals instead of the belief's.
    VecCard ChooseAgainst(const SSeatView &view, const std::vector<SHiddenDeal> &deals);

    const SSearchStats &Stats() const { return m_stats; }
    const CDealBelief &Belief() const { return m_belief; }

private:
    // The candidates of the view's seat: legal plays (a subset when there are many) and the pass.
    void Candidates(const SSeatView &view);
    VecCard Search(const SSeatView &view, const std::vector<SHiddenDeal> &deals);

    SSearchBudget m_budget;
    CSearchRandom m_random;
    CDealBelief m_belief;
    CClassicModel m_model;
    VecPlay m_vLegal;
    VecPlay m_vCandidates; // an empty play is the pass
    VecPlay m_vNested;
    CMatch m_base; // a believed deal set up
    CMatch m_play; // the base played on; assigned, so its buffers are reused
    SSearchStats m_stats;
};

// The candidates among a seat's legal plays: the Classic choice first, then the pass when
// following, then of the plays with the same values the one with the lowest suits and the one with
// the highest deciding card, in the generator's order, at most `most` in all.
void SensiblePlays(const VecPlay &legal, std::uint64_t classic, bool following, int most, VecPlay &out);

// Plays the match on from where it stands to its end, every seat as a Classic computer seat;
// returns the simulated turns.
int PlayOutClassic(CMatch &match);
// Plays on as PlayOutClassic, but seat me's next `nested` turns are each chosen among its legal
// plays (at most maxCandidates, the Classic choice among them) and the pass by the points of a
// Classic playout of each; returns the simulated turns, playouts included.
int PlayOutNested(CMatch &match, int me, int nested, int maxCandidates, VecPlay &scratch);

#endif
