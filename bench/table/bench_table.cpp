// Table throughput: whole matches through the headless runner without drawing, the cost of one
// drawn table frame mid-match, and the frame step while nothing moves (the main menu, the table
// waiting for the human), which draws nothing.
#include "AppDelegate.h"
#include "GameData.h"
#include "HeadlessRunner.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Director.h"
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
    o.seedGiven = true;
    o.seed = 1;
    o.draw = false;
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
    zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlayPokerView *t = zarn_test::StartSeededTable(h, 7, 0);
    if (!t) {
        state.SkipWithError("no table");
        return;
    }
    zarn_headless::QuietStdout quiet;
    h.stepUntil([&] { return t->getOutHistory().size() >= 8; }, 6000);
    for (auto _ : state) {
        if (zarn_headless::PlayHumanTurn(h, t) == zarn_headless::HumanTurn::NotOurTurn) {
            if (t->getFrameState() == PlayPokerView::FRAME_MATCH_OVER)
                h.tapTag(PlayPokerView::kReadyBtnTag);
            else
                h.step();
        }
    }
    PlayPokerView::clearShuffleSeed();
}

// Frames run and drawn per step over the timed loop (drawn 0 when an idle step draws nothing).
void CountFrames(benchmark::State &state, const zge::Harness &h, unsigned framesBefore, unsigned drawnBefore)
{
    const double steps = static_cast<double>(state.iterations());
    if (steps <= 0)
        return;
    state.counters["frames_per_step"] = (h.frameCount() - framesBefore) / steps;
    state.counters["drawn_per_step"] = (zge::Director::getInstance()->getDrawnFrames() - drawnBefore) / steps;
}

// One frame step of the main menu at rest (faded in, nothing moving), drawn offscreen.
void BM_IdleStepMainMenu(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    {
        CGameData settings; // a saved language: the menu, not the first start's choice
        settings.LoadGameSetting();
        settings.SaveGameSetting();
    }
    zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    AppDelegate app;
    if (!h.ok() || !h.launch(app)) {
        state.SkipWithError("no menu");
        return;
    }
    h.step(120);
    const unsigned frames = h.frameCount(), drawn = zge::Director::getInstance()->getDrawnFrames();
    for (auto _ : state)
        h.step();
    CountFrames(state, h, frames, drawn);
}

// One frame step of the free-mode table waiting for the human's play, drawn offscreen.
void BM_IdleStepTableWaiting(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlayPokerView *t = zarn_test::StartSeededTable(h, 7, 0);
    if (!t) {
        state.SkipWithError("no table");
        return;
    }
    zarn_headless::QuietStdout quiet;
    if (!h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN; }, 6000)) {
        state.SkipWithError("the human's turn did not come");
        return;
    }
    h.step(120); // the bubbles and fades of the turn's start end
    const unsigned frames = h.frameCount(), drawn = zge::Director::getInstance()->getDrawnFrames();
    for (auto _ : state)
        h.step();
    CountFrames(state, h, frames, drawn);
    PlayPokerView::clearShuffleSeed();
}

BENCHMARK(BM_IdleStepMainMenu)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleStepTableWaiting)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableMatchesNoDraw)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TableFrameDrawn)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
