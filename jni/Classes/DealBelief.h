// What a seat believes of the hidden hands: a set of deals of the cards it cannot see among the
// other seats, each with the right number of cards, weighted by how well the Classic strategy
// explains every play and pass those seats made (an action the model does not predict multiplies
// a deal's weight by a small epsilon instead of ruling it out, so seats that play otherwise do
// not break the belief). The deals are kept from turn to turn within a match: the cards played
// since are taken out, the counts mended by moving cards between seats, and every deal is moved
// on by Metropolis steps (cards swapped between two seats, accepted by the change of weight).
// Built from a seat's view alone.
#ifndef ZARN_DEAL_BELIEF_H
#define ZARN_DEAL_BELIEF_H

#include "ClassicModel.h"
#include "SearchRandom.h"
#include "SeatView.h"

#include <cstdint>
#include <vector>

// The four hands of a deal as card sets; the viewer's own is its hand.
struct SHiddenDeal
{
    std::uint64_t aHand[4] = {0, 0, 0, 0};
};

struct SBeliefBudget
{
    int nDeals = 64;        // deals kept
    int nSweeps = 2;        // Metropolis steps per deal at each update
    double dEpsilon = 0.02; // weight of one action the Classic strategy would not have taken
};

class CDealBelief
{
public:
    explicit CDealBelief(const SRuleOptions &options = SRuleOptions());
    CDealBelief(const CDealBelief &) = delete;
    CDealBelief &operator=(const CDealBelief &) = delete;

    // Forgets the deals (a new match).
    void Reset();
    // Brings the deals up to the view: the same seat's view of the same match as the last update
    // carries them on, anything else starts afresh from uniform deals.
    void Update(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random);

    const std::vector<SHiddenDeal> &Deals() const { return m_vDeals; }
    // The actions of the other seats that deal i does not explain (at most kMismatchCap per seat).
    int Mismatches(std::size_t i) const;
    // Seat's actions that a Classic seat holding hand now would not have taken (for the view of
    // the last update).
    int SeatMismatches(int seat, std::uint64_t hand);
    // Classic choices asked so far (the belief's cost).
    std::uint64_t ModelCalls() const { return m_nModelCalls; }

    static constexpr int kMismatchCap = 3;

private:
    struct SObserved
    {
        SPublicState state;
        std::uint64_t uPlayed = 0; // what the seat played (0: a pass)
        std::uint64_t uLater = 0;  // the cards it played from this turn on
    };
    struct SSeatRecord
    {
        std::vector<SObserved> vTurns;
        int nCount = 0;
    };
    struct SCacheSlot
    {
        std::uint64_t uHand = 0;
        std::uint32_t nStamp = 0;
        std::uint8_t nSeat = 0;
        std::uint8_t nMismatches = 0;
    };

    bool Continues(const SSeatView &view) const;
    void ReadView(const SSeatView &view);
    void Fresh(SHiddenDeal &deal, CSearchRandom &random) const;
    // Takes the played cards out of the deal and moves cards so that every count is right.
    bool Mend(SHiddenDeal &deal, CSearchRandom &random) const;
    int Evaluate(int seat, std::uint64_t hand);
    void Step(std::size_t i, const SBeliefBudget &budget, CSearchRandom &random);

    CClassicModel m_model;
    SSeatRecord m_aSeats[4];
    int m_nViewer = -1;
    int m_aOthers[3] = {0, 0, 0};
    std::uint64_t m_uHidden = 0; // the cards the viewer cannot see
    std::vector<STurnEntry> m_vLogSeen;
    SPublicState m_startSeen;
    std::vector<SHiddenDeal> m_vDeals;
    std::vector<std::uint8_t> m_vMismatch; // per deal, per seat
    std::vector<SCacheSlot> m_vCache;
    std::uint32_t m_nStamp = 0;
    std::uint64_t m_nModelCalls = 0;
};

#endif
