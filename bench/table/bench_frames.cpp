// What a player feels of the table's frames: the heap a screen holds (decoded images
// mostly), the worst frame step of whole matches, the busiest drawn frame (the table fading
// in, the whole screen translucent) and the steps that follow the click on a mode. For finding and checking the worst
// steps: BENCH_WORST_FRAMES=N, BENCH_CALLGRIND_STEP=M:F and BENCH_FRAME_HASH=1 (see FrameClock).
#include "AppDelegate.h"
#include "GameData.h"
#include "HeadlessRunner.h"
#include "HumanDriver.h"
#include "PlayPokerView.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Scheduler.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_HAVE_CALLGRIND 1
#endif

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// CPU time of this thread in ms: unlike the wall clock it does not count the time the thread
// waits for a core on a busy machine.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Times every frame step seen by a per-frame callback on `table` (the interval from one
// frame's callback to the next: input, actions, updates, drawing and the pool drain), and
// samples the heap once per frame. Each step is labelled with its match, its frame within the
// match and the table's frame state, so that the worst ones can be named.
class FrameClock
{
public:
    struct Step
    {
        double wallMs, cpuMs;
        int match, frame, state;
        bool drawn;
    };

    explicit FrameClock(PlayPokerView *table) : m_table(table)
    {
        zge::Director::getInstance()->getScheduler()->schedule(
            [this](float) {
                const auto now = std::chrono::steady_clock::now();
                const double cpu = threadCpuMs();
                const unsigned drawn = zge::Director::getInstance()->getDrawnFrames();
                if (m_started)
                    m_steps.push_back({std::chrono::duration<double, std::milli>(now - m_last).count(), cpu - m_lastCpu,
                                       m_match, m_frame, m_state, drawn != m_drawn});
                countInstructions();
                if (drawn != m_drawn)
                    printFrameHash(drawn);
                m_started = true;
                m_last = now;
                m_lastCpu = cpu;
                m_drawn = drawn;
                m_state = m_table->getFrameState();
                ++m_frame;
                m_peakHeap = std::max(m_peakHeap, heapMb());
            },
            table, 0, "bench:frame-clock");
    }
    ~FrameClock() { zge::Director::getInstance()->getScheduler()->unschedule("bench:frame-clock", m_table); }
    // Drops the interval that spans a pause of the caller (between matches it does no work).
    void restart() { m_started = false; }
    // Counts the following steps as the next match's, from its frame 0.
    void nextMatch()
    {
        ++m_match;
        m_frame = 0;
    }
    std::vector<double> steps() const
    {
        std::vector<double> v;
        for (const Step &s : m_steps)
            v.push_back(s.wallMs);
        return v;
    }
    std::vector<double> cpuSteps() const
    {
        std::vector<double> v;
        for (const Step &s : m_steps)
            v.push_back(s.cpuMs);
        return v;
    }
    const std::vector<Step> &labelledSteps() const { return m_steps; }
    double peakHeap() const { return m_peakHeap; }

private:
    // With BENCH_CALLGRIND_STEP=M:F, under valgrind --tool=callgrind --instr-atstart=no, counts
    // the instructions of match M's step F alone.
    void countInstructions() const
    {
#if defined(BENCH_HAVE_CALLGRIND)
        static const char *env = std::getenv("BENCH_CALLGRIND_STEP");
        static const int match = env ? std::atoi(env) : -1;
        static const int frame = env && std::strchr(env, ':') ? std::atoi(std::strchr(env, ':') + 1) : -1;
        if (m_match == match && m_frame + 1 == frame)
            CALLGRIND_START_INSTRUMENTATION;
        if (m_match == match && m_frame == frame)
            CALLGRIND_STOP_INSTRUMENTATION;
#endif
    }

    // With BENCH_FRAME_HASH=1, prints a hash of each drawn frame's pixels to stderr (timings then
    // mean nothing): two builds that draw the same frames print the same lines.
    static void printFrameHash(unsigned drawnFrame)
    {
        static const bool on = std::getenv("BENCH_FRAME_HASH") != nullptr;
        zge::Backend *backend = zge::Director::getInstance()->getBackend();
        const SDL_Surface *f = on && backend ? backend->getDirectTarget() : nullptr;
        if (!f)
            return;
        uint64_t hash = 1469598103934665603ull; // FNV-1a
        for (int y = 0; y < f->h; ++y) {
            const uint8_t *row = static_cast<const uint8_t *>(f->pixels) + size_t(y) * size_t(f->pitch);
            for (size_t x = 0; x < size_t(f->w) * 4; ++x)
                hash = (hash ^ row[x]) * 1099511628211ull;
        }
        std::fprintf(stderr, "frame %u hash %016llx\n", drawnFrame, static_cast<unsigned long long>(hash));
    }

