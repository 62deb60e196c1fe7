// The belief over the hidden hands: deals carried from turn to turn, weighted by the Classic
// strategy's account of every observed action, resampled and moved by Metropolis steps.
#include "DealBelief.h"

#include "CardMask.h"
#include "LegalPlays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 8192 slots. The size must stay a power of two, because Evaluate() picks a slot by masking the
// hash with kCacheSize - 1.
constexpr std::size_t kCacheSize = 1 << 13;

int Count(std::uint64_t mask)
{
    return __builtin_popcountll(mask);
}

// A card of the set drawn uniformly; the set must not be empty.
std::uint64_t RandomCard(std::uint64_t set, CSearchRandom &random)
{
    // Each set &= set - 1 clears the lowest card, and the last line isolates the lowest one left.
    // For the set 10110 in binary and r = 1, one pass leaves 10100 and the result is 00100.
    int r = static_cast<int>(random.Below(static_cast<std::uint32_t>(Count(set))));
    while (r-- > 0)
        set &= set - 1;
    return set & (~set + 1);
}

bool SameState(const SPublicState &a, const SPublicState &b)
{
    return std::memcmp(a.aCount, b.aCount, sizeof a.aCount) == 0 && a.vDesk == b.vDesk && a.nDeskSeat == b.nDeskSeat &&
           a.nActive == b.nActive && a.vHistory == b.vHistory;
}

bool SameEntry(const STurnEntry &a, const STurnEntry &b)
{
    return a.nSeat == b.nSeat && a.nCount == b.nCount && std::memcmp(a.aCards, b.aCards, a.nCount) == 0;
}

std::uint64_t EntryMask(const STurnEntry &entry)
{
    std::uint64_t mask = 0;
    // Masking with 63 keeps the shift below the width of the 64-bit mask.
    for (int i = 0; i < entry.nCount; ++i)
        mask |= std::uint64_t(1) << (entry.aCards[i] & 63);
    return mask;
}

} // namespace

CDealBelief::CDealBelief(const SRuleOptions &options) : m_model(options), m_vCache(kCacheSize) {}

void CDealBelief::Reset()
{
    // With no deals left, BeginUpdate() starts from fresh ones. The cache can stay as it is,
    // because the next update's new stamp makes its old slots miss.
    m_nViewer = -1;
    m_vLogSeen.clear();
    m_vDeals.clear();
    m_vMismatch.clear();
}

int CDealBelief::Mismatches(std::size_t i) const
{
    // Each deal has three consecutive entries in m_vMismatch, in the order of m_aOthers, not by
    // seat number. Deal 4 uses entries 12 to 14.
    int sum = 0;
    for (int k = 0; k < 3; ++k)
        sum += std::min<int>(kMismatchCap, m_vMismatch[i * 3 + k]);
    return sum;
}

// The log already seen must be a prefix of the new one, from the same seat and the same start; an
// unchanged log also counts as continuing.
bool CDealBelief::Continues(const SSeatView &view) const
{
    if (view.nSeat != m_nViewer || view.vLog.size() < m_vLogSeen.size() || !SameState(view.start, m_startSeen))
        return false;
    for (std::size_t i = 0; i < m_vLogSeen.size(); ++i) {
        if (!SameEntry(view.vLog[i], m_vLogSeen[i]))
            return false;
    }
    return true;
}

