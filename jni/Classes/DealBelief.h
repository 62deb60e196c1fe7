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
    int nRepair = 0;        // steps per deal to mend a deal some action contradicts, before resampling
    int nRescue = 0;        // hands drawn to find deals anew when no deal explains every action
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
    // carries them on, anything else starts afresh from uniform deals. Begin, then Steps until
    // StepsLeft is 0 (or Update for both): the result does not depend on how the steps are cut.
    void Update(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random);
    void BeginUpdate(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random);
    // Metropolis steps still to take in this update.
    long StepsLeft() const { return m_nRescueLeft + m_nMendLeft + m_nStepsLeft; }
    // Deals found anew (rescued) in the last update.
    int Rescued() const { return m_nRescued; }
    // Takes at most n of them.
    void Steps(long n, CSearchRandom &random);

    const std::vector<SHiddenDeal> &Deals() const { return m_vDeals; }
    // The actions of the other seats that deal i does not explain (at most kMismatchCap per seat).
    int Mismatches(std::size_t i) const;
    // Seat's actions that a Classic seat holding hand now would not have taken (for the view of
    // the last update).
    int SeatMismatches(int seat, std::uint64_t hand);
    // Classic choices asked so far (the belief's cost).
    std::uint64_t ModelCalls() const { return m_nModelCalls; }

    static constexpr int kMismatchCap = 3;
    static constexpr int kNoLimit = 250;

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
        // The order the turns are checked in: the latest first, and each that contradicts a hand
        // moved to the front, so that a hand is refused after few questions.
        std::vector<std::uint16_t> vOrder;
        int nCount = 0;
    };
    struct SCacheSlot
    {
        std::uint64_t uHand = 0;
        std::uint32_t nStamp = 0;
        std::uint8_t nSeat = 0;
        std::uint8_t nMismatches = 0;
        bool bExact = false; // counted to the end (or to the cap), not stopped past a limit
    };

    bool Continues(const SSeatView &view) const;
    void ReadView(const SSeatView &view);
    void Fresh(SHiddenDeal &deal, CSearchRandom &random) const;
    // Takes the played cards out of the deal and moves cards so that every count is right.
    bool Mend(SHiddenDeal &deal, CSearchRandom &random) const;
    // The seat's contradicted actions with the hand; the count stops once it is above `limit`.
    int Evaluate(int seat, std::uint64_t hand, int limit = kMismatchCap - 1);
    // Deal i's other seats ka and kb take the hands ha and hb when these contradict at most
    // `limit` of their actions together; their counts are kept with them.
    void Exchange(std::size_t i, int ka, int kb, std::uint64_t ha, std::uint64_t hb, int limit);
    // What the Classic strategy would have played at the seat's first contradicted action with the
    // hand (0: a pass, or nothing contradicted).
    std::uint64_t FirstContradiction(int seat, std::uint64_t hand);
    // A Metropolis step of deal i: a card of one seat for a card of another.
    void Step(std::size_t i, CSearchRandom &random);
    // A step that mends deal i: the cards of a contradicted seat and another are dealt again
    // between the two, taken when the two are contradicted less.
    void MendStep(std::size_t i, CSearchRandom &random);
    void Resample(CSearchRandom &random);
    void StartMending(CSearchRandom &random);
    // One hand drawn while no deal explains every action: the seats are dealt one by one from
    // the cards left, the hardest to explain first, each hand kept once it is explained.
    void RescueStep(CSearchRandom &random);
    std::uint64_t DrawHand(std::uint64_t from, int count, CSearchRandom &random) const;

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
    SBeliefBudget m_budget;
    long m_nStepsLeft = 0;
    long m_nStepsDone = 0;
    long m_nRescueLeft = 0;
    int m_aRescueOrder[3] = {0, 1, 2}; // seats, the hardest to explain first
    int m_nRescueStage = 0;            // the seat being dealt
    int m_nRescueTries = 0;            // hands drawn for it
    int m_nRescued = 0;                // deals found
    std::uint64_t m_aRescueHand[3] = {0, 0, 0};
    std::vector<std::size_t> m_vMending; // deals still contradicted
    long m_nMendLeft = 0;
    std::size_t m_nMendAt = 0;
};

#endif