    PlayPokerView *m_table;
    bool m_started = false;
    std::chrono::steady_clock::time_point m_last;
    double m_lastCpu = 0;
    unsigned m_drawn = 0;
    int m_match = 0, m_frame = 0, m_state = 0;
    std::vector<Step> m_steps;
    double m_peakHeap = 0;
};

// With BENCH_WORST_FRAMES=N in the environment, prints the N slowest steps (by thread CPU) to
// stderr: match, frame of the match, the table's state when the step began, drawn or not.
void printWorstSteps(const std::vector<FrameClock::Step> &steps, const char *label)
{
    const char *env = std::getenv("BENCH_WORST_FRAMES");
    const int n = env ? std::atoi(env) : 0;
    if (n <= 0)
        return;
    std::vector<FrameClock::Step> s = steps;
    std::sort(s.begin(), s.end(),
              [](const FrameClock::Step &a, const FrameClock::Step &b) { return a.cpuMs > b.cpuMs; });
    s.resize(std::min(s.size(), size_t(n)));
    for (const FrameClock::Step &x : s)
        std::fprintf(stderr, "%s worst: match %d frame %d state %d %s cpu %.2f ms wall %.2f ms\n", label, x.match,
                     x.frame, x.state, x.drawn ? "drawn" : "not drawn", x.cpuMs, x.wallMs);
}

// Heap in use with the main menu shown, then with the table shown (after the fade-in and the
// deal), and the peak heap sampled per frame over three matches.
void BM_ScreenHeap(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    for (auto _ : state) {
        PlayPokerView::setShuffleSeed(7);
        zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        zge::Scene *menu = h.ok() ? UIMainMenu::createScene() : nullptr;
        if (!menu) {
            state.SkipWithError("no menu");
            return;
        }
        h.runScene(menu);
        h.step(120);
        const double menuHeap = heapMb();
        h.runScene(PlayPokerView::createScene(0)); // replaces the menu at the end of the next frame
        h.step();
        PlayPokerView *t = h.findFirstOf<PlayPokerView>();
        if (!t) {
            state.SkipWithError("no table");
            return;
        }
        zarn_headless::QuietStdout quiet;
        FrameClock clock(t);
        h.step(120);
        const double tableHeap = heapMb();
        for (int m = 0; m < 3; ++m) {
            if (m > 0)
                h.tapTag(PlayPokerView::kReadyBtnTag);
            if (!zarn_test::PlayToSettlement(h, t, 20000)) {
                state.SkipWithError("match did not settle");
                return;
            }
        }
        state.counters["menu_heap_MB"] = menuHeap;
        state.counters["table_heap_MB"] = tableHeap;
        state.counters["peak_heap_MB"] = std::max({menuHeap, tableHeap, clock.peakHeap()});
        PlayPokerView::clearShuffleSeed();
    }
}

// Every frame step of three matches on one table, from the first frame after the table was
// made to the third settlement: the worst, the 99th percentile and the median, by the wall
// clock and by the thread's CPU time.
void BM_MatchFrameSteps(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    std::vector<double> all, cpu;
    for (auto _ : state) {
        zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        PlayPokerView *t = zarn_test::StartSeededTable(h, 7, 0);
        if (!t) {
            state.SkipWithError("no table");
            return;
        }
        zarn_headless::QuietStdout quiet;
        FrameClock clock(t);
        for (int m = 0; m < 3; ++m) {
            if (m > 0) {
                clock.nextMatch();
                h.tapTag(PlayPokerView::kReadyBtnTag);
            }
            if (!zarn_test::PlayToSettlement(h, t, 20000)) {
                state.SkipWithError("match did not settle");
                return;
            }
            h.step(180); // the settlement's panels and numbers
        }
        printWorstSteps(clock.labelledSteps(),
                        (std::to_string(state.range(0)) + "x" + std::to_string(state.range(1))).c_str());
        const std::vector<double> s = clock.steps();
        all.insert(all.end(), s.begin(), s.end());
        const std::vector<double> c = clock.cpuSteps();
        cpu.insert(cpu.end(), c.begin(), c.end());
        PlayPokerView::clearShuffleSeed();
    }
    std::sort(all.begin(), all.end());
    if (all.empty())
        return;
    auto at = [&](double q) { return all[std::min(all.size() - 1, static_cast<size_t>(q * double(all.size())))]; };
    state.counters["steps"] = double(all.size());
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = all.back();
    std::sort(cpu.begin(), cpu.end());
    state.counters["cpu_p99_ms"] = cpu[std::min(cpu.size() - 1, static_cast<size_t>(0.99 * double(cpu.size())))];
    state.counters["cpu_max_ms"] = cpu.back();
}

