// The searching seat: belief, candidates, rollouts on the believed deals, the choice by points.
#include "SearchSeat.h"

#include "CardMask.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The values of a play, each counted (3 bits per value): plays of the same values differ only in
// their suits.
std::uint64_t ValueSignature(const SPlay &p)
{
    // A card's value is its number shifted right by two and its suit the low two bits. One value
    // has four cards at most, so three bits never carry into the next: a pair of value 5 gives 2
    // << 15 = 65536.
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
    // Relies on the order in aCards: the first three cards hold a CARDS_GOURD's three, and the
    // last card decides for the types in the default case.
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
    // The pass goes in as an empty play and, like the Classic choice, before the cap is looked at,
    // so a small `most` cuts neither.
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
        // The play type, plus one, takes the low four bits, so a straight and a flush of the same
        // values stay apart; a flush also gets its suit, since another suit makes a different play
        // to compare.
        std::uint64_t sig = ValueSignature(p) * 16 + static_cast<std::uint64_t>(p.nType + 1);
        if (p.nType == CARDS_FLUSH)
            sig = sig * 4 + (p.aCards[0] & 3);
        auto it = std::find_if(kept.begin(), kept.end(), [sig](const SKept &k) { return k.sig == sig; });
        if (it == kept.end()) {
            kept.push_back(SKept{sig, i, i});
            continue;
        }
        // Both tests are strict, so the first play met keeps a tie. With suits 0, 1 and 3 of one
        // value, met as 0+1, 0+3, 1+3, low stays at 0+1 (sum 1) and high goes to 0+3.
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
            // low and high can be the same play, and either can be the Classic choice already in.
            if (std::none_of(out.begin(), out.end(), [&p](const SPlay &q) { return q.uMask == p.uMask; }))
                out.push_back(p);
        }
    }
}

double Outcome(const SMatchResult &result, int me, double winBonus)
{
    if (!result.bFinished)
        return 0.0;
    return result.aPoints[me] + (result.nWinner == me ? winBonus : 0.0);
}

int PlayOutNested(CMatch &match, int me, int nested, int maxCandidates, VecPlay &scratch, double winBonus)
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
        // A single option is played without a playout. The copies leave the match itself untouched
        // and run with PlayOutClassic, so nested choices do not nest further.
        for (std::size_t i = 0; i < scratch.size() && scratch.size() > 1; ++i) {
            CMatch copy(match);
            const VecCard cards = scratch[i].Cards();
            if ((cards.empty() ? copy.Pass() : copy.SubmitCards(cards)) != EPlayRefusal::None)
                continue;
            copy.Advance();
            turns += 1 + PlayOutClassic(copy);
            const double points = Outcome(copy.Result(), me, winBonus);
            // Strictly greater: on equal points the earlier candidate stays, and SensiblePlays
            // puts the Classic choice first.
            if (points > best) {
                best = points;
                bestAt = i;
            }
        }
        const VecCard cards = scratch.empty() ? VecCard() : scratch[bestAt].Cards();
        ++turns;
        // bestAt is still 0 when each candidate was refused on its copy, so the play sent here can
        // be refused too; the Classic choice is then tried before the match is abandoned.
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
    // A choice half made is dropped; Work then returns true at once until the next Begin.
    m_ePhase = EPhase::Done;
}

bool CSearchSeat::Candidates(const SSeatView &view)
{
    m_vLegal.clear();
    m_vCandidates.clear();
    LegalPlays(HeldCardMask(view.vHand), view.now.vDesk, view.options, m_vLegal);
    const bool following = !view.now.vDesk.empty();
    // The model needs the options before ChoiceMask, so that its choice is judged by the same
    // rules as the legal plays.
    m_model.SetRuleOptions(view.options);
    const std::uint64_t classic = m_model.ChoiceMask(view.vHand, view.now);
    SensiblePlays(m_vLegal, classic, following, m_budget.nMaxCandidates, m_vCandidates);
    if (m_vCandidates.size() > 1)
        return true;
    m_stats.bForced = true;
    m_vChoice = m_vCandidates.empty() ? VecCard() : m_vCandidates[0].Cards();
    return false;
}

void CSearchSeat::Begin(const SSeatView &view)
{
    // Cleared before Candidates, which may set bForced; the view is copied because BeginRollouts
    // and Rollout read it in later Work calls.
    m_stats = SSearchStats();
    m_ePhase = EPhase::Done;
    m_view = view;
    if (!Candidates(view))
        return;
    // Holds the belief's running count for now; Work turns it into this choice's own share, so
    // 1000 here and 1450 at the end leaves 450.
    m_stats.nModelCalls = m_belief.ModelCalls();
    m_belief.BeginUpdate(view, m_budget.belief, m_random);
    m_ePhase = EPhase::Belief;
}

