// Record saves are written by the writer thread in the order they were queued; a load waits for
// them, so it always reads what was saved last.
#include "GameData.h"
#include "KeptDeal.h"
#include "RecordSaves.h"
#include "TempDataDir.h"
#include "Writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

struct SaveCase
{
    const char *what;
    std::function<void(CGameData &, int)> save; // saves value i
    std::function<int(CGameData &)> loaded;     // the value a fresh store loads
};

// Many saves of each file in a row, then a load with no flush between: the last one is read.
TEST(RecordSaves, LoadRightAfterSavesSeesTheLastOne)
{
    const SaveCase cases[] = {
        {"settings", [](CGameData &d, int i) { d.setLanguage(i % 3); }, [](CGameData &d) { return d.getLaguage(); }},
        {"free mode",
         [](CGameData &d, int i) {
             d.m_nWin = i;
             d.SaveFreemodeData();
         },
         [](CGameData &d) { return d.m_nWin; }},
        {"chip mode",
         [](CGameData &d, int i) {
             d.m_nTopScore = i;
             d.SaveChipmodeData();
         },
         [](CGameData &d) { return d.m_nTopScore; }},
    };
    zarn_test::TempDataDir dir;
    CGameData store;
    for (int i = 1; i <= 200; ++i)
        for (const SaveCase &c : cases)
            c.save(store, i);
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.what);
        CGameData fresh;
        EXPECT_EQ(c.loaded(fresh), c.what[0] == 's' ? 200 % 3 : 200);
    }
    EXPECT_TRUE(zarn::FlushRecordSaves());
    EXPECT_EQ(dir.entries().size(), 3u) << "no temporary left";
}

// Removing the progress waits for the queued saves: none of them brings a file back.
TEST(RecordSaves, ClearDataIsNotUndoneByAQueuedSave)
{
    zarn_test::TempDataDir dir;
    CGameData store;
    store.m_nWin = 9;
    store.SaveFreemodeData();
    store.clearData();
    EXPECT_FALSE(dir.exists("zarn_freemode_data.save"));
    EXPECT_EQ(CGameData().m_nWin, 0);
}

// The folder as each write (or removal) left it (looked at directly: the writer thread is asking),
// the first write holding the writer until the others are queued.
std::atomic<int> s_writes{0};
std::shared_future<void> s_go;
const zarn_test::TempDataDir *s_dir = nullptr;
std::vector<std::string> s_after; // "free,deal" as present after each write

void NoteWrite()
{
    if (s_writes++ == 0)
        s_go.wait();
    std::string seen;
    for (const char *name : {"zarn_freemode_data.save", zarn::kKeptDealFile})
        seen += std::string(seen.empty() ? "" : ",") + (std::filesystem::exists(s_dir->file(name)) ? "1" : "0");
    s_after.push_back(seen);
}

// A save of the deal in progress (marked settled) still waiting behind the settings, then the
// record's save, then the deal's removal: each reaches the folder in the order asked for, so a game
// stopped between any two finds the deal marked settled before the record is, and the record
// booked before the deal is gone.
TEST(RecordSaves, AWaitingSaveOfAFileDoesNotOvertakeLaterSavesOfOthers)
{
    zarn_test::TempDataDir dir;
    std::promise<void> go;
    s_go = go.get_future().share();
    s_dir = &dir;
    s_writes = 0;
    s_after.clear();
    CWriter::SetSavedListener(NoteWrite);
    const std::vector<unsigned char> record(28, 0);
    zarn::SaveRecordFile("zarn_setting.save", std::vector<unsigned char>(20, 0)); // the writer waits on it
    while (s_writes == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    zarn::SaveRecordFile(zarn::kKeptDealFile, {'x'});
    zarn::SaveRecordFile("zarn_freemode_data.save", record);
    zarn::DropKeptDeal();
    go.set_value();
    EXPECT_TRUE(zarn::FlushRecordSaves());
    CWriter::SetSavedListener(nullptr);
    // The folder as each write left it: the deal as marked, the record, then the deal's removal.
    ASSERT_EQ(s_after.size(), 4u);
    EXPECT_EQ(s_after[1], "0,1") << "the deal, marked settled, first";
    EXPECT_EQ(s_after[2], "1,1") << "then the record, the deal still there";
    EXPECT_EQ(s_after[3], "1,0") << "then the deal's removal";
    EXPECT_EQ(dir.read("zarn_freemode_data.save"), record);
}

} // namespace