// The table fading in (frame 18 of 36: the whole table at half opacity), drawn again and again.
void BM_FadeInFrame(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    PlayPokerView *t = zarn_test::StartSeededTable(h, 7, 0);
    if (!t) {
        state.SkipWithError("no table");
        return;
    }
    h.step(18);
    zge::Director *d = zge::Director::getInstance();
    d->drawScene(); // scaled copies made before timing
    for (auto _ : state)
        d->drawScene();
    state.counters["opacity"] = t->getDisplayedOpacity();
    PlayPokerView::clearShuffleSeed();
}

// The click on free mode as a player makes it, on a main menu shown for three seconds (or for
// two thirds of one, as soon as it has faded in): every frame step from the click until the
// human's first turn (the menu fading out, the table built and replacing it, its fade-in and
// the deal), by the thread's CPU time and the wall clock, and the peak heap from the start.
// The goal: no step over 16 ms. With BENCH_WORST_FRAMES=N the N slowest are named.
void BM_ModeClickSteps(benchmark::State &state)
{
    zarn_test::TempDataDir data;
    {
        CGameData settings; // past the first start's language choice
        settings.setLanguage(0);
    }
    double worstCpu = 0, worstWall = 0, clickToTurn = 0, heapAtTurn = 0, peakHeap = 0;
    for (auto _ : state) {
        PlayPokerView::setShuffleSeed(7);
        AppDelegate app;
        zge::Harness h(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
        if (!h.ok() || !h.launch(app)) {
            state.SkipWithError("no menu");
            return;
        }
        for (int f = 0; f < state.range(2); ++f) {
            h.step();
            peakHeap = std::max(peakHeap, heapMb());
        }
        if (!zarn_headless::TapButtonByImage(h, "freemode_btn_up")) {
            state.SkipWithError("no free-mode button");
            return;
        }
        zarn_headless::QuietStdout quiet;
        struct Step
        {
            int index;
            double cpu, wall;
            bool table;
        };
        std::vector<Step> steps;
        PlayPokerView *t = nullptr;
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < 1200; ++f) {
            const auto wall0 = std::chrono::steady_clock::now();
            const double cpu0 = threadCpuMs();
            h.step();
            peakHeap = std::max(peakHeap, heapMb());
            steps.push_back(
                {f, threadCpuMs() - cpu0,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count(),
                 t != nullptr});
            if (!t)
                t = h.findFirstOf<PlayPokerView>();
            if (t && t->getFrameState() == PlayPokerView::FRAME_HUMAN_TURN)
                break;
        }
        if (!t || t->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN) {
            state.SkipWithError("the click did not lead to the human's turn");
            return;
        }
        clickToTurn = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        heapAtTurn = heapMb();
        for (const Step &s : steps) {
            worstCpu = std::max(worstCpu, s.cpu);
            worstWall = std::max(worstWall, s.wall);
        }
        if (const char *env = std::getenv("BENCH_WORST_FRAMES")) {
            std::vector<Step> worst = steps;
            std::sort(worst.begin(), worst.end(), [](const Step &a, const Step &b) { return a.cpu > b.cpu; });
            worst.resize(std::min(worst.size(), static_cast<size_t>(std::max(0, std::atoi(env)))));
            for (const Step &s : worst)
                std::fprintf(stderr, "mode click worst: step %d after the click (%s) cpu %.2f ms wall %.2f ms\n",
                             s.index, s.table ? "table" : "menu", s.cpu, s.wall);
        }
        PlayPokerView::clearShuffleSeed();
    }
    state.counters["max_cpu_ms"] = worstCpu;
    state.counters["max_wall_ms"] = worstWall;
    state.counters["click_to_turn_ms"] = clickToTurn;
    state.counters["heap_at_turn_MB"] = heapAtTurn;
    state.counters["peak_heap_MB"] = peakHeap;
}

BENCHMARK(BM_ScreenHeap)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_MatchFrameSteps)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FadeInFrame)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModeClickSteps)
    ->Args({1920, 1080, 180})
    ->Args({1920, 1080, 40})
    ->Args({3840, 2160, 180})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

BENCHMARK_MAIN();
