// The belief over the hidden hands: deals carried from turn to turn, weighted by the Classic
// strategy's account of every observed action, resampled and moved by Metropolis steps.
#include "DealBelief.h"

#include "CardMask.h"
#include "LegalPlays.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kCacheSize = 1 << 13;

int Count(std::uint64_t mask)
{
    return __builtin_popcountll(mask);
}

// A card of the set drawn uniformly; the set must not be empty.
std::uint64_t RandomCard(std::uint64_t set, CSearchRandom &random)
{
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
    for (int i = 0; i < entry.nCount; ++i)
        mask |= std::uint64_t(1) << (entry.aCards[i] & 63);
    return mask;
}

} // namespace

CDealBelief::CDealBelief(const SRuleOptions &options) : m_model(options), m_vCache(kCacheSize) {}

void CDealBelief::Reset()
{
    m_nViewer = -1;
    m_vLogSeen.clear();
    m_vDeals.clear();
    m_vMismatch.clear();
}

int CDealBelief::Mismatches(std::size_t i) const
{
    int sum = 0;
    for (int k = 0; k < 3; ++k)
        sum += m_vMismatch[i * 3 + k];
    return sum;
}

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
        if (p != m_nViewer)
            m_aOthers[k++] = p;
        m_aSeats[p].vTurns.clear();
        m_aSeats[p].nCount = view.now.aCount[p];
    }
    m_uHidden = kAllCardsMask & ~HeldCardMask(view.vHand) & ~HeldCardMask(view.now.vHistory);
    ReplayPublicLog(view, [this](std::size_t, const SPublicState &state, const STurnEntry &entry) {
        const int seat = entry.nSeat & 3;
        if (seat == m_nViewer)
            return;
        SObserved seen;
        seen.state = state;
        seen.state.nActive = seat;
        seen.uPlayed = EntryMask(entry);
        m_aSeats[seat].vTurns.push_back(seen);
    });
    for (SSeatRecord &record : m_aSeats) {
        std::uint64_t later = 0;
        for (auto it = record.vTurns.rbegin(); it != record.vTurns.rend(); ++it) {
            later |= it->uPlayed;
            it->uLater = later;
        }
    }
}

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

int CDealBelief::Evaluate(int seat, std::uint64_t hand)
{
    const std::uint64_t h = (hand ^ (hand >> 29) ^ (static_cast<std::uint64_t>(seat) << 58)) * 0x9E3779B97F4A7C15ull;
    SCacheSlot &slot = m_vCache[(h >> 40) & (kCacheSize - 1)];
    if (slot.nStamp == m_nStamp && slot.uHand == hand && slot.nSeat == seat)
        return slot.nMismatches;
    int mismatches = 0;
    for (const SObserved &seen : m_aSeats[seat].vTurns) {
        const VecCard cards = CardsOfMask(hand | seen.uLater);
        ++m_nModelCalls;
        if (m_model.ChoiceMask(cards, seen.state) != seen.uPlayed && ++mismatches >= kMismatchCap)
            break;
    }
    slot.uHand = hand;
    slot.nStamp = m_nStamp;
    slot.nSeat = static_cast<std::uint8_t>(seat);
    slot.nMismatches = static_cast<std::uint8_t>(mismatches);
    return mismatches;
}

int CDealBelief::SeatMismatches(int seat, std::uint64_t hand)
{
    return Evaluate(seat & 3, hand);
}

void CDealBelief::Step(std::size_t i, const SBeliefBudget &budget, CSearchRandom &random)
{
    SHiddenDeal &deal = m_vDeals[i];
    const int ka = static_cast<int>(random.Below(3));
    const int kb = (ka + 1 + static_cast<int>(random.Below(2))) % 3;
    const int a = m_aOthers[ka];
    const int b = m_aOthers[kb];
    if (!deal.aHand[a] || !deal.aHand[b])
        return;
    const std::uint64_t ca = RandomCard(deal.aHand[a], random);
    const std::uint64_t cb = RandomCard(deal.aHand[b], random);
    const std::uint64_t ha = (deal.aHand[a] & ~ca) | cb;
    const std::uint64_t hb = (deal.aHand[b] & ~cb) | ca;
    const int ma = Evaluate(a, ha);
    const int mb = Evaluate(b, hb);
    std::uint8_t &oa = m_vMismatch[i * 3 + ka];
    std::uint8_t &ob = m_vMismatch[i * 3 + kb];
    const int delta = ma + mb - oa - ob;
    if (delta > 0 && random.Unit() >= std::pow(budget.dEpsilon, delta))
        return;
    deal.aHand[a] = ha;
    deal.aHand[b] = hb;
    oa = static_cast<std::uint8_t>(ma);
    ob = static_cast<std::uint8_t>(mb);
}

void CDealBelief::Update(const SSeatView &view, const SBeliefBudget &budget, CSearchRandom &random)
{
    if (++m_nStamp == 0) {
        std::fill(m_vCache.begin(), m_vCache.end(), SCacheSlot());
        m_nStamp = 1;
    }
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
    m_vDeals.resize(n);
    for (SHiddenDeal &deal : m_vDeals)
        deal.aHand[m_nViewer] = HeldCardMask(view.vHand);

    // Weights from what every seat did; the deals resampled by them (systematic resampling).
    m_vMismatch.assign(n * 3, 0);
    std::vector<double> weight(n);
    double total = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        int sum = 0;
        for (int k = 0; k < 3; ++k) {
            const int m = Evaluate(m_aOthers[k], m_vDeals[i].aHand[m_aOthers[k]]);
            m_vMismatch[i * 3 + k] = static_cast<std::uint8_t>(m);
            sum += m;
        }
        weight[i] = std::pow(budget.dEpsilon, sum);
        total += weight[i];
    }
    if (total > 0.0) {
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
        while (deals.size() < n) {
            deals.push_back(m_vDeals[n - 1]);
            mismatch.insert(mismatch.end(), m_vMismatch.end() - 3, m_vMismatch.end());
        }
        m_vDeals.swap(deals);
        m_vMismatch.swap(mismatch);
    }
    for (int sweep = 0; sweep < budget.nSweeps; ++sweep) {
        for (std::size_t i = 0; i < n; ++i)
            Step(i, budget, random);
    }
    m_vLogSeen = view.vLog;
    m_startSeen = view.start;
}