void CDealBelief::ReadView(const SSeatView &view)
{
    m_nViewer = view.nSeat;
    m_model.SetRuleOptions(view.options);
    for (int k = 0, p = 0; p < 4; ++p) {
        // The other seats in ascending order: for viewer 2, m_aOthers becomes {0, 1, 3}. Arrays
        // indexed by k refer to these positions.
        if (p != m_nViewer)
            m_aOthers[k++] = p;
        m_aSeats[p].vTurns.clear();
        m_aSeats[p].nCount = view.now.aCount[p];
    }
    // The hidden cards are those neither in the viewer's hand nor in the history of played cards,
    // so the other three hands must be made from them.
    m_uHidden = kAllCardsMask & ~HeldCardMask(view.vHand) & ~HeldCardMask(view.now.vHistory);
    ReplayPublicLog(view, [this](std::size_t, const SPublicState &state, const STurnEntry &entry) {
        const int seat = entry.nSeat & 3;
        if (seat == m_nViewer)
            return;
        SObserved seen;
        seen.state = state;
        // The model is asked for the choice of the seat that acted, so the stored state must name
        // that seat as active.
        seen.state.nActive = seat;
        seen.uPlayed = EntryMask(entry);
        m_aSeats[seat].vTurns.push_back(seen);
    });
    for (SSeatRecord &record : m_aSeats) {
        // Walking backwards, uLater gathers the cards a seat played from that turn on, the turn
        // itself included. For plays A, B, C it is ABC, BC, C. Added to a hand held now, it gives
        // the hand the seat would have held at that turn.
        std::uint64_t later = 0;
        for (auto it = record.vTurns.rbegin(); it != record.vTurns.rend(); ++it) {
            later |= it->uPlayed;
            it->uLater = later;
        }
        // The newest turn is tested first at the start: three turns give the order 2, 1, 0.
        // Evaluate() rearranges this order as it goes.
        record.vOrder.resize(record.vTurns.size());
        for (std::size_t k = 0; k < record.vOrder.size(); ++k)
            record.vOrder[k] = static_cast<std::uint16_t>(record.vOrder.size() - 1 - k);
    }
}

// Deals the hidden cards at random by a full shuffle, cut into the three hand sizes. The viewer's
// own hand is left empty here and filled in by BeginUpdate().
void CDealBelief::Fresh(SHiddenDeal &deal, CSearchRandom &random) const
{
    std::uint8_t cards[52];
    int n = 0;
    for (std::uint64_t m = m_uHidden; m; m &= m - 1)
        cards[n++] = static_cast<std::uint8_t>(__builtin_ctzll(m));
    for (int i = n - 1; i > 0; --i)
        std::swap(cards[i], cards[random.Below(static_cast<std::uint32_t>(i + 1))]);
    int at = 0;
    for (int p = 0; p < 4; ++p)
        deal.aHand[p] = 0;
    for (int seat : m_aOthers) {
        for (int j = 0; j < m_aSeats[seat].nCount && at < n; ++j)
            deal.aHand[seat] |= std::uint64_t(1) << cards[at++];
    }
}

// Adapts a carried deal to the cards revealed since. If seat A played a card this deal had given
// to B, B is now one short and A has one too many; a random card of A is freed and goes to B. The
// result is false when the hidden cards and hand sizes do not add up, and the caller then deals
// afresh.
bool CDealBelief::Mend(SHiddenDeal &deal, CSearchRandom &random) const
{
    std::uint64_t assigned = 0;
    for (int seat : m_aOthers) {
        deal.aHand[seat] &= m_uHidden;
        assigned |= deal.aHand[seat];
    }
    std::uint64_t loose = m_uHidden & ~assigned;
    for (int seat : m_aOthers) {
        while (Count(deal.aHand[seat]) > m_aSeats[seat].nCount) {
            const std::uint64_t c = RandomCard(deal.aHand[seat], random);
            deal.aHand[seat] &= ~c;
            loose |= c;
        }
    }
    for (int seat : m_aOthers) {
        while (Count(deal.aHand[seat]) < m_aSeats[seat].nCount) {
            if (!loose)
                return false;
            const std::uint64_t c = RandomCard(loose, random);
            loose &= ~c;
            deal.aHand[seat] |= c;
        }
    }
    return loose == 0;
}

