// Cost of the record-file operations: a settings save (every settings change) and a mode save
// (every settled match), written through to the disk; what a mode save costs the main thread
// (the bytes queued for the writer thread); building a CGameData (every screen).
#include "GameData.h"
#include "RecordSaves.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

// A private data directory for the whole run, removed at exit.
class BenchDataDir
{
public:
    BenchDataDir()
    {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/zarn-bench-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data())) {
            m_path = name.data();
            setenv("ZARN_DATA_DIR", m_path.c_str(), 1);
        }
    }
    ~BenchDataDir()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }

private:
    std::string m_path;
};

BenchDataDir g_dir;

void BM_SaveGameSetting(benchmark::State &state)
{
    CGameData d;
    float volume = 0.0f;
    for (auto _ : state) {
        volume = volume >= 1.0f ? 0.0f : volume + 0.01f;
        d.setVolume(volume);
        zarn::FlushRecordSaves();
    }
}
BENCHMARK(BM_SaveGameSetting)->Unit(benchmark::kMicrosecond);

void BM_SaveFreemodeData(benchmark::State &state)
{
    CGameData d;
    for (auto _ : state) {
        ++d.m_nWin;
        d.SaveFreemodeData();
        zarn::FlushRecordSaves();
    }
}
BENCHMARK(BM_SaveFreemodeData)->Unit(benchmark::kMicrosecond);

void BM_QueueFreemodeSave(benchmark::State &state)
{
    CGameData d;
    for (auto _ : state) {
        ++d.m_nWin;
        d.SaveFreemodeData();
        state.PauseTiming();
        zarn::FlushRecordSaves();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueFreemodeSave)->Unit(benchmark::kMicrosecond);

void BM_ConstructWithAllFiles(benchmark::State &state)
{
    {
        CGameData d;
        d.SaveGameSetting();
        d.SaveFreemodeData();
        d.SaveChipmodeData();
    }
    for (auto _ : state) {
        CGameData d;
        benchmark::DoNotOptimize(d.m_nWin);
    }
}
BENCHMARK(BM_ConstructWithAllFiles)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
