// Start-up to the first drawn main-menu frame, headless: the offscreen engine starts, the
// application launches (view, frame rate, menu scene with its textures) and draws one frame.
#include "AppDelegate.h"
#include "GameData.h"
#include "TempDataDir.h"

#include "zge/Director.h"
#include "zge/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void StartToFirstFrame(benchmark::State &state, bool firstStart)
{
    zarn_test::TempDataDir data;
    if (!firstStart)
    {
        CGameData d;
        d.setLanguage(0);
    }
    for (auto _ : state)
    {
        zge::Harness h(int(state.range(0)), int(state.range(1)));
        AppDelegate app;
        if (!h.ok() || !h.launch(app))
        {
            state.SkipWithError("the application did not start");
            break;
        }
        h.step(1);
        benchmark::DoNotOptimize(zge::Director::getInstance()->getTotalFrames());
    }
}

void BM_MenuStart_MainView(benchmark::State &state) { StartToFirstFrame(state, false); }
void BM_MenuStart_LanguageChoice(benchmark::State &state) { StartToFirstFrame(state, true); }

BENCHMARK(BM_MenuStart_MainView)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_MenuStart_LanguageChoice)->Args({1280, 720})->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
