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
    double dWinBonus = 0.0;  // added to the seat's points when it goes out first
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

    // One choice in pieces: Begin with the view, Work until it says the choice is made, then
    // Choice. The choice does not depend on how the work is cut (a worker thread does it in one
    // piece, a browser frame in slices of a few milliseconds).
    void Begin(const SSeatView &view);
    // Does at most about `units` of work (Metropolis steps and simulated turns); true when done.
    bool Work(long units);
    bool Done() const { return m_ePhase == EPhase::Done; }
    // The play chosen (empty: a pass); only once Done.
    const VecCard &Choice() const { return m_vChoice; }

    // The play for the seat on turn in the view (empty: a pass), in one piece.
    VecCard Choose(const SSeatView &view);
    // The search alone, against the given deals instead of the belief's.
    VecCard ChooseAgainst(const SSeatView &view, const std::vector<SHiddenDeal> &deals);

    const SSearchStats &Stats() const { return m_stats; }
    const CDealBelief &Belief() const { return m_belief; }

private:
    enum class EPhase { Done, Belief, Rollouts };

    // The candidates of the view's seat: legal plays (a subset when there are many) and the pass;
    // false (the choice made) when there is one option only.
    bool Candidates(const SSeatView &view);
    void BeginRollouts(const std::vector<SHiddenDeal> &deals);
    // One candidate played on one deal (the deal set up first); returns the simulated turns.
    long Rollout();
    void DropTrailing();
    void Finish();

    SSearchBudget m_budget;
    CSearchRandom m_random;
    CDealBelief m_belief;
    CClassicModel m_model;
    VecPlay m_vLegal;
    VecPlay m_vCandidates; // an empty play is the pass
    VecPlay m_vNested;
    SSearchStats m_stats;

    EPhase m_ePhase = EPhase::Done;
    SSeatView m_view;
    VecCard m_vChoice;
    std::vector<VecCard> m_vPlays; // the candidates' cards
    // The distinct deals to play on, each weighed by how often the belief holds it.
    std::vector<std::pair<SHiddenDeal, double>> m_vDistinct;
    std::size_t m_nDeal = 0;                    // the deal being played
    std::size_t m_nCandidate = 0;               // the next candidate to play on it
    bool m_bDealSet = false;                    // m_base holds the deal
    std::vector<double> m_vWeights;             // of the deals played
    std::vector<std::vector<double>> m_vScores; // per candidate, per deal played: the seat's points
    std::vector<char> m_vAlive;
    int m_nAlive = 0;
    SMatchPosition m_position;
    CMatch m_base; // a believed deal set up
    CMatch m_play; // the base played on; assigned, so its buffers are reused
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
int PlayOutNested(CMatch &match, int me, int nested, int maxCandidates, VecPlay &scratch, double winBonus = 0.0);
// What a finished rollout is worth to seat me: its settlement points, and winBonus when it won.
double Outcome(const SMatchResult &result, int me, double winBonus);

#endif
