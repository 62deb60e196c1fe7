// TidyHandCard over seeded random 13-card hands and over hands built to be hard.
//   build/<dir>/bench_tidy [--benchmark_filter=...]
// BM_TidyRandomDistribution reports per-hand figures (each hand's best time over the
// iterations): median_us, p99_us and max_us, plus raw_max_us, the slowest single call.
#include "TidiedCard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>

namespace {
// Times CTidiedCard::TidyHandCard on two kinds of input: 1000 reproducible random hands, and the
// fixed hands in kHard. The random set is built once and shared by an average-time benchmark and a
// per-hand distribution benchmark, while each hard hand is parsed from text and timed under its
// own label. Every benchmark calls EnsureScores and prepares its hands before its loop, so loading
// and dealing stay out of the timings. Hands are sorted with SCardSort before they reach
// TidyHandCard.
VecCard RandomHand(unsigned seed)
{
    VecCard deck;
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        for (int t = 0; t < CARD_TYPE_COUNT; ++t)
            deck.push_back(SCard(t, v));
    }
    // The generator's sequence is fixed by the standard but std::shuffle's use of it is not, so a
    // seed may deal different hands under another standard library.
    std::mt19937 rng(seed);
    std::shuffle(deck.begin(), deck.end(), rng);
    VecCard hand(deck.begin(), deck.begin() + 13);
    std::sort(hand.begin(), hand.end(), SCardSort());
    return hand;
}

const std::vector<VecCard> &RandomHands()
{
    static const std::vector<VecCard> hands = [] {
        std::vector<VecCard> h;
        for (unsigned seed = 0; seed < 1000; ++seed)
            h.push_back(RandomHand(seed));
        return h;
    }();
    return hands;
}

// Each token is a value character then a suit character, and their positions in the two strings
// become the card's numbers: "TS" gives v = 7, t = 3. Tokens must use only these characters, as
// nothing here checks for a failed find.
VecCard Parse(const char *text)
{
    static const char values[] = "3456789TJQKA2";
    static const char suits[] = "DCHS";
    VecCard cards;
    std::istringstream in(text);
    std::string tok;
    while (in >> tok) {
        const int v = static_cast<int>(std::string(values).find(tok[0]));
        const int t = static_cast<int>(std::string(suits).find(tok[1]));
        cards.push_back(SCard(t, v));
    }
    std::sort(cards.begin(), cards.end(), SCardSort());
    return cards;
}

struct HardHand
{
    const char *name;
    const char *cards;
};
const HardHand kHard[] = {
    {"every_straight_row", "3D 4C 5H 6S 7D 8C 9H TS JD QC KH AS 2D"},
    {"doubled_run", "3D 3C 4H 4S 5D 5C 6H 6S 7D 7C 8H 8S 9D"},
    {"two_straight_flush_suits", "4D 5D 6D 7D 8D 9D TD 4C 5C 6C 7C 8C 9C"},
    {"two_flushes_and_straights", "3H 5H 7H 9H JH 4S 6S 8S TS QS 6D 7C 8D"},
    {"three_fours", "9D 9C 9H 9S 5D 5C 5H 5S KD KC KH KS 3D"},
    {"fours_and_gourds", "9D 9C 9H 9S 5D 5C 5H 5S KD KC KH 3D 3C"},
    {"threes_and_pairs", "3D 3C 3H 5D 5C 5H 7D 7C 7H 9D 9C JD JC"},
    // The slowest hands a hill-climbing search over swaps of one card found.
    {"four_threes_and_a_pair", "3C 3H 3S TD TC TH QC QH QS AD AH 2C 2H"},
    {"threes_pairs_and_straights", "3C 3H 3S 4D 4C 4S 5H 5S TD TC TS QC QS"},
    {"threes_under_a_straight", "3D 3C 3H 4D 4C 4H 5D 5C 5H 6D 6C 7H 7S"},
};

void EnsureScores()
{
    // The static initializer runs once per process, however many benchmarks call this. A failed
    // load only warns, and the run continues.
    static const bool loaded = [] {
        if (CTidiedCard().InitCardScore(ZARN_SCORE_CSV) != CTidiedCard::SCORE_FROM_FILE)
            std::fprintf(stderr, "warning: %s not loaded, using built-in scores\n", ZARN_SCORE_CSV);
        return true;
    }();
    (void)loaded;
}
} // namespace

static void BM_TidyRandom(benchmark::State &state)
{
    EnsureScores();
    const std::vector<VecCard> &hands = RandomHands();
    CTidiedCard tidy;
    std::size_t i = 0;
    for (auto _ : state) {
        tidy.TidyHandCard(hands[i]);
        benchmark::DoNotOptimize(tidy.m_vGroups.data());
        // Wraps from 999 to 0, so a long run cycles evenly through the hands.
        i = (i + 1) % hands.size();
    }
}
BENCHMARK(BM_TidyRandom);

static void BM_TidyRandomDistribution(benchmark::State &state)
{
    EnsureScores();
    const std::vector<VecCard> &hands = RandomHands();
    // Starts above any real time, so the first pass always replaces it.
    std::vector<double> best(hands.size(), 1e30);
    double rawMax = 0.0;
    CTidiedCard tidy;
    for (auto _ : state) {
        for (std::size_t i = 0; i < hands.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            tidy.TidyHandCard(hands[i]);
            benchmark::DoNotOptimize(tidy.m_vGroups.data());
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            best[i] = std::min(best[i], us);
            rawMax = std::max(rawMax, us);
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["median_us"] = sorted[sorted.size() / 2];
    // With 1000 hands this is index 990, leaving nine slower hands above it.
    state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
    state.counters["max_us"] = sorted.back();
    state.counters["raw_max_us"] = rawMax;
    // Counts hands, not passes: 20 iterations over 1000 hands give 20000 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * hands.size()));
}
BENCHMARK(BM_TidyRandomDistribution)->Iterations(20)->Unit(benchmark::kMillisecond);

static void BM_TidyHard(benchmark::State &state)
{
    EnsureScores();
    const HardHand &h = kHard[state.range(0)];
    const VecCard hand = Parse(h.cards);
    state.SetLabel(h.name);
    CTidiedCard tidy;
    for (auto _ : state) {
        tidy.TidyHandCard(hand);
        benchmark::DoNotOptimize(tidy.m_vGroups.data());
    }
}
// DenseRange includes both ends, hence the - 1: ten hands give arguments 0 to 9.
BENCHMARK(BM_TidyHard)->DenseRange(0, static_cast<int>(sizeof(kHard) / sizeof(kHard[0])) - 1);

BENCHMARK_MAIN();
