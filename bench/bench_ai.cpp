// Benchmarks of the computer seats: the time of one decision, over decisions taken from seeded
// matches, and whole engine-free matches per second on one core.
//
//   build/<dir>/bench_ai                     (configure with -DCMAKE_BUILD_TYPE=Release)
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
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A fresh ZARN_DATA_DIR, so that the shared game data (the flush comparison) has its defaults.
class ScratchDataDir
{
public:
    ScratchDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zarn_bench_XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
            setenv("ZARN_DATA_DIR", (m_path + "/").c_str(), 1);
        }
    }
    ~ScratchDataDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }

private:
    std::string m_path;
};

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

std::vector<SDecision> SampleDecisions(CMatchDriver::Seat0Mode mode)
{
    std::vector<SDecision> out;
    CMatchDriver driver;
    driver.SetSeat0Mode(mode);
    VecCard hands[4];
    VecCard history;
    int last = -1;
    driver.SetObserver([&](const SPlayRecord &r, const CMatchDriver &d) {
        SDecision dec;
        for (int p = 0; p < 4; ++p)
            dec.hands[p] = hands[p];
        dec.hands[r.nSeat] = r.vHandBefore;
        dec.desk = r.vDesk;
        dec.history = history;
        dec.seat = r.nSeat;
        dec.last = r.bLead ? -1 : last;
        dec.prompt = mode == CMatchDriver::SEAT0_PROMPT && r.nSeat == 0;
        dec.played = r.vCards;
        if (!(dec.prompt && r.bLead)) // seat 0's own leads are not a strategy decision
            out.push_back(dec);
        CMatchDriver &m = const_cast<CMatchDriver &>(d);
        for (int p = 0; p < 4; ++p)
            hands[p] = m.Seat(p).GetHandCard();
        history = m.History();
        if (!r.vCards.empty())
            last = r.nSeat;
    });
    for (int i = 0; i < kSampleMatches; ++i) {
        // The hands as dealt, before the first turn.
        CMatchRandom random(MatchSeed(kSeed, i));
        VecCard supply = ShuffleDeck(random);
        CNpc s[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
        CPlayer *seats[4] = {&s[0], &s[1], &s[2], &s[3]};
        DealSupply(supply, seats);
        for (int p = 0; p < 4; ++p)
            hands[p] = s[p].GetHandCard();
        history.clear();
        last = -1;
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

} // namespace

BENCHMARK(BM_Decision)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seat0Suggestion)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchComputerSeats)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MatchWithPromptSeat0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    ScratchDataDir dataDir;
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
