// The searching seat: belief, candidates, rollouts on the believed deals, the choice by points.
#include "SearchSeat.h"

#include "CardMask.h"

#include <algorithm>
#include <cmath>

namespace {

// The values of a play, each counted (3 bits per value): plays of the same values differ only in
// their suits.
std::uint64_t ValueSignature(const SPlay &p)
{
    std::uint64_t sig = 0;
    for (int i = 0; i < p.nCount; ++i)
        sig += std::uint64_t(1) << (3 * (p.aCards[i] >> 2));
    return sig;
}

int SuitSum(const SPlay &p)
{
    int sum = 0;
    for (int i = 0; i < p.nCount; ++i)
        sum += p.aCards[i] & 3;
    return sum;
}

// The card that decides a comparison of two plays of the play's type (for a pair, a three or a
// four: its highest suit; a straight's top card; a flush's highest card).
int KeyCard(const SPlay &p)
{
    switch (p.nType) {
    case CARDS_SINGLE:
        return p.aCards[0];
    case CARDS_PAIR:
        return std::max(p.aCards[0], p.aCards[1]);
    case CARDS_THREE:
    case CARDS_GOURD:
    case CARDS_IRON:
        return std::max(std::max(p.aCards[0], p.aCards[1]), p.aCards[2]);
    default:
        return p.aCards[p.nCount - 1];
    }
}

} // namespace

int PlayOutClassic(CMatch &match)
{
    const int before = match.Turns();
    while (!match.Ended()) {
        if (match.Phase() == EMatchPhase::Turn) {
            const EPlayRefusal why = match.SubmitComputerChoice();
            if (why != EPlayRefusal::None) {
                match.Abandon(why);
                break;
            }
        } else if (match.Phase() == EMatchPhase::Idle) {
            if (!match.Begin())
                break;
            continue;
        }
        match.Advance();
    }
    return match.Turns() - before;
}

void SensiblePlays(const VecPlay &legal, std::uint64_t classic, bool following, int most, VecPlay &out)
{
    out.clear();
    for (const SPlay &p : legal) {
        if (p.uMask == classic)
            out.push_back(p);
    }
    if (following)
        out.push_back(SPlay());
    // Of plays with the same values (and, for flushes, the same suit), the one with the lowest
    // suits and the one whose deciding card is highest.
    struct SKept
    {
        std::uint64_t sig;
        std::size_t low, high;
    };
    std::vector<SKept> kept;
    for (std::size_t i = 0; i < legal.size(); ++i) {
        const SPlay &p = legal[i];
        std::uint64_t sig = ValueSignature(p) * 16 + static_cast<std::uint64_t>(p.nType + 1);
        if (p.nType == CARDS_FLUSH)
            sig = sig * 4 + (p.aCards[0] & 3);
        auto it = std::find_if(kept.begin(), kept.end(), [sig](const SKept &k) { return k.sig == sig; });
        if (it == kept.end()) {
            kept.push_back(SKept{sig, i, i});
            continue;
        }
        if (SuitSum(p) < SuitSum(legal[it->low]))
            it->low = i;
        if (KeyCard(p) > KeyCard(legal[it->high]))
            it->high = i;
    }
    for (const SKept &k : kept) {
        for (std::size_t i : {k.low, k.high}) {
            if (static_cast<int>(out.size()) >= most)
                return;
            const SPlay &p = legal[i];
            if (std::none_of(out.begin(), out.end(), [&p](const SPlay &q) { return q.uMask == p.uMask; }))
                out.push_back(p);
        }
    }
}