// Counts the turns at which the model, given the hand as it was then, would have played something
// else than the seat did. Counting stops at limit + 1, so a result above the limit means only "too
// many", while one within it is exact.
int CDealBelief::Evaluate(int seat, std::uint64_t hand, int limit)
{
    const std::uint64_t h = (hand ^ (hand >> 29) ^ (static_cast<std::uint64_t>(seat) << 58)) * 0x9E3779B97F4A7C15ull;
    SCacheSlot &slot = m_vCache[(h >> 40) & (kCacheSize - 1)];
    // A count that was cut short is a lower bound, usable only if it already exceeds this limit. A
    // slot stopped at 3 answers a limit of 2 but is computed again for a limit of 5.
    if (slot.nStamp == m_nStamp && slot.uHand == hand && slot.nSeat == seat &&
        (slot.bExact || slot.nMismatches > limit))
        return slot.nMismatches;
    const int stop = limit + 1;
    int mismatches = 0;
    SSeatRecord &record = m_aSeats[seat];
    for (std::size_t k = 0; k < record.vOrder.size(); ++k) {
        const SObserved &seen = record.vTurns[record.vOrder[k]];
        const VecCard cards = CardsOfMask(hand | seen.uLater);
        ++m_nModelCalls;
        if (m_model.ChoiceMask(cards, seen.state) == seen.uPlayed)
            continue;
        // The contradicting turn moves to the front, so that similar hands are refused after fewer
        // model calls: a, b, c, d with d failing becomes d, a, b, c. Only places up to k are
        // shifted, so the loop still visits each remaining turn once.
        if (k > 0)
            std::rotate(record.vOrder.begin(), record.vOrder.begin() + static_cast<std::ptrdiff_t>(k),
                        record.vOrder.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        if (++mismatches >= stop)
            break;
    }
    slot.uHand = hand;
    slot.nStamp = m_nStamp;
    slot.nSeat = static_cast<std::uint8_t>(seat);
    slot.nMismatches = static_cast<std::uint8_t>(mismatches);
    slot.bExact = mismatches < stop;
    return mismatches;
}

std::uint64_t CDealBelief::FirstContradiction(int seat, std::uint64_t hand)
{
    // Runs in playing order and returns what the model chose, not what the seat played. MendStep()
    // looks in that choice for the card to give away.
    for (const SObserved &seen : m_aSeats[seat].vTurns) {
        ++m_nModelCalls;
        const std::uint64_t chosen = m_model.ChoiceMask(CardsOfMask(hand | seen.uLater), seen.state);
        if (chosen != seen.uPlayed)
            return chosen;
    }
    return 0;
}

int CDealBelief::SeatMismatches(int seat, std::uint64_t hand)
{
    return std::min<int>(kMismatchCap, Evaluate(seat & 3, hand));
}

// Puts the two new hands into deal i only if their contradictions together stay within the limit;
// otherwise the deal and its counts are untouched. ka and kb are positions in m_aOthers.
void CDealBelief::Exchange(std::size_t i, int ka, int kb, std::uint64_t ha, std::uint64_t hb, int limit)
{
    const int a = m_aOthers[ka];
    const int b = m_aOthers[kb];
    const int ma = Evaluate(a, ha, limit);
    if (ma > limit)
        return;
    // The second hand gets what the first left over: with a limit of 3 and ma = 2, its count stops
    // at the second contradiction.
    const int mb = Evaluate(b, hb, limit - ma);
    if (ma + mb > limit)
        return;
    SHiddenDeal &deal = m_vDeals[i];
    deal.aHand[a] = ha;
    deal.aHand[b] = hb;
    m_vMismatch[i * 3 + ka] = static_cast<std::uint8_t>(std::min<int>(ma, kMismatchCap));
    m_vMismatch[i * 3 + kb] = static_cast<std::uint8_t>(std::min<int>(mb, kMismatchCap));
}

void CDealBelief::Step(std::size_t i, CSearchRandom &random)
{
    SHiddenDeal &deal = m_vDeals[i];
    const int ka = static_cast<int>(random.Below(3));
    // Adding 1 or 2 modulo 3 picks one of the two other positions with equal chance: ka = 2 gives
    // 0 or 1.
    const int kb = (ka + 1 + static_cast<int>(random.Below(2))) % 3;
    const int a = m_aOthers[ka];
    const int b = m_aOthers[kb];
    if (!deal.aHand[a] || !deal.aHand[b])
        return;
    const std::uint64_t ca = RandomCard(deal.aHand[a], random);
    const std::uint64_t cb = RandomCard(deal.aHand[b], random);
    // One card goes each way, so hand sizes hold, and the reverse swap is as likely to be
    // proposed, as the plain Metropolis rule requires.
    const std::uint64_t ha = (deal.aHand[a] & ~ca) | cb;
    const std::uint64_t hb = (deal.aHand[b] & ~cb) | ca;
    const int oa = m_vMismatch[i * 3 + ka];
    const int ob = m_vMismatch[i * 3 + kb];
    // The step is taken with probability epsilon^(contradictions added): drawn first, so that the
    // count can stop as soon as it is known to be too many.
    int allowed = 0;
    // With epsilon 0.1 and a draw of 0.05, the test passes for 0.1 and fails for 0.01, so one
    // added contradiction is allowed. The cap ends the loop even when epsilon is 1.
    for (double u = random.Unit(), p = m_budget.dEpsilon; u < p && allowed < 2 * kMismatchCap; p *= m_budget.dEpsilon)
        ++allowed;
    Exchange(i, ka, kb, ha, hb, oa + ob + allowed);
}

// Unlike Step(), this never accepts a higher count, though an equal one passes, so a deal can move
// sideways. The first seat is always one with a contradiction.
void CDealBelief::MendStep(std::size_t i, CSearchRandom &random)
{
    SHiddenDeal &deal = m_vDeals[i];
    int contradicted[3];
    int k = 0;
    for (int j = 0; j < 3; ++j) {
        if (m_vMismatch[i * 3 + j] > 0)
            contradicted[k++] = j;
    }
    if (k == 0)
        return;
    const int ka = contradicted[random.Below(static_cast<std::uint32_t>(k))];
    const int kb = (ka + 1 + static_cast<int>(random.Below(2))) % 3;
    const int a = m_aOthers[ka];
    const int b = m_aOthers[kb];
    if (!deal.aHand[a] || !deal.aHand[b])
        return;
    // Every contradicted action counts, so that the search can tell a nearer deal.
    const int oa = Evaluate(a, deal.aHand[a], kNoLimit);
    const int ob = Evaluate(b, deal.aHand[b], kNoLimit);
    std::uint64_t ha, hb;
    // Half of the tries aim at a suspect card, a quarter swap random cards and a quarter deal both
    // hands again.
    const int kind = static_cast<int>(random.Below(4));
    if (kind < 2) {
        // The card that made the Classic strategy choose otherwise leaves (a card of what it
        // would have played), for a card of the other seat.
        const std::uint64_t wrong = FirstContradiction(a, deal.aHand[a]) & deal.aHand[a];
        const std::uint64_t ca = RandomCard(wrong ? wrong : deal.aHand[a], random);
        const std::uint64_t cb = RandomCard(deal.aHand[b], random);
        ha = (deal.aHand[a] & ~ca) | cb;
        hb = (deal.aHand[b] & ~cb) | ca;
    } else if (kind == 2) {
        // A card of each changes hands.
        const std::uint64_t ca = RandomCard(deal.aHand[a], random);
        const std::uint64_t cb = RandomCard(deal.aHand[b], random);
        ha = (deal.aHand[a] & ~ca) | cb;
        hb = (deal.aHand[b] & ~cb) | ca;
    } else {
        // The two hands dealt again between them.
        const std::uint64_t both = deal.aHand[a] | deal.aHand[b];
        ha = 0;
        std::uint64_t from = both;
        // Seat a gets as many cards as before and b the rest, so both hand sizes are kept.
        for (int n = Count(deal.aHand[a]); n > 0; --n) {
            const std::uint64_t c = RandomCard(from, random);
            ha |= c;
            from &= ~c;
        }
        hb = both & ~ha;
    }
    Exchange(i, ka, kb, ha, hb, oa + ob);
}

void CDealBelief::StartMending(CSearchRandom &random)
{
    m_vMending.clear();
    for (std::size_t i = 0; i < m_vDeals.size(); ++i) {
        if (Mismatches(i) > 0)
            m_vMending.push_back(i);
    }
    m_nMendAt = 0;
    // The budget is nRepair tries for each contradicted deal: 5 tries and 12 such deals give 60
    // steps. With nothing to mend or no budget, the resampling that normally ends the mending is
    // done right here.
    m_nMendLeft = static_cast<long>(std::max(0, m_budget.nRepair)) * static_cast<long>(m_vMending.size());
    if (m_nMendLeft == 0)
        Resample(random);
}

std::uint64_t CDealBelief::DrawHand(std::uint64_t from, int count, CSearchRandom &random) const
{
    std::uint8_t cards[52];
    int m = 0;
    for (std::uint64_t x = from; x; x &= x - 1)
        cards[m++] = static_cast<std::uint8_t>(__builtin_ctzll(x));
    std::uint64_t hand = 0;
    // Only the first count places are shuffled, which is enough for a uniform draw. A set with
    // fewer cards gives a smaller hand.
    for (int j = 0; j < count && j < m; ++j) {
        std::swap(cards[j], cards[j + random.Below(static_cast<std::uint32_t>(m - j))]);
        hand |= std::uint64_t(1) << cards[j];
    }
    return hand;
}

void CDealBelief::RescueStep(CSearchRandom &random)
{
    // A seat whose hands keep being refused after the first was dealt: the first is dealt anew.
    constexpr int kTriesPerHand = 400;
    if (m_nRescueStage > 0 && m_nRescueTries >= kTriesPerHand) {
        m_nRescueStage = 0;
        m_nRescueTries = 0;
    }
    const int k = m_aRescueOrder[m_nRescueStage];
    const int seat = m_aOthers[k];
    std::uint64_t left = m_uHidden;
    for (int j = 0; j < m_nRescueStage; ++j)
        left &= ~m_aRescueHand[m_aRescueOrder[j]];
    // The third hand is not drawn: it is whatever the first two left. Each accepted hand must
    // agree with all of its seat's observed actions.
    const std::uint64_t hand = m_nRescueStage == 2 ? left : DrawHand(left, m_aSeats[seat].nCount, random);
    ++m_nRescueTries;
    if (Evaluate(seat, hand, 0) != 0) {
        // A refused third hand sends the search back to draw the second again, while the first is
        // kept.
        if (m_nRescueStage == 2) {
            m_nRescueStage = 1;
        }
        return;
    }
    m_aRescueHand[k] = hand;
    m_nRescueTries = 0;
    if (m_nRescueStage < 2) {
        ++m_nRescueStage;
        return;
    }
    // A deal every action explains: it takes the place of a contradicted one.
    std::size_t worst = 0;
    for (std::size_t i = 1; i < m_vDeals.size(); ++i) {
        if (Mismatches(i) > Mismatches(worst))
            worst = i;
    }
    for (int j = 0; j < 3; ++j) {
        m_vDeals[worst].aHand[m_aOthers[j]] = m_aRescueHand[j];
        m_vMismatch[worst * 3 + j] = 0;
    }
    ++m_nRescued;
    m_nRescueStage = 0;
    // Four rescued deals are enough to end this phase early; resampling can then multiply them.
    if (m_nRescued >= 4)
        m_nRescueLeft = 0;
}

void CDealBelief::Resample(CSearchRandom &random)
{
    // The deals drawn again by their weights (systematic resampling).
    const std::size_t n = m_vDeals.size();
    std::vector<double> weight(n);
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // With epsilon 0.1 and contradictions 0, 0, 1, 2, the weights are 1, 1, 0.1, 0.01 and the
        // step is 0.5275. Starting at 0.3, the four picks fall at 0.3, 0.8275, 1.355 and 1.8825,
        // so the first two deals are taken twice and the others vanish.
        weight[i] = std::pow(m_budget.dEpsilon, Mismatches(i));
        total += weight[i];
    }
    // If every weight is zero there is nothing to draw by, and the deals stay as they are.
    if (total <= 0.0)
        return;
    std::vector<SHiddenDeal> deals;
    std::vector<std::uint8_t> mismatch;
    deals.reserve(n);
    mismatch.reserve(n * 3);
    const double step = total / static_cast<double>(n);
    double at = random.Unit() * step;
    double sum = 0.0;
    for (std::size_t i = 0; i < n && deals.size() < n; ++i) {
        sum += weight[i];
        while (at < sum && deals.size() < n) {
            deals.push_back(m_vDeals[i]);
            mismatch.insert(mismatch.end(), m_vMismatch.begin() + i * 3, m_vMismatch.begin() + i * 3 + 3);
            at += step;
        }
    }
    // Rounding in the sums can leave the last picks undrawn; copies of the last deal keep the
    // number at n.
    while (deals.size() < n) {
        deals.push_back(m_vDeals[n - 1]);
        mismatch.insert(mismatch.end(), m_vMismatch.end() - 3, m_vMismatch.end());
    }
    m_vDeals.swap(deals);
    m_vMismatch.swap(mismatch);
}

