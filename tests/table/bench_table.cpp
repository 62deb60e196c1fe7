// Table throughput: whole matches through the headless runner without drawing, and the cost
// of one drawn table frame mid-match.
#include "HeadlessRunner.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Matches per second of play (start-up excluded), seed and speed fixed.
void BM_TableMatchesNoDraw(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    zarn_headless::Options o;
    o.matches = static_cast<int>(state.range(0));
    o.mode = static_cast<int>(state.range(1));
    // The seed is fixed so that each iteration, and each later run of the benchmark, plays the
    // same matches and the figures can be compared.
    o.seedGiven = true;
    o.seed = 1;
    o.draw = false;
    // Sums over the iterations of the runner's own counts: three iterations of 500 matches give
    // 1500 divided by their total seconds.
    double matches = 0, seconds = 0;
    for (auto _ : state) {
        zarn_headless::Summary s;
        std::string failure;
        bool ok = false;
        {
            zarn_headless::QuietStdout quiet;
            ok = zarn_headless::RunMatches(o, s, &failure);
        }
        if (!ok) {
            // SkipWithError does not leave the loop by itself, so the break is needed to stop
            // after a failed run.
            state.SkipWithError(failure.c_str());
            break;
        }
        matches += s.matches;
        seconds += s.seconds;
    }
    state.counters["matches_per_s"] = seconds > 0 ? matches / seconds : 0;
}

// One frame of a match in play, drawn offscreen.
void BM_TableFrameDrawn(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    PlayPokerView::setShuffleSeed(7);
    zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlayPokerView *t = h.ok() ? zarn_test::StartTable(h, 0) : nullptr;
    if (!t) {
        state.SkipWithError("no table");
        return;
    }
    zarn_headless::QuietStdout quiet;
    h.stepUntil([&] { return t->getOutHistory().size() >= 8; }, 6000);
    for (auto _ : state) {
        // One iteration is a human turn, a tap on the ready button once the match is over, or else
        // a single frame; tapping ready keeps play going however many iterations the library asks
        // for.
        if (zarn_headless::PlayHumanTurn(h, t) == zarn_headless::HumanTurn::NotOurTurn) {
            if (t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER)
                h.tapTag(PlayPokerView::kReadyBtnTag);
            else
                h.step();
        }
    }
    PlayPokerView::clearShuffleSeed();
}

// The arguments are matches per iteration and table mode.
BENCHMARK(BM_TableMatchesNoDraw)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
// The arguments are the window's width and height.
BENCHMARK(BM_TableFrameDrawn)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
