// bench_levels: the searching seat's strength and cost with any budget, one searching seat
// against three Classic seats, every deal played four times with the searching seat moved one
// seat along. Prints the arena's level line and what the search spent, and how close the belief
// came to the hidden hands. For tuning the levels; zarn_sim --seats measures the levels as built.
//
//   bench_levels [--matches N] [--seed S] [--threads T] [--deals D] [--sweeps W] [--epsilon E]
//                [--turns U] [--candidates C] [--min-deals M] [--level hard|expert]
//                [--uniform] [--ceiling]
//
// --uniform: deals drawn uniformly (the belief does not weigh what the seats did).
// --ceiling: the search plays on the true hidden hands (a yardstick, never a level).
#include "CardMask.h"
#include "LegalPlays.h"
#include "MatchRules.h"
#include "SearchSeat.h"
#include "SeatLevel.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#ifndef ZARN_SCORE_CSV
#define ZARN_SCORE_CSV "assets/cardtype_score.csv"
#endif

namespace {

// Filled from the command line in main before the workers start, then shared by them through
// references, so it has to stay unchanged until they are joined.
struct SConfig
{
    // A deal takes four consecutive matches, so a multiple of four gives it to the searching seat
    // from all four seats; 402 matches would play the last deal from seats 0 and 1 alone.
    std::uint64_t nMatches = 400;
    std::uint64_t uSeed = 1;
    int nThreads = 1;
    // Expert's budget unless --level replaces it; the numeric options then overwrite single
    // fields.
    SSearchBudget budget = SearchBudgetOf(ESeatLevel::Expert);
    bool bUniform = false;
    bool bCeiling = false;
    bool bDiagnose = false;
    std::string sOut; // --out FILE: one line per match: index, points, won
    int nGold = -1;   // --gold N: the search plays on N deals drawn exactly from the consistent ones
};

// What one match adds to the report. A single worker fills it, and main sums the outcomes after
// the join. The overlap fields hold sums of shares, one per sampled search, and become averages
// when main divides them by their sample counts.
struct SOutcome
{
    int nPoints = 0;
    bool bWin = false;
    int nCardsLeft = 0;
    // CPU milliseconds of the searching seat's decisions, forced ones included, whereas the search
    // counters below leave the forced ones out.
    std::vector<float> vMs;
    double dOverlap = 0.0; // share of the hidden cards the belief's deals put in the right hand
    double dOverlapUniform = 0.0;
    int nOverlapSamples = 0;
    long nTurns = 0;
    long nCandidates = 0;
    long nDeals = 0;
    long nSearches = 0;
    std::uint64_t nModelCalls = 0;
    // --diagnose: per observed turns of a seat (0..15), random hands tried and those consistent
    long aTried[16] = {};
    // Shares its index with aTried, so aConsistent[k] / aTried[k] is the share of random hands
    // that fit a seat with k observed actions.
    long aConsistent[16] = {};
    long nZeroDeals = 0; // the belief's deals that every seat's actions explain
    long nAllDeals = 0;
    long aZeroByTurn[10] = {}; // the same by the turns taken (tens)
    long aAllByTurn[10] = {};
    double dGoldOverlap = 0.0; // of deals drawn exactly from the consistent ones (by rejection)
    // Searches for which at least one exact deal was found; dGoldOverlap is divided by this, so a
    // search without one does not lower the average.
    int nGold = 0;
};

// CPU time of the calling thread in milliseconds, so time spent waiting or given to other workers
// does not count. The two readings of an interval have to come from the same thread. 2 s and
// 500,000,000 ns give 2500.
double ThreadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

// Plays matches one after another for one worker thread. The searcher, the probe and the random
// numbers are its own and are used without locks, so an instance must not be shared between
// threads.
class CBench
{
public:
    // Keeps a reference to the configuration, which therefore has to outlive the bench, and builds
    // the searcher from its budget.
    explicit CBench(const SConfig &config) : m_config(config), m_search(config.budget) {}