void CDealBelief::Update(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random)
{
    BeginUpdate(view, budget, random);
    Steps(StepsLeft(), random);
}

// Spends up to n steps and keeps its progress in members, so an update can be split over several
// calls. A phase begins only when the one before it is finished.
void CDealBelief::Steps(long n, CSearchRandom &random)
{
    // When no deal explains every action, deals are first found anew; then the contradicted deals
    // are mended, round by round; then all are resampled by their weights and moved on.
    for (; n > 0 && m_nRescueLeft > 0; --n) {
        --m_nRescueLeft;
        RescueStep(random);
        if (m_nRescueLeft == 0)
            StartMending(random);
    }
    if (m_nRescueLeft > 0)
        return;
    for (; n > 0 && m_nMendLeft > 0; --n) {
        --m_nMendLeft;
        if (m_vMending.empty()) {
            m_nMendLeft = 0;
            break;
        }
        // Wraps round to start the next pass over the list. After an erase the index already
        // points at the following deal, so it advances only when the deal stays.
        m_nMendAt %= m_vMending.size();
        const std::size_t i = m_vMending[m_nMendAt];
        MendStep(i, random);
        if (Mismatches(i) == 0)
            m_vMending.erase(m_vMending.begin() + static_cast<std::ptrdiff_t>(m_nMendAt));
        else
            ++m_nMendAt;
        if (m_nMendLeft == 0 || m_vMending.empty()) {
            m_nMendLeft = 0;
            Resample(random);
        }
    }
    if (m_nMendLeft > 0)
        return;
    // The deals take turns, so a budget of nSweeps gives each of them that many steps.
    const std::size_t deals = m_vDeals.size();
    for (; n > 0 && m_nStepsLeft > 0; --n, --m_nStepsLeft, ++m_nStepsDone)
        Step(static_cast<std::size_t>(m_nStepsDone) % deals, random);
}

