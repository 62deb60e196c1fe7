// Benchmarks of the computer seats: the time of one decision, over decisions taken from seeded
// matches, whole engine-free matches per second on one core, and the copies a search starts from.
//
//   build/<dir>/bench_ai                     (configure with -DCMAKE_BUILD_TYPE=Release)
//
// BM_MatchCopy times one copy of a mid-match position, BM_RolloutFromCopy a copy played out.
//
// BM_Decision times every decision of the sample several times and reports, over the
// decisions, the median, 99.9th percentile and maximum of each decision's fastest run
// (min_*; the fastest run leaves out interrupts and page faults of the machine) and of all
// runs (all_*).
#include "MatchDriver.h"
#include "MatchRules.h"
#include "Npc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const std::uint64_t kSeed = 2024;
const int kSampleMatches = 1000;

// Everything a seat's decision reads, as it stood before the decision.
struct SDecision
{
    VecCard hands[4];
    VecCard desk;
    VecCard history;
    int seat = 0;
    int last = -1;       // the seat whose play lies on the desk
    bool prompt = false; // seat 0's suggestion instead of a computer seat's play
    VecCard played;      // what the seat played in the match
};

// Records every decision of the matches it watches, with the hands and history before it.
class CDecisionSampler : public CMatchObserver
{
public:
    CDecisionSampler(CMatchDriver::Seat0Mode mode, std::vector<SDecision> &out) : m_mode(mode), m_out(out) {}
    void Deal(const VecCard dealt[4])
    {
        for (int p = 0; p < 4; ++p)
            hands[p] = dealt[p];
        history.clear();
        last = -1;
    }
    void OnTurn(const SPlayRecord &r, const CMatch &m) override
    {
        SDecision dec;
        for (int p = 0; p < 4; ++p)
            dec.hands[p] = hands[p];
        dec.hands[r.nSeat] = r.vHandBefore;
        dec.desk = r.vDesk;
        dec.history = history;
        dec.seat = r.nSeat;
        dec.last = r.bLead ? -1 : last;
        dec.prompt = m_mode == CMatchDriver::SEAT0_PROMPT && r.nSeat == 0;
        dec.played = r.vCards;
        if (!(dec.prompt && r.bLead)) // seat 0's own leads are not a strategy decision
            m_out.push_back(dec);
        for (int p = 0; p < 4; ++p)
            hands[p] = m.Seat(p).m_vHandCard;
        history = m.History();
        if (!r.vCards.empty())
            last = r.nSeat;
    }

private:
    CMatchDriver::Seat0Mode m_mode;
    std::vector<SDecision> &m_out;
    VecCard hands[4];
    VecCard history;
    int last = -1;
};

std::vector<SDecision> SampleDecisions(CMatchDriver::Seat0Mode mode)
{
    std::vector<SDecision> out;
    CMatchDriver driver;
    driver.SetSeat0Mode(mode);
    CDecisionSampler sampler(mode, out);
    driver.Match().AddObserver(&sampler);
    for (int i = 0; i < kSampleMatches; ++i) {
        // The hands as dealt, before the first turn.
        CMatchRandom random(MatchSeed(kSeed, i));
        VecCard supply = ShuffleDeck(random);
        CNpc s[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
        CPlayer *seats[4] = {&s[0], &s[1], &s[2], &s[3]};
        DealSupply(supply, seats);
        VecCard dealt[4];
        for (int p = 0; p < 4; ++p)
            dealt[p] = s[p].GetHandCard();
        sampler.Deal(dealt);
        driver.PlayMatch(MatchSeed(kSeed, i));
    }
    return out;
}

struct STable
{
    CNpc seat[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *ptr[4];
    STable()
    {
        for (int p = 0; p < 4; ++p) {
            ptr[p] = &seat[p];
            seat[p].m_pNextPlayer = &seat[(p + 1) % 4];
            seat[p].SetAI(1, 1);
        }
    }
    void Load(const SDecision &d)
    {
        for (int p = 0; p < 4; ++p)
            seat[p].m_vHandCard = d.hands[p];
    }
};

// The decision exactly as the match driver asks for it.
VecCard Decide(STable &t, const SDecision &d)
{
    CNpc &npc = t.seat[d.seat];
    if (d.prompt) {
        if (!npc.AI_Suggest_Can_Follow(d.desk))
            return VecCard();
        return npc.AI_Suggest_Player0_Follow(d.desk);
    }
    const STurnArgs args = ComputeTurnArgs(t.ptr, &npc);
    if (d.desk.empty())
        return npc.AI_ActiveRight_OutCard(args.nFewest, d.history);
    return npc.AI_Follow_OutCard(d.desk, args.nFewest, args.nExcess, d.last >= 0 ? t.ptr[d.last] : nullptr);
}

VecCard Sorted(VecCard v)
{
    std::sort(v.begin(), v.end(), SCardSort());
    return v;
}

// True when replaying every sampled decision gives the play made in its match.
bool ReplaysFaithfully(const std::vector<SDecision> &decisions)
{
    STable table;
    for (const SDecision &d : decisions) {
        table.Load(d);
        if (Sorted(Decide(table, d)) != Sorted(d.played))
            return false;
    }
    return true;
}

double Percentile(std::vector<double> v, double q)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(q * (v.size() - 1) + 0.5));
    return v[k];
}