    // Plays match `index` to its end and adds its figures to `out`. The Classic seats choose
    // through the match itself; for the searching seat the choice is made here, timed, measured
    // against the true hands and then submitted.
    void Play(std::uint64_t index, SOutcome &out)
    {
        // Indexes 8 to 11 give index / 4 = 2 and so the same deal, with the searching seat at 0,
        // 1, 2 and 3. Luck of the deal thus weighs less in the comparison.
        const std::uint64_t dealSeed = MatchSeed(m_config.uSeed, index / 4);
        const int me = static_cast<int>(index % 4);
        // The search's seed comes from the deal and the seat, not from the worker, so it does not
        // depend on which thread takes the match.
        m_search.NewMatch(MixSeed(dealSeed, static_cast<std::uint64_t>(me)));
        CMatch match;
        VecCard supply = CMatch::ShuffledSupply(dealSeed);
        match.Deal(supply);
        match.Begin();
        while (!match.Ended()) {
            // The match also has states in which no seat is to act; these are stepped over until a
            // turn comes up or the match ends.
            if (!match.OnTurn()) {
                match.Advance();
                continue;
            }
            if (match.Active()->m_nPos != me) {
                if (match.SubmitComputerChoice() != EPlayRefusal::None)
                    break;
                match.Advance();
                continue;
            }
            // Taken before the choice, this view is what the search gets to know. Only the ceiling
            // and the measurements below read the other hands from the match.
            const SSeatView view = SeatViewOf(match, me);
            // The interval runs to the end of the choice, so with --gold it includes drawing the
            // exact deals.
            const double t0 = ThreadMs();
            VecCard choice;
            // A positive --gold takes precedence over --ceiling when both are given.
            if (m_config.nGold > 0) {
                std::vector<SHiddenDeal> gold;
                // GoldDeals asks m_probe for mismatches, so the probe has to be brought to this
                // view first.
                m_probe.Update(view, SBeliefBudget{1, 0, 1.0, 0, 0}, m_random);
                // Cards neither in the seat's own hand nor already played: together they are the
                // three other hands.
                const std::uint64_t hidden =
                    kAllCardsMask & ~HeldCardMask(view.vHand) & ~HeldCardMask(view.now.vHistory);
                GoldDeals(view, me, hidden, m_config.nGold, gold);
                // Rejection may find no deal within its tries; the seat then falls back to the
                // ordinary search.
                choice = gold.empty() ? m_search.Choose(view) : m_search.ChooseAgainst(view, gold);
            } else if (m_config.bCeiling) {
                // A single deal holding the real hands, the seat's own included, so the search has
                // nothing left to guess.
                std::vector<SHiddenDeal> truth(1);
                for (int p = 0; p < 4; ++p)
                    truth[0].aHand[p] = HeldCardMask(match.Seat(p).m_vHandCard);
                choice = m_search.ChooseAgainst(view, truth);
            } else {
                choice = m_search.Choose(view);
            }
            out.vMs.push_back(static_cast<float>(ThreadMs() - t0));
            const SSearchStats &stats = m_search.Stats();
            // A forced choice has no search behind it; counting it would pull down the averages
            // per search.
            if (!stats.bForced) {
                ++out.nSearches;
                out.nTurns += stats.nTurns;
                out.nCandidates += stats.nCandidates;
                out.nDeals += stats.nDeals;
                out.nModelCalls += stats.nModelCalls;
                // With --ceiling the choice does not come from the belief's deals, so there is
                // nothing to compare.
                if (!m_config.bCeiling)
                    Overlap(match, me, out);
                // Has to run before the choice is submitted, while the hands in the match still
                // agree with the view.
                if (m_config.bDiagnose)
                    Diagnose(view, match, me, out);
            }
            // An empty choice means a pass, which the match takes through its own call.
            const EPlayRefusal why = choice.empty() ? match.Pass() : match.SubmitCards(choice);
            // A refused choice would leave the match without the searched play, so the whole run
            // stops rather than report figures from it.
            if (why != EPlayRefusal::None) {
                std::fprintf(stderr, "bench_levels: match %llu: the search's choice was refused\n",
                             static_cast<unsigned long long>(index));
                std::exit(1);
            }
            match.Advance();
        }
        const SMatchResult &r = match.Result();
        out.nPoints = r.aPoints[me];
        out.bWin = r.nWinner == me;
        out.nCardsLeft = r.aCardsLeft[me];
    }

private:
    // How many of the others' cards the belief's deals place right, against a uniform guess.
    void Overlap(CMatch &match, int me, SOutcome &out)
    {
        const std::vector<SHiddenDeal> &deals = m_search.Belief().Deals();
        // Without deals the share below would divide by zero, so the search is left out of the
        // samples.
        if (deals.empty())
            return;
        double right = 0.0, hidden = 0.0, uniform = 0.0;
        // Cards held by the three others together, needed before the loop below can work out the
        // uniform guess.
        int total = 0;
        for (int p = 0; p < 4; ++p) {
            if (p != me)
                total += match.Seat(p).GetHandCardNum();
        }
        for (int p = 0; p < 4; ++p) {
            if (p == me)
                continue;
            const std::uint64_t truth = HeldCardMask(match.Seat(p).m_vHandCard);
            const int n = __builtin_popcountll(truth);
            for (const SHiddenDeal &d : deals)
                right += __builtin_popcountll(d.aHand[p] & truth);
            hidden += n;
            // A uniform deal gives this seat n of the `total` cards, so n * n / total of its true
            // cards are expected there. Hands of 10, 5 and 5 give 5 + 1.25 + 1.25 = 7.5 of 20, or
            // 37.5 %.
            uniform += static_cast<double>(n) * n / total;
        }
        // `right` is summed over the deals and `hidden` counts one deal, hence the factor; the
        // result is a share between 0 and 1.
        out.dOverlap += right / (hidden * deals.size());
        out.dOverlapUniform += uniform / hidden;
        ++out.nOverlapSamples;
    }

