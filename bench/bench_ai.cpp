// Benchmarks of the computer seats: the time of one decision, over decisions taken from seeded
// matches, whole engine-free matches per second on one core, and the copies a search starts from.
//
//   build/<dir>/bench_ai                     (configure with -DCMAKE_BUILD_TYPE=Release)
//
// BM_Decision replays every decision of 25,000 seeded matches (over a million) three times and
// reports the mean decision (mean_us: the whole replay timed without a clock per decision), and
// the 50th, 99th, 99.9th and 99.99th percentiles and the maximum of each decision's fastest run
// (min_*; the fastest run leaves out interrupts and page faults of the machine) and of all runs
// (all_*). BM_AllocationsPerMatch counts the heap allocations of whole matches. BM_MatchCopy
// times one copy of a mid-match position, BM_RolloutFromCopy a copy played out.
#include "MatchDriver.h"
#include "MatchRules.h"
#include "Npc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

// Every operator new of the program is counted (GCC takes malloc-backed replacements for a
// mismatch, wrongly).
std::atomic<std::uint64_t> g_allocations{0};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

const std::uint64_t kSeed = 2024;
const int kSampleMatches = 25000;

// A card set as a mask, bit value * 4 + suit: ascending bits are card order.
std::uint64_t Mask(const VecCard &cards)
{
    std::uint64_t m = 0;
    for (const SCard &c : cards)
        m |= std::uint64_t(1) << (c._value * CARD_TYPE_COUNT + c._type);
    return m;
}

VecCard Unmask(std::uint64_t m)
{
    VecCard cards;
    for (; m; m &= m - 1) {
        const int bit = __builtin_ctzll(m);
        cards.push_back(SCard(bit % CARD_TYPE_COUNT, bit / CARD_TYPE_COUNT));
    }
    return cards;
}

// Everything a seat's decision reads, as it stood before the decision. Hands and the history are
// kept sorted by the match, so their masks give them back; the desk keeps its arrangement.
struct SDecision
{
    std::uint64_t hands[4];
    std::uint64_t history;
    std::uint64_t played; // what the seat played in the match
    SCard desk[5];
    signed char deskSize;
    signed char seat;
    signed char last;    // the seat whose play lies on the desk
    bool prompt = false; // seat 0's suggestion instead of a computer seat's play
};

// Calls a function at every turn of the match it watches.
class CTurnCallback : public CMatchObserver
{
public:
    typedef std::function<void(const SPlayRecord &, const CMatch &)> Function;
    CTurnCallback(CMatch &match, Function function) : m_function(std::move(function)) { match.AddObserver(this); }
    void OnTurn(const SPlayRecord &r, const CMatch &m) override { m_function(r, m); }

private:
    Function m_function;
};

std::vector<SDecision> SampleDecisions(CMatchDriver::Seat0Mode mode)
{
    std::vector<SDecision> out;
    out.reserve(static_cast<std::size_t>(kSampleMatches) * 48);
    CMatchDriver driver;
    driver.SetSeat0Mode(mode);
    std::uint64_t hands[4];
    std::uint64_t history = 0;
    int last = -1;
    CTurnCallback sampler(driver.Match(), [&](const SPlayRecord &r, const CMatch &m) {
        SDecision dec;
        for (int p = 0; p < 4; ++p)
            dec.hands[p] = hands[p];
        dec.hands[r.nSeat] = Mask(r.vHandBefore);
        dec.deskSize = static_cast<signed char>(std::min<std::size_t>(r.vDesk.size(), 5));
        std::copy(r.vDesk.begin(), r.vDesk.begin() + dec.deskSize, dec.desk);
        dec.history = history;
        dec.seat = static_cast<signed char>(r.nSeat);
        dec.last = static_cast<signed char>(r.bLead ? -1 : last);
        dec.prompt = mode == CMatchDriver::SEAT0_PROMPT && r.nSeat == 0;
        dec.played = Mask(r.vCards);
        if (!(dec.prompt && r.bLead)) // seat 0's own leads are not a strategy decision
            out.push_back(dec);
        for (int p = 0; p < 4; ++p)
            hands[p] = Mask(m.Seat(p).m_vHandCard);
        history = Mask(m.History());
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
            hands[p] = Mask(s[p].GetHandCard());
        history = 0;
        last = -1;
        driver.PlayMatch(MatchSeed(kSeed, i));
    }
    return out;
}

struct STable
{
    CNpc seat[4] = {CNpc(0), CNpc(1), CNpc(2), CNpc(3)};
    CPlayer *ptr[4];
    VecCard desk;
    VecCard history;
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
            seat[p].m_vHandCard = Unmask(d.hands[p]);
        desk.assign(d.desk, d.desk + d.deskSize);
        history = Unmask(d.history);
    }
};

// The decision exactly as the match driver asks for it.
VecCard Decide(STable &t, const SDecision &d)
{
    CNpc &npc = t.seat[d.seat];
    if (d.prompt) {
        if (!npc.AI_Suggest_Can_Follow(t.desk))
            return VecCard();
        return npc.AI_Suggest_Player0_Follow(t.desk);
    }
    const STurnArgs args = ComputeTurnArgs(t.ptr, &npc);
    if (t.desk.empty())
        return npc.AI_ActiveRight_OutCard(args.nFewest, t.history);
    return npc.AI_Follow_OutCard(t.desk, args.nFewest, args.nExcess, d.last >= 0 ? t.ptr[d.last] : nullptr);
}