void RunDecisions(benchmark::State &state, CMatchDriver::Seat0Mode mode, bool promptOnly)
{
    std::vector<SDecision> decisions = SampleDecisions(mode);
    if (promptOnly)
        decisions.erase(
            std::remove_if(decisions.begin(), decisions.end(), [](const SDecision &d) { return !d.prompt; }),
            decisions.end());
    if (!ReplaysFaithfully(decisions)) {
        state.SkipWithError("a replayed decision differs from the match it was taken from");
        return;
    }
    std::vector<double> fastest(decisions.size(), 1e18);
    std::vector<double> all;
    all.reserve(decisions.size() * 8);
    STable table;
    for (auto _ : state) {
        for (std::size_t i = 0; i < decisions.size(); ++i) {
            table.Load(decisions[i]);
            const auto t0 = std::chrono::steady_clock::now();
            const VecCard played = Decide(table, decisions[i]);
            benchmark::DoNotOptimize(played.data());
            const auto t1 = std::chrono::steady_clock::now();
            const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
            fastest[i] = std::min(fastest[i], us);
            all.push_back(us);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * decisions.size()));
    state.counters["decisions"] = static_cast<double>(decisions.size());
    state.counters["min_median_us"] = Percentile(fastest, 0.5);
    state.counters["min_p999_us"] = Percentile(fastest, 0.999);
    state.counters["min_max_us"] = Percentile(fastest, 1.0);
    state.counters["all_median_us"] = Percentile(all, 0.5);
    state.counters["all_p999_us"] = Percentile(all, 0.999);
    state.counters["all_max_us"] = Percentile(all, 1.0);
}

void BM_Decision(benchmark::State &state)
{
    RunDecisions(state, CMatchDriver::SEAT0_COMPUTER, false);
}
void BM_Seat0Suggestion(benchmark::State &state)
{
    RunDecisions(state, CMatchDriver::SEAT0_PROMPT, true);
}

void RunMatches(benchmark::State &state, CMatchDriver::Seat0Mode mode)
{
    CMatchDriver driver;
    driver.SetSeat0Mode(mode);
    std::uint64_t i = 0;
    std::uint64_t turns = 0;
    for (auto _ : state) {
        const SMatchResult r = driver.PlayMatch(MatchSeed(kSeed, i++));
        turns += r.nTurns;
        benchmark::DoNotOptimize(r.uHash);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["matches_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["turns_per_match"] = static_cast<double>(turns) / static_cast<double>(state.iterations());
}

void BM_MatchComputerSeats(benchmark::State &state)
{
    RunMatches(state, CMatchDriver::SEAT0_COMPUTER);
}
void BM_MatchWithPromptSeat0(benchmark::State &state)
{
    RunMatches(state, CMatchDriver::SEAT0_PROMPT);
}

// Positions a search would start rollouts from: matches of the seed stopped after `turns` turns.
std::vector<CMatch> MidMatchPositions(int turns)
{
    std::vector<CMatch> positions;
    CMatchDriver driver;
    driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
    for (std::uint64_t i = 0; positions.size() < 64; ++i) {
        CMatch &m = driver.Match();
        m.Reset();
        VecCard supply = CMatch::ShuffledSupply(MatchSeed(kSeed, i));
        m.Deal(supply);
        while (!m.Ended() && !(m.OnTurn() && m.Turns() == turns))
            driver.PlayTurn(m);
        if (m.OnTurn())
            positions.push_back(m);
    }
    return positions;
}

// One copy of a position after 12 turns (the seats with their tidied hands, the history, the log).
void BM_MatchCopy(benchmark::State &state)
{
    const std::vector<CMatch> positions = MidMatchPositions(12);
    std::size_t i = 0;
    for (auto _ : state) {
        CMatch copy(positions[i++ % positions.size()]);
        benchmark::DoNotOptimize(&copy);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A rollout as a search plays it: a copy of the position, played out by the computer seats.
void BM_RolloutFromCopy(benchmark::State &state)
{
    const std::vector<CMatch> positions = MidMatchPositions(12);
    CMatchDriver driver;
    driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
    std::size_t i = 0;
    for (auto _ : state) {
        CMatch copy(positions[i++ % positions.size()]);
        benchmark::DoNotOptimize(driver.PlayOn(copy).uHash);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

} // namespace

BENCHMARK(BM_MatchCopy)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RolloutFromCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decision)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seat0Suggestion)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchComputerSeats)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MatchWithPromptSeat0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    CTidiedCard scores;
    if (scores.InitCardScore(ZARN_SCORE_CSV) != CTidiedCard::SCORE_FROM_FILE)
        std::fprintf(stderr, "bench_ai: cannot read %s; using the built-in scores\n", ZARN_SCORE_CSV);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