bool CSearchSeat::Work(long units)
{
    while (units > 0 && m_ePhase != EPhase::Done) {
        if (m_ePhase == EPhase::Belief) {
            const long n = std::min(units, m_belief.StepsLeft());
            m_belief.Steps(n, m_random);
            // Each pass is charged at least one unit, so even a step that simulates nothing brings
            // the loop nearer its end. With 100 units and 40 belief steps left, 60 go to rollouts,
            // and the last rollout may overshoot.
            units -= std::max(1L, n);
            if (m_belief.StepsLeft() == 0) {
                m_stats.nModelCalls = m_belief.ModelCalls() - m_stats.nModelCalls;
                BeginRollouts(m_belief.Deals());
            }
        } else {
            units -= std::max(1L, Rollout());
        }
    }
    return m_ePhase == EPhase::Done;
}

VecCard CSearchSeat::Choose(const SSeatView &view)
{
    Begin(view);
    Work(std::numeric_limits<long>::max());
    return m_vChoice;
}

VecCard CSearchSeat::ChooseAgainst(const SSeatView &view, const std::vector<SHiddenDeal> &deals)
{
    m_stats = SSearchStats();
    m_view = view;
    m_ePhase = EPhase::Done;
    if (!Candidates(view))
        return m_vChoice;
    // Goes straight to the rollouts: neither the belief nor the random numbers move.
    BeginRollouts(deals);
    while (m_ePhase != EPhase::Done)
        Rollout();
    return m_vChoice;
}

void CSearchSeat::BeginRollouts(const std::vector<SHiddenDeal> &deals)
{
    const std::size_t nc = m_vCandidates.size();
    m_vPlays.resize(nc);
    for (std::size_t c = 0; c < nc; ++c)
        m_vPlays[c] = m_vCandidates[c].Cards();
    // The distinct deals, each weighed by how often the belief holds it, in the order first met.
    m_vDistinct.clear();
    // Deals A, B, A become A with weight 2 and B with weight 1, so a repeated deal is simulated
    // once.
    for (const SHiddenDeal &d : deals) {
        auto it = std::find_if(m_vDistinct.begin(), m_vDistinct.end(), [&d](const std::pair<SHiddenDeal, double> &e) {
            return std::equal(d.aHand, d.aHand + 4, e.first.aHand);
        });
        if (it == m_vDistinct.end())
            m_vDistinct.emplace_back(d, 1.0);
        else
            it->second += 1.0;
    }
    const SSeatView &view = m_view;
    m_position = SMatchPosition();
    m_position.vDesk = view.now.vDesk;
    m_position.nDeskSeat = view.now.nDeskSeat;
    m_position.vHistory = view.now.vHistory;
    m_position.nActive = view.nSeat;
    m_position.nTurns = std::min(view.Turns(), CMatch::kMaxTurns - 1);
    m_base.SetRuleOptions(view.options);
    m_vWeights.clear();
    m_vScores.assign(nc, std::vector<double>());
    m_vAlive.assign(nc, 1);
    m_nAlive = static_cast<int>(nc);
    m_nDeal = 0;
    m_nCandidate = 0;
    m_bDealSet = false;
    m_stats.nCandidates = static_cast<int>(nc);
    m_ePhase = EPhase::Rollouts;
}

