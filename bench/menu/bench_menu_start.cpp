// Start-up to the first drawn main-menu frame, headless: the packaged files are checked (as
// every host does first), the offscreen engine starts, the application launches (view, frame
// rate, menu scene with its textures) and draws one frame.
#include "AppDelegate.h"
#include "AssetCheck.h"
#include "GameData.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void StartToFirstFrame(benchmark::State &state, bool firstStart)
{
    zarn_test::TempDataDir data;
    if (!firstStart) {
        CGameData d;
        d.setLanguage(0);
    }
    for (auto _ : state) {
        if (!zarn::CheckPackagedAssets().error.empty()) {
            state.SkipWithError("the packaged files do not pass the start-up check");
            break;
        }
        auto h = std::make_unique<zge::Harness>(int(state.range(0)), int(state.range(1)));
        auto app = std::make_unique<AppDelegate>();
        if (!h->ok() || !h->launch(*app)) {
            state.SkipWithError("the application did not start");
            break;
        }
        h->step(1);
        benchmark::DoNotOptimize(zge::Director::getInstance()->getTotalFrames());
        // The shut-down (closing audio, freeing textures) is not part of the start.
        state.PauseTiming();
        h.reset();
        app.reset();
        state.ResumeTiming();
    }
}

// The start-up check alone, at either depth (the hosts use the full one).
void BM_AssetCheck(benchmark::State &state)
{
    const zge::PngCheck depth = state.range(0) ? zge::PngCheck::Full : zge::PngCheck::Structure;
    for (auto _ : state) {
        zarn::AssetCheckResult r = zarn::CheckPackagedAssets(depth);
        benchmark::DoNotOptimize(r);
        state.PauseTiming();
        zge::Director::getInstance()->purge(); // the sound device the check opened
        state.ResumeTiming();
    }
}

void BM_MenuStart_MainView(benchmark::State &state)
{
    StartToFirstFrame(state, false);
}
void BM_MenuStart_LanguageChoice(benchmark::State &state)
{
    StartToFirstFrame(state, true);
}

BENCHMARK(BM_MenuStart_MainView)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_AssetCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_MenuStart_LanguageChoice)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