    // How many uniformly drawn hands each seat's actions allow, by how many actions it took.
    void Diagnose(const SSeatView &view, CMatch &match, int me, SOutcome &out)
    {
        const CDealBelief &belief = m_search.Belief();
        // Tens of logged turns: 37 entries go to bucket 3, and the last bucket takes 90 and more.
        const int bucket = std::min<int>(9, static_cast<int>(view.vLog.size() / 10));
        for (std::size_t i = 0; i < belief.Deals().size(); ++i) {
            out.nZeroDeals += belief.Mismatches(i) == 0;
            ++out.nAllDeals;
            out.aZeroByTurn[bucket] += belief.Mismatches(i) == 0;
            ++out.aAllByTurn[bucket];
        }
        // The probe is separate from the search's belief, so these checks leave the belief alone.
        // SeatMismatches below answers for the view given here.
        m_probe.Update(view, SBeliefBudget{1, 0, 1.0, 0, 0}, m_random);
        std::uint64_t hidden = kAllCardsMask & ~HeldCardMask(view.vHand) & ~HeldCardMask(view.now.vHistory);
        int turns[4] = {0, 0, 0, 0};
        for (const STurnEntry &e : view.vLog)
            ++turns[e.nSeat & 3];
        for (int p = 0; p < 4; ++p) {
            // The true hand must explain its seat's own actions. If it does not, the model differs
            // from how the Classic seats play and the consistency figures mean nothing, so the
            // program stops.
            if (p != me && m_probe.SeatMismatches(p, HeldCardMask(match.Seat(p).m_vHandCard)) != 0) {
                std::fprintf(stderr, "bench_levels: the Classic model does not explain seat %d's true hand\n", p);
                std::exit(1);
            }
        }
        // The default -1 skips this costly step. --gold 0 with --diagnose measures exact deals
        // while the search plays as usual; a positive number also makes the search play on them.
        if (m_config.nGold >= 0)
            Gold(view, match, me, hidden, out);
        for (int p = 0; p < 4; ++p) {
            if (p == me)
                continue;
            const int n = view.now.aCount[p];
            // Seats with 15 actions or more share the last slot of the 16.
            const int k = std::min(15, turns[p]);
            std::uint8_t cards[52];
            int m = 0;
            for (std::uint64_t x = hidden; x; x &= x - 1)
                cards[m++] = static_cast<std::uint8_t>(__builtin_ctzll(x));
            // Fifty hands per seat and search. `cards` stays shuffled between tries, which does no
            // harm: a draw is uniform from whatever order it starts with.
            for (int t = 0; t < 50; ++t) {
                // A partial shuffle: position j swaps with one from j to m - 1, so the first n
                // entries are distinct cards, and the rest need no shuffling.
                for (int j = 0; j < n; ++j)
                    std::swap(cards[j], cards[j + m_random.Below(static_cast<std::uint32_t>(m - j))]);
                std::uint64_t hand = 0;
                for (int j = 0; j < n; ++j)
                    hand |= std::uint64_t(1) << cards[j];
                ++out.aTried[k];
                out.aConsistent[k] += m_probe.SeatMismatches(p, hand) == 0;
            }
        }
    }