long CSearchSeat::Rollout()
{
    const int me = m_view.nSeat;
    if (!m_bDealSet) {
        // Asked only between deals, so the live candidates have all been scored on the same ones.
        // With the default budget, 20000 turns reached during the third deal still let a fourth be
        // played.
        const bool enough =
            static_cast<int>(m_vWeights.size()) >= m_budget.nMinDeals && m_stats.nTurns >= m_budget.nTurns;
        if (enough || m_nDeal >= m_vDistinct.size()) {
            Finish();
            return 1;
        }
        for (int p = 0; p < 4; ++p)
            m_position.aHands[p] = CardsOfMask(m_vDistinct[m_nDeal].first.aHand[p]);
        std::string why;
        if (!m_base.SetPosition(m_position, why)) {
            // A deal that cannot be set up gets no weight and no scores, which keeps m_vWeights
            // and the live score lists in step.
            ++m_nDeal;
            return 1;
        }
        m_vWeights.push_back(m_vDistinct[m_nDeal].second);
        m_bDealSet = true;
        m_nCandidate = 0;
    }
    long turns = 0;
    while (m_nCandidate < m_vPlays.size() && !m_vAlive[m_nCandidate])
        ++m_nCandidate;
    if (m_nCandidate < m_vPlays.size()) {
        const VecCard &play = m_vPlays[m_nCandidate];
        m_play = m_base;
        const EPlayRefusal refusal = play.empty() ? m_play.Pass() : m_play.SubmitCards(play);
        double points = -1000.0; // never chosen
        if (refusal == EPlayRefusal::None) {
            m_play.Advance();
            turns = 1 + (m_budget.nNested > 0 ? PlayOutNested(m_play, me, m_budget.nNested, m_budget.nMaxCandidates,
                                                              m_vNested, m_budget.dWinBonus)
                                              : PlayOutClassic(m_play));
            points = Outcome(m_play.Result(), me, m_budget.dWinBonus);
        }
        // A refused play gets an entry as well, since index k must mean the same deal in each live
        // list.
        m_vScores[m_nCandidate].push_back(points);
        ++m_nCandidate;
        m_stats.nTurns += turns;
    }
    while (m_nCandidate < m_vPlays.size() && !m_vAlive[m_nCandidate])
        ++m_nCandidate;
    if (m_nCandidate >= m_vPlays.size()) {
        // The deal is played: on to the next one.
        m_bDealSet = false;
        ++m_nDeal;
        DropTrailing();
    }
    return turns;
}

void CSearchSeat::DropTrailing()
{
    // At 8, 16, 32, ... deals: candidates clearly behind the leader, by their paired differences
    // on the same deals, are played no more.
    const std::size_t n = m_vWeights.size();
    // n & (n - 1) clears the lowest set bit, which leaves 0 for a power of two: 16 & 15 is 0, 12 &
    // 11 is 8.
    if (n < 8 || (n & (n - 1)) != 0 || m_nAlive <= 1)
        return;
    const std::size_t nc = m_vPlays.size();
    std::size_t best = nc;
    std::vector<double> mean(nc, 0.0);
    double total = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        total += m_vWeights[k];
    for (std::size_t c = 0; c < nc; ++c) {
        if (!m_vAlive[c])
            continue;
        for (std::size_t k = 0; k < n; ++k)
            mean[c] += m_vWeights[k] * m_vScores[c][k];
        mean[c] /= total;
        if (best == nc || mean[c] > mean[best])
            best = c;
    }
    for (std::size_t c = 0; c < nc; ++c) {
        if (!m_vAlive[c] || c == best)
            continue;
        double var = 0.0;
        const double d = mean[best] - mean[c];
        for (std::size_t k = 0; k < n; ++k) {
            const double x = m_vScores[best][k] - m_vScores[c][k] - d;
            var += m_vWeights[k] * x * x;
        }
        var /= total;
        // A candidate goes when its gap exceeds three standard errors plus a quarter point. With
        // 16 deals and a variance of 4 the bar is 3 * 0.5 + 0.25 = 1.75. The quarter point
        // protects near ties whose differences hardly vary; the leader is skipped above, so one
        // candidate is always left.
        if (d > 3.0 * std::sqrt(var / n) + 0.25) {
            m_vAlive[c] = 0;
            --m_nAlive;
        }
    }
}

void CSearchSeat::Finish()
{
    const std::size_t n = m_vWeights.size();
    double total = 0.0;
    for (double w : m_vWeights)
        total += w;
    std::size_t best = 0;
    double bestMean = -1e18;
    for (std::size_t c = 0; c < m_vPlays.size(); ++c) {
        // A dropped candidate's list stops short, and its mean would cover fewer deals than the
        // others.
        if (!m_vAlive[c] || m_vScores[c].size() != n)
            continue;
        double mean = 0.0;
        for (std::size_t k = 0; k < n; ++k)
            mean += m_vWeights[k] * m_vScores[c][k];
        // With no deal played every mean is 0 and the first candidate wins, which is the Classic
        // choice when it is among the legal plays.
        mean = total > 0.0 ? mean / total : 0.0;
        if (mean > bestMean) {
            bestMean = mean;
            best = c;
        }
    }
    m_stats.nDeals = static_cast<int>(n);
    m_vChoice = m_vPlays.empty() ? VecCard() : m_vPlays[best];
    m_ePhase = EPhase::Done;
}