int PlayOutNested(CMatch &match, int me, int nested, int maxCandidates, VecPlay &scratch)
{
    int turns = 0;
    while (!match.Ended()) {
        if (match.Phase() != EMatchPhase::Turn) {
            match.Advance();
            continue;
        }
        if (nested <= 0 || match.Active()->m_nPos != me) {
            ++turns;
            const EPlayRefusal why = match.SubmitComputerChoice();
            if (why != EPlayRefusal::None) {
                match.Abandon(why);
                break;
            }
            match.Advance();
            continue;
        }
        --nested;
        const VecCard &desk = match.Desk();
        VecPlay legal;
        LegalPlays(HeldCardMask(match.Active()->m_vHandCard), desk, match.RuleOptions(), legal);
        SensiblePlays(legal, HeldCardMask(match.ComputerChoice()), !desk.empty(), maxCandidates, scratch);
        double best = -1e18;
        std::size_t bestAt = 0;
        for (std::size_t i = 0; i < scratch.size() && scratch.size() > 1; ++i) {
            CMatch copy(match);
            const VecCard cards = scratch[i].Cards();
            if ((cards.empty() ? copy.Pass() : copy.SubmitCards(cards)) != EPlayRefusal::None)
                continue;
            copy.Advance();
            turns += 1 + PlayOutClassic(copy);
            const double points = copy.Result().bFinished ? copy.Result().aPoints[me] : 0.0;
            if (points > best) {
                best = points;
                bestAt = i;
            }
        }
        const VecCard cards = scratch.empty() ? VecCard() : scratch[bestAt].Cards();
        ++turns;
        if ((cards.empty() ? match.Pass() : match.SubmitCards(cards)) != EPlayRefusal::None &&
            match.SubmitComputerChoice() != EPlayRefusal::None) {
            match.Abandon(EPlayRefusal::NotAHand);
            break;
        }
        match.Advance();
    }
    return turns;
}

CSearchSeat::CSearchSeat(const SSearchBudget &budget) : m_budget(budget) {}

void CSearchSeat::NewMatch(std::uint64_t seed)
{
    m_random.Seed(seed);
    m_belief.Reset();
}

void CSearchSeat::Candidates(const SSeatView &view)
{
    m_vLegal.clear();
    m_vCandidates.clear();
    LegalPlays(HeldCardMask(view.vHand), view.now.vDesk, view.options, m_vLegal);
    const bool following = !view.now.vDesk.empty();
    m_model.SetRuleOptions(view.options);
    const std::uint64_t classic = m_model.ChoiceMask(view.vHand, view.now);
    SensiblePlays(m_vLegal, classic, following, m_budget.nMaxCandidates, m_vCandidates);
}

VecCard CSearchSeat::Choose(const SSeatView &view)
{
    m_stats = SSearchStats();
    Candidates(view);
    if (m_vCandidates.size() <= 1) {
        m_stats.bForced = true;
        return m_vCandidates.empty() ? VecCard() : m_vCandidates[0].Cards();
    }
    const std::uint64_t calls = m_belief.ModelCalls();
    m_belief.Update(view, m_budget.belief, m_random);
    m_stats.nModelCalls = m_belief.ModelCalls() - calls;
    return Search(view, m_belief.Deals());
}

VecCard CSearchSeat::ChooseAgainst(const SSeatView &view, const std::vector<SHiddenDeal> &deals)
{
    m_stats = SSearchStats();
    Candidates(view);
    if (m_vCandidates.size() <= 1) {
        m_stats.bForced = true;
        return m_vCandidates.empty() ? VecCard() : m_vCandidates[0].Cards();
    }
    return Search(view, deals);
}