    // The three seats other than `me`, in seat order.
    static void OthersOf(int me, int others[3])
    {
        int k = 0;
        for (int p = 0; p < 4; ++p) {
            if (p != me)
                others[k++] = p;
        }
    }

    // `n` cards drawn uniformly from the set `from`.
    std::uint64_t DrawHand(std::uint64_t from, int n)
    {
        std::uint8_t cards[52];
        int m = 0;
        for (std::uint64_t x = from; x; x &= x - 1)
            cards[m++] = static_cast<std::uint8_t>(__builtin_ctzll(x));
        std::uint64_t hand = 0;
        for (int j = 0; j < n; ++j) {
            std::swap(cards[j], cards[j + m_random.Below(static_cast<std::uint32_t>(m - j))]);
            hand |= std::uint64_t(1) << cards[j];
        }
        return hand;
    }

    // Deals drawn uniformly among those every seat's actions explain (sequential rejection), and
    // how many cards they place right.
    void GoldDeals(const SSeatView &view, int me, std::uint64_t hidden, int count, std::vector<SHiddenDeal> &deals)
    {
        int others[3];
        OthersOf(me, others);
        auto draw = [this](std::uint64_t from, int n) { return DrawHand(from, n); };
        for (int sample = 0; sample < count; ++sample) {
            bool done = false;
            // At most 20,000 first hands are tried for a sample, and an accepted one gets up to
            // 300 second hands; the limits keep a position with rare consistent deals from running
            // on without end.
            for (int a = 0; a < 20000 && !done; ++a) {
                const std::uint64_t ha = draw(hidden, view.now.aCount[others[0]]);
                if (m_probe.SeatMismatches(others[0], ha) != 0)
                    continue;
                for (int b = 0; b < 300 && !done; ++b) {
                    const std::uint64_t hb = draw(hidden & ~ha, view.now.aCount[others[1]]);
                    if (m_probe.SeatMismatches(others[1], hb) != 0)
                        continue;
                    // The third hand is whatever remains, so it is not drawn but only tested; a
                    // failure sends the search back to another second hand.
                    const std::uint64_t hc = hidden & ~ha & ~hb;
                    if (m_probe.SeatMismatches(others[2], hc) != 0)
                        continue;
                    done = true;
                    SHiddenDeal d;
                    d.aHand[me] = HeldCardMask(view.vHand);
                    d.aHand[others[0]] = ha;
                    d.aHand[others[1]] = hb;
                    d.aHand[others[2]] = hc;
                    deals.push_back(d);
                }
            }
        }
    }

