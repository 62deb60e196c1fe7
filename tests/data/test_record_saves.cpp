// Record saves are written by the writer thread in the order they were queued; a load waits for
// them, so it always reads what was saved last.
#include "GameData.h"
#include "RecordSaves.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <functional>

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

} // namespace