VecCard CSearchSeat::Search(const SSeatView &view, const std::vector<SHiddenDeal> &deals)
{
    const int me = view.nSeat;
    const std::size_t nc = m_vCandidates.size();
    std::vector<VecCard> plays(nc);
    for (std::size_t c = 0; c < nc; ++c)
        plays[c] = m_vCandidates[c].Cards();

    // The distinct deals, each weighed by how often the belief holds it, in the order first met.
    std::vector<std::pair<SHiddenDeal, double>> distinct;
    for (const SHiddenDeal &d : deals) {
        auto it = std::find_if(distinct.begin(), distinct.end(), [&d](const std::pair<SHiddenDeal, double> &e) {
            return std::equal(d.aHand, d.aHand + 4, e.first.aHand);
        });
        if (it == distinct.end())
            distinct.emplace_back(d, 1.0);
        else
            it->second += 1.0;
    }

    SMatchPosition position;
    position.vDesk = view.now.vDesk;
    position.nDeskSeat = view.now.nDeskSeat;
    position.vHistory = view.now.vHistory;
    position.nActive = me;
    position.nTurns = std::min(view.Turns(), CMatch::kMaxTurns - 1);
    m_base.SetRuleOptions(view.options);
    std::string why;

    // score[c][k]: candidate c's points on the k-th deal played (while it is alive).
    std::vector<std::vector<double>> score(nc);
    std::vector<double> weights;
    std::vector<char> alive(nc, 1);
    int aliveCount = static_cast<int>(nc);
    long turns = 0;
    for (const auto &entry : distinct) {
        if (static_cast<int>(weights.size()) >= m_budget.nMinDeals && turns >= m_budget.nTurns)
            break;
        for (int p = 0; p < 4; ++p)
            position.aHands[p] = CardsOfMask(entry.first.aHand[p]);
        if (!m_base.SetPosition(position, why))
            continue;
        weights.push_back(entry.second);
        for (std::size_t c = 0; c < nc; ++c) {
            if (!alive[c])
                continue;
            m_play = m_base;
            const EPlayRefusal refusal = plays[c].empty() ? m_play.Pass() : m_play.SubmitCards(plays[c]);
            double points = -1000.0; // never chosen
            if (refusal == EPlayRefusal::None) {
                m_play.Advance();
                turns += 1 + (m_budget.nNested > 0
                                  ? PlayOutNested(m_play, me, m_budget.nNested, m_budget.nMaxCandidates, m_vNested)
                                  : PlayOutClassic(m_play));
                points = m_play.Result().bFinished ? m_play.Result().aPoints[me] : 0.0;
            }
            score[c].push_back(points);
        }
        // At 8, 16, 32, ... deals: candidates clearly behind the leader, by their paired
        // differences on the same deals, are played no more.
        const std::size_t n = weights.size();
        if (n >= 8 && (n & (n - 1)) == 0 && aliveCount > 1) {
            std::size_t best = nc;
            std::vector<double> mean(nc, 0.0);
            double total = 0.0;
            for (std::size_t k = 0; k < n; ++k)
                total += weights[k];
            for (std::size_t c = 0; c < nc; ++c) {
                if (!alive[c])
                    continue;
                for (std::size_t k = 0; k < n; ++k)
                    mean[c] += weights[k] * score[c][k];
                mean[c] /= total;
                if (best == nc || mean[c] > mean[best])
                    best = c;
            }
            for (std::size_t c = 0; c < nc; ++c) {
                if (!alive[c] || c == best)
                    continue;
                double var = 0.0;
                const double d = mean[best] - mean[c];
                for (std::size_t k = 0; k < n; ++k) {
                    const double x = score[best][k] - score[c][k] - d;
                    var += weights[k] * x * x;
                }
                var /= total;
                if (d > 3.0 * std::sqrt(var / n) + 0.25) {
                    alive[c] = 0;
                    --aliveCount;
                }
            }
        }
    }
    std::size_t best = 0;
    double bestMean = -1e18;
    double total = 0.0;
    for (double w : weights)
        total += w;
    for (std::size_t c = 0; c < nc; ++c) {
        if (!alive[c] || score[c].size() != weights.size())
            continue;
        double mean = 0.0;
        for (std::size_t k = 0; k < weights.size(); ++k)
            mean += weights[k] * score[c][k];
        mean = total > 0.0 ? mean / total : 0.0;
        if (mean > bestMean) {
            bestMean = mean;
            best = c;
        }
    }
    m_stats.nCandidates = static_cast<int>(nc);
    m_stats.nDeals = static_cast<int>(weights.size());
    m_stats.nTurns = turns;
    return plays[best];
}