    // The same rejection as in GoldDeals, with eight samples, but the accepted hands are compared
    // with the true ones instead of kept. It measures how well a belief could place the cards from
    // the seats' actions alone.
    void Gold(const SSeatView &view, CMatch &match, int me, std::uint64_t hidden, SOutcome &out)
    {
        int others[3];
        OthersOf(me, others);
        auto draw = [this](std::uint64_t from, int n) { return DrawHand(from, n); };
        double right = 0.0, all = 0.0;
        int found = 0;
        for (int sample = 0; sample < 8; ++sample) {
            bool done = false;
            for (int a = 0; a < 20000 && !done; ++a) {
                const std::uint64_t ha = draw(hidden, view.now.aCount[others[0]]);
                if (m_probe.SeatMismatches(others[0], ha) != 0)
                    continue;
                for (int b = 0; b < 300 && !done; ++b) {
                    const std::uint64_t hb = draw(hidden & ~ha, view.now.aCount[others[1]]);
                    if (m_probe.SeatMismatches(others[1], hb) != 0)
                        continue;
                    const std::uint64_t hc = hidden & ~ha & ~hb;
                    if (m_probe.SeatMismatches(others[2], hc) != 0)
                        continue;
                    done = true;
                    const std::uint64_t h[3] = {ha, hb, hc};
                    for (int j = 0; j < 3; ++j) {
                        const std::uint64_t truth = HeldCardMask(match.Seat(others[j]).m_vHandCard);
                        right += __builtin_popcountll(h[j] & truth);
                        // Grows only with accepted deals, so right / all is the share of cards
                        // placed right however many samples succeeded.
                        all += __builtin_popcountll(truth);
                    }
                }
            }
            found += done;
        }
        // Without an accepted deal `all` is zero, so the division has to wait for one.
        if (found) {
            out.dGoldOverlap += right / all;
            ++out.nGold;
        }
    }

    const SConfig &m_config;
    CSearchSeat m_search;
    CDealBelief m_probe;
    // Runs on across the matches of one bench and is not reseeded by Play, so the draws for --gold
    // and --diagnose depend on the matches the worker played before.
    CSearchRandom m_random{7};
};

// True when the whole text is a number: "1e3" gives 1000, while "12x" and an empty text are
// refused. `out` is written either way.
bool Number(const char *text, double &out)
{
    char *end = nullptr;
    out = std::strtod(text, &end);
    return *text && !*end;
}

} // namespace