void CDealBelief::BeginUpdate(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random)
{
    m_budget = budget;
    // Cached counts belong to the turns of one update, and a new stamp invalidates them all
    // without clearing. When the stamp wraps to 0, very old slots could match again, so the cache
    // is emptied and counting restarts at 1.
    if (++m_nStamp == 0) {
        std::fill(m_vCache.begin(), m_vCache.end(), SCacheSlot());
        m_nStamp = 1;
    }
    // Must be decided before ReadView(), which overwrites the viewer that Continues() compares
    // with.
    const bool carried = !m_vDeals.empty() && Continues(view);
    ReadView(view);
    const std::size_t n = static_cast<std::size_t>(std::max(1, budget.nDeals));
    if (!carried)
        m_vDeals.clear();
    for (SHiddenDeal &deal : m_vDeals) {
        if (!Mend(deal, random))
            Fresh(deal, random);
    }
    while (m_vDeals.size() < n) {
        m_vDeals.emplace_back();
        Fresh(m_vDeals.back(), random);
    }
    // Drops surplus carried deals when the budget has shrunk since the last update.
    m_vDeals.resize(n);
    for (SHiddenDeal &deal : m_vDeals)
        deal.aHand[m_nViewer] = HeldCardMask(view.vHand);

    // What every seat did, against each deal.
    m_vMismatch.assign(n * 3, 0);
    int contradicted[3] = {0, 0, 0};
    bool explained = false;
    for (std::size_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            m_vMismatch[i * 3 + k] = static_cast<std::uint8_t>(
                std::min<int>(kMismatchCap, Evaluate(m_aOthers[k], m_vDeals[i].aHand[m_aOthers[k]])));
            contradicted[k] += m_vMismatch[i * 3 + k] > 0;
        }
        explained = explained || Mismatches(i) == 0;
    }
    m_nStepsLeft = static_cast<long>(std::max(0, budget.nSweeps)) * static_cast<long>(n);
    m_nStepsDone = 0;
    m_nRescued = 0;
    // Rescue is planned only when every deal has some contradiction; one fully explained deal is
    // enough to skip it.
    m_nRescueLeft = explained ? 0 : std::max(0, budget.nRescue);
    m_nRescueStage = 0;
    m_nRescueTries = 0;
    for (int k = 0; k < 3; ++k)
        m_aRescueOrder[k] = k;
    // The seat contradicted in the most deals is dealt first, while all hidden cards are still
    // free to choose from. Counts of 2, 9 and 5 give the order 1, 2, 0.
    std::stable_sort(m_aRescueOrder, m_aRescueOrder + 3,
                     [&contradicted](int x, int y) { return contradicted[x] > contradicted[y]; });
    // Steps() starts the mending only at the end of a rescue, so without one it has to be started
    // here.
    if (m_nRescueLeft == 0)
        StartMending(random);
    // Saved for the next Continues() check, which needs the log and start state that these deals
    // were fitted to.
    m_vLogSeen = view.vLog;
    m_startSeen = view.start;
}
