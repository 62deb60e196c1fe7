// The settlement's save is written off the frame: on disk after the flush, and a failure of the
// writer thread still reaches the table's bubble, delivered from the frame loop.
#include "TableTestUtil.h"

#include "GameData.h"
#include "RecordNotice.h"
#include "RecordSaveReports.h"
#include "RecordSaves.h"
#include "TempDataDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Words(const std::vector<int32_t> &values)
{
    Bytes b(values.size() * 4);
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

Bytes FileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TableRecordSaves, SettlementSaveIsOnDiskAfterTheFlush)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "free mode" : "chip mode");
        zarn_test::TempDataDir dir;
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartSeededTable(h, 5, mode);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
        ASSERT_TRUE(zarn::FlushRecordSaves());
        const CGameData *d = t->getGameData();
        const Bytes want =
            mode == 0 ? Words({1, d->m_nCoin[0], d->m_nCoin[1], d->m_nCoin[2], d->m_nCoin[3], d->m_nWin, d->m_nLost})
                      : Words({1, d->m_nChipBase, d->m_nTopScore, d->m_nChip[0], d->m_nChip[1], d->m_nChip[2],
                               d->m_nChip[3]});
        EXPECT_EQ(FileBytes(dir.file(mode == 0 ? "zarn_freemode_data.save" : "zarn_chipmode_data.save")), want);
        PlayPokerView::clearShuffleSeed();
    }
}

// The record is a link into a folder that does not exist: the folder is fine when the save is
// queued, the writer thread's write fails.
TEST(TableRecordSaves, FailedWriteIsToldFromTheFrameLoop)
{
    zarn::ResetRecordNotice();
    zarn_test::TempDataDir dir;
    std::filesystem::create_symlink(dir.file("gone/free.bin"), dir.file("zarn_freemode_data.save"));
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    zarn::ConnectRecordSavesToDirector();
    PlayPokerView *t = zarn_test::StartSeededTable(h, 5, 0);
    ASSERT_NE(t, nullptr);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
    // The write fails on the writer thread, whose pace is the machine's: frames go on until it is
    // told, for up to 10 s of real time.
    int frames = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!zarn::RecordProblemReported() && std::chrono::steady_clock::now() < deadline) {
        h.step();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(zarn::RecordProblemReported()) << "no report after " << frames << " frames";
    EXPECT_NE(h.findByTag(PlayPokerView::kMsgViewTag), nullptr) << "the notice is in the bubble";
    EXPECT_NE(err.find("zarn: cannot save \"" + dir.file("gone/free.bin") + "\""), std::string::npos) << err;
    EXPECT_NE(err.find("the previous file is kept"), std::string::npos) << err;
    PlayPokerView::clearShuffleSeed();
    zarn::ResetRecordNotice();
}

} // namespace