int main(int argc, char **argv)
{
    SConfig config;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        double v = 0.0;
        // Looks ahead without consuming; `i` moves on only in the branch that uses the value. An
        // option followed by another option ends in the missing-value message.
        const bool hasValue = i + 1 < argc && Number(argv[i + 1], v);
        if (arg == "--uniform") {
            config.bUniform = true;
        } else if (arg == "--diagnose") {
            config.bDiagnose = true;
        } else if (arg == "--out" && i + 1 < argc) {
            config.sOut = argv[++i];
        } else if (arg == "--gold" && i + 1 < argc) {
            // Handled ahead of the general numeric branch, as are --out and --level, so their
            // arguments are not taken there.
            config.nGold = std::atoi(argv[++i]);
        } else if (arg == "--ceiling") {
            config.bCeiling = true;
        } else if (arg == "--level" && i + 1 < argc) {
            ESeatLevel level;
            if (!ParseSeatLevel(argv[++i], level)) {
                std::fprintf(stderr, "bench_levels: not a level: %s\n", argv[i]);
                return 2;
            }
            // Replaces the whole budget, so --level has to come before the options that change
            // single fields: "--deals 50 --level hard" loses the 50.
            config.budget = SearchBudgetOf(level);
        } else if (hasValue) {
            ++i;
            if (arg == "--matches")
                config.nMatches = static_cast<std::uint64_t>(v);
            else if (arg == "--seed")
                config.uSeed = static_cast<std::uint64_t>(v);
            else if (arg == "--threads")
                config.nThreads = std::max(1, static_cast<int>(v));
            else if (arg == "--deals")
                config.budget.belief.nDeals = static_cast<int>(v);
            else if (arg == "--sweeps")
                config.budget.belief.nSweeps = static_cast<int>(v);
            else if (arg == "--epsilon")
                config.budget.belief.dEpsilon = v;
            else if (arg == "--turns")
                config.budget.nTurns = static_cast<long>(v);
            else if (arg == "--candidates")
                config.budget.nMaxCandidates = static_cast<int>(v);
            else if (arg == "--win-bonus")
                config.budget.dWinBonus = v;
            else if (arg == "--rescue")
                config.budget.belief.nRescue = static_cast<int>(v);
            else if (arg == "--repair")
                config.budget.belief.nRepair = static_cast<int>(v);
            else if (arg == "--nested")
                config.budget.nNested = static_cast<int>(v);
            else if (arg == "--min-deals")
                config.budget.nMinDeals = static_cast<int>(v);
            else {
                std::fprintf(stderr, "bench_levels: unknown argument %s\n", arg.c_str());
                return 2;
            }
        } else {
            std::fprintf(stderr, "bench_levels: unknown argument or missing value: %s\n", arg.c_str());
            return 2;
        }
    }
    // Applied after the arguments are read, so --uniform wins over --sweeps, --epsilon and --level
    // wherever it stands.
    if (config.bUniform) {
        config.budget.belief.nSweeps = 0;
        config.budget.belief.dEpsilon = 1.0;
    }
    // Scores are loaded once, on the main thread, before a worker plays a match.
    CTidiedCard scores;
    scores.InitCardScore(ZARN_SCORE_CSV);

    // Sized in advance so that the vector does not move while workers write. Each index is handed
    // out once, so no two threads touch the same element and no lock is needed.
    std::vector<SOutcome> outcomes(config.nMatches);
    std::atomic<std::uint64_t> next(0);
    auto work = [&]() {
        CBench bench(config);
        for (;;) {
            // Takes the next match from the shared counter, so a worker with short matches simply
            // plays more of them.
            const std::uint64_t i = next.fetch_add(1);
            if (i >= config.nMatches)
                return;
            bench.Play(i, outcomes[i]);
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the main thread works too: --threads 4 starts three more.
    for (int t = 1; t < config.nThreads; ++t)
        pool.emplace_back(work);
    work();
    // The outcomes may be read only after the join, when the last write is done.
    for (std::thread &t : pool)
        t.join();

    if (!config.sOut.empty()) {
        FILE *f = std::fopen(config.sOut.c_str(), "w");
        if (!f) {
            std::fprintf(stderr, "bench_levels: cannot write %s\n", config.sOut.c_str());
            return 1;
        }
        // Written in index order, whichever thread played the match. The same seed gives the same
        // deal and seat on the same line, so two runs can be compared line by line.
        for (std::size_t i = 0; i < outcomes.size(); ++i)
            std::fprintf(f, "%zu %d %d\n", i, outcomes[i].nPoints, outcomes[i].bWin ? 1 : 0);
        std::fclose(f);
    }
    double points = 0.0, wins = 0.0, left = 0.0, overlap = 0.0, overlapUniform = 0.0;
    long losses = 0, samples = 0, searches = 0, turns = 0, candidates = 0, deals = 0;
    std::uint64_t calls = 0;
    std::vector<float> ms;
    for (const SOutcome &o : outcomes) {
        points += o.nPoints;
        wins += o.bWin;
        // A winner has no cards left to count, so the average of cards left is taken over lost
        // matches.
        if (!o.bWin) {
            left += o.nCardsLeft;
            ++losses;
        }
        ms.insert(ms.end(), o.vMs.begin(), o.vMs.end());
        overlap += o.dOverlap;
        overlapUniform += o.dOverlapUniform;
        samples += o.nOverlapSamples;
        searches += o.nSearches;
        turns += o.nTurns;
        candidates += o.nCandidates;
        deals += o.nDeals;
        calls += o.nModelCalls;
    }
    const double n = static_cast<double>(config.nMatches);
    const double rate = wins / n;
    std::sort(ms.begin(), ms.end());
    // Value at position q * size, cut to a whole number and kept inside the list: 250 decisions
    // and q = 0.99 give 247.5, so index 247. Needs `ms` sorted.
    auto pct = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, std::size_t(q * ms.size()))]; };
    // The ± is the 95 % half-width of the normal approximation in percentage points: 400 matches
    // at a rate of 0.5 give 196 * 0.025 = 4.9.
    std::printf("search: matches %llu, wins %.0f (%.1f %% ± %.1f), points/match %+.2f, cards left %.2f, decision p50 "
                "%.1f ms p99 %.1f ms max %.1f ms\n",
                static_cast<unsigned long long>(config.nMatches), wins, 100.0 * rate,
                196.0 * std::sqrt(rate * (1 - rate) / n), points / n, losses ? left / losses : 0.0, pct(0.5), pct(0.99),
                ms.empty() ? 0.0 : ms.back());
    double msSum = 0.0;
    for (float x : ms)
        msSum += x;
    // A search has also left its time in `ms`, so the mean does not divide by zero here. 500 ms
    // over 2,000,000 simulated turns give 250 ns per turn.
    if (searches > 0)
        std::printf("mean decision %.2f ms (%.1f ns per simulated turn, belief included)\n", msSum / ms.size(),
                    1e6 * msSum / std::max(1L, turns));
    if (searches > 0)
        std::printf("per search: %.1f candidates, %.1f deals, %.0f turns, %.0f model calls; belief places %.1f %% of "
                    "the hidden cards right (uniform %.1f %%)\n",
                    double(candidates) / searches, double(deals) / searches, double(turns) / searches,
                    double(calls) / searches, samples ? 100.0 * overlap / samples : 0.0,
                    samples ? 100.0 * overlapUniform / samples : 0.0);
    if (config.bDiagnose) {
        long zero = 0, all = 0, gold = 0;
        double goldOverlap = 0.0;
        for (const SOutcome &o : outcomes) {
            zero += o.nZeroDeals;
            all += o.nAllDeals;
            gold += o.nGold;
            goldOverlap += o.dGoldOverlap;
        }
        std::printf("deals explaining every action: %.1f %%; exactly drawn consistent deals place %.1f %% right (%ld "
                    "searches)\n",
                    all ? 100.0 * zero / all : 0.0, gold ? 100.0 * goldOverlap / gold : 0.0, gold);
        for (int b = 0; b < 10; ++b) {
            long zb = 0, ab = 0;
            for (const SOutcome &o : outcomes) {
                zb += o.aZeroByTurn[b];
                ab += o.aAllByTurn[b];
            }
            // Buckets without a deal are left out, which also avoids a division by zero.
            if (ab)
                std::printf("turns %2d-%2d: %.1f %% of the deals explain every action (%ld)\n", b * 10, b * 10 + 9,
                            100.0 * zb / ab, ab);
        }
        for (int k = 0; k < 16; ++k) {
            long tried = 0, ok = 0;
            for (const SOutcome &o : outcomes) {
                tried += o.aTried[k];
                ok += o.aConsistent[k];
            }
            if (tried)
                std::printf("seat with %2d actions: %6.2f %% of uniform hands consistent (%ld tried)\n", k,
                            100.0 * ok / tried, tried);
        }
    }
    return 0;
}