// True when replaying every sampled decision gives the play made in its match.
bool ReplaysFaithfully(const std::vector<SDecision> &decisions)
{
    STable table;
    for (const SDecision &d : decisions) {
        table.Load(d);
        if (Mask(Decide(table, d)) != d.played)
            return false;
    }
    return true;
}

void Percentiles(benchmark::State &state, const char *prefix, const std::vector<double> &v)
{
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const struct
    {
        const char *name;
        double q;
    } points[] = {{"p50", 0.5}, {"p99", 0.99}, {"p999", 0.999}, {"p9999", 0.9999}, {"max", 1.0}};
    for (const auto &p : points) {
        const std::size_t k =
            std::min(sorted.size() - 1, static_cast<std::size_t>(p.q * static_cast<double>(sorted.size() - 1) + 0.5));
        state.counters[std::string(prefix) + p.name + "_us"] = sorted.empty() ? 0.0 : sorted[k];
    }
}

void RunDecisions(benchmark::State &state, const char *name, CMatchDriver::Seat0Mode mode, bool promptOnly)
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
    all.reserve(decisions.size() * 3);
    STable table;
    double untimed = 0.0; // seconds of the replays without a clock per decision, loading included
    double loading = 0.0; // seconds of the loads alone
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
        const auto u0 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < decisions.size(); ++i) {
            table.Load(decisions[i]);
            const VecCard played = Decide(table, decisions[i]);
            benchmark::DoNotOptimize(played.data());
        }
        const auto u1 = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < decisions.size(); ++i) {
            table.Load(decisions[i]);
            benchmark::DoNotOptimize(table.seat[0].m_vHandCard.data());
        }
        const auto u2 = std::chrono::steady_clock::now();
        untimed += std::chrono::duration<double>(u1 - u0).count();
        loading += std::chrono::duration<double>(u2 - u1).count();
    }
    const double n = static_cast<double>(state.iterations() * decisions.size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * decisions.size()));
    state.counters["decisions"] = static_cast<double>(decisions.size());
    state.counters["mean_us"] = (untimed - loading) / n * 1e6;
    Percentiles(state, "min_", fastest);
    Percentiles(state, "all_", all);
    std::printf("%s: %zu decisions x %lld runs: mean %.3f us; fastest run p50 %.3f p99 %.3f p99.9 %.3f p99.99 %.3f "
                "max %.3f us; all runs p50 %.3f p99 %.3f p99.9 %.3f p99.99 %.3f max %.3f us\n",
                name, decisions.size(), static_cast<long long>(state.iterations()),
                static_cast<double>(state.counters["mean_us"]), static_cast<double>(state.counters["min_p50_us"]),
                static_cast<double>(state.counters["min_p99_us"]), static_cast<double>(state.counters["min_p999_us"]),
                static_cast<double>(state.counters["min_p9999_us"]), static_cast<double>(state.counters["min_max_us"]),
                static_cast<double>(state.counters["all_p50_us"]), static_cast<double>(state.counters["all_p99_us"]),
                static_cast<double>(state.counters["all_p999_us"]), static_cast<double>(state.counters["all_p9999_us"]),
                static_cast<double>(state.counters["all_max_us"]));
}

void BM_Decision(benchmark::State &state)
{
    RunDecisions(state, "BM_Decision", CMatchDriver::SEAT0_COMPUTER, false);
}
void BM_Seat0Suggestion(benchmark::State &state)
{
    RunDecisions(state, "BM_Seat0Suggestion", CMatchDriver::SEAT0_PROMPT, true);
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

// Heap allocations of 2,000 whole matches per seat-0 mode, after the driver is made (its seats
// keep room for their groups once).
void BM_AllocationsPerMatch(benchmark::State &state)
{
    const int kMatches = 2000;
    for (auto _ : state) {
        for (CMatchDriver::Seat0Mode mode : {CMatchDriver::SEAT0_COMPUTER, CMatchDriver::SEAT0_PROMPT}) {
            CMatchDriver driver;
            driver.SetSeat0Mode(mode);
            const std::uint64_t before = g_allocations.load();
            for (int i = 0; i < kMatches; ++i)
                benchmark::DoNotOptimize(driver.PlayMatch(MatchSeed(kSeed, static_cast<std::uint64_t>(i))).uHash);
            const double perMatch = static_cast<double>(g_allocations.load() - before) / kMatches;
            state.counters[mode == CMatchDriver::SEAT0_COMPUTER ? "allocs_per_match" : "allocs_per_match_prompt"] =
                perMatch;
            std::printf("BM_AllocationsPerMatch: seat 0 %s: %.3f heap allocations per match over %d matches\n",
                        mode == CMatchDriver::SEAT0_COMPUTER ? "computer" : "prompt", perMatch, kMatches);
        }
    }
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
    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) {
        CMatch copy(positions[i++ % positions.size()]);
        benchmark::DoNotOptimize(&copy);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["allocs_per_copy"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

// A rollout as a search plays it: a copy of the position, played out by the computer seats.
void BM_RolloutFromCopy(benchmark::State &state)
{
    const std::vector<CMatch> positions = MidMatchPositions(12);
    CMatchDriver driver;
    driver.SetSeat0Mode(CMatchDriver::SEAT0_COMPUTER);
    std::size_t i = 0;
    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) {
        CMatch copy(positions[i++ % positions.size()]);
        benchmark::DoNotOptimize(driver.PlayOn(copy).uHash);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
    state.counters["allocs_per_rollout"] =
        static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_MatchCopy)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RolloutFromCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Decision)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Seat0Suggestion)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllocationsPerMatch)->Iterations(1)->Unit(benchmark::kMillisecond);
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
