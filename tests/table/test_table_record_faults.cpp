// The game under record-file faults: settlement at the int limits, and the notice in the window
// when a record cannot be saved or read.
#include "TableTestUtil.h"

#include "GameData.h"
#include "RecordNotice.h"
#include "RecordNoticeView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Label.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

int32_t Clamped(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// Saves a screenshot into $ZARN_TEST_SCREENSHOTS when it is set (to look at the notice).
void Shot(zge::Harness &h, const std::string &name)
{
    if (const char *dir = std::getenv("ZARN_TEST_SCREENSHOTS"))
        h.saveScreenshot(std::string(dir) + "/" + name + ".png");
}

const zge::Label *LabelIn(const zge::Harness &h, zge::Node *root)
{
    return h.findFirstOf<zge::Label>({}, root);
}

// Progress at the type's limits settles without overflow: every counter stops at the limit and
// the saved record holds what the table holds.
TEST(TableRecordFaults, SettlementAtTheIntLimitsSaturates)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode == 0 ? "free mode" : "chip mode");
        zarn_test::TempDataDir dir;
        {
            CGameData d;
            for (int p = 0; p < 4; ++p) {
                d.m_nCoin[p] = p % 2 == 0 ? INT32_MAX : INT32_MIN;
                d.m_nChip[p] = INT32_MAX;
            }
            d.m_nWin = d.m_nLost = INT32_MAX;
            d.m_nChipBase = d.m_nTopScore = INT32_MAX - 5;
            d.SaveFreemodeData();
            d.SaveChipmodeData();
        }
        PlayPokerView::setShuffleSeed(11);
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, mode);
        ASSERT_NE(t, nullptr);
        const CGameData before = *t->getGameData();
        ASSERT_TRUE(zarn_test::PlayToSettlement(h, t, 20000));
        const CGameData *after = t->getGameData();
        const int *points = t->getLastPoints();
        for (int p = 0; p < 4; ++p) {
            if (mode == 0) {
                EXPECT_EQ(after->m_nCoin[p], Clamped(int64_t(before.m_nCoin[p]) + points[p])) << "seat " << p;
            } else if (!t->isSomeoneBroke()) {
                EXPECT_EQ(after->m_nChip[p], Clamped(int64_t(before.m_nChip[p]) + points[p])) << "seat " << p;
            }
        }
        if (mode == 0) {
            EXPECT_EQ(after->m_nWin, INT32_MAX);
            EXPECT_EQ(after->m_nLost, INT32_MAX);
        }
        CGameData saved;
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(saved.m_nCoin[p], after->m_nCoin[p]);
            EXPECT_EQ(saved.m_nChip[p], after->m_nChip[p]);
        }
        EXPECT_EQ(saved.m_nChipBase, after->m_nChipBase);
        PlayPokerView::clearShuffleSeed();
    }
}

// A save that fails at the table is told in the message bubble, in the table's language, once.
TEST(TableRecordFaults, FailedSaveIsToldInTheBubble)
{
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        zarn::ResetRecordNotice();
        zarn_test::TempDataDir dir;
        CGameData().setLanguage(language);
        zge::Harness h(1280, 720, true);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartTable(h, 0);
        ASSERT_NE(t, nullptr);
        h.step(40);
        EXPECT_EQ(h.findByTag(PlayPokerView::kMsgViewTag), nullptr);

        // The folder turns into a file: no save can reach it any more.
        const std::string folder = dir.path().substr(0, dir.path().size() - 1);
        std::filesystem::remove_all(folder);
        std::ofstream(folder) << "not a folder";
        testing::internal::CaptureStderr();
        t->getGameData()->setSoundOn(false);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("zarn_setting.save"), std::string::npos) << err;

        zge::Node *bubble = h.findByTag(PlayPokerView::kMsgViewTag);
        ASSERT_NE(bubble, nullptr) << "the notice is in the window";
        const zge::Label *label = LabelIn(h, bubble);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), zarn::RecordNoticeText(language));
        h.step(40);
        Shot(h, "table_notice_" + std::to_string(language));

        // Once per run: the next failure prints its line but shows nothing new.
        t->disappearMsgView(0);
        h.step(60);
        testing::internal::CaptureStderr();
        t->getGameData()->SaveFreemodeData();
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(h.findByTag(PlayPokerView::kMsgViewTag), nullptr);
    }
    zarn::ResetRecordNotice();
}

// A folder in place of the settings gives the first-start screen, now with the notice.
TEST(TableRecordFaults, UnreadableSettingsAreToldOnTheMenu)
{
    zarn::ResetRecordNotice();
    zarn_test::TempDataDir dir;
    std::filesystem::create_directory(dir.file("zarn_setting.save"));
    zge::Harness h(1280, 720, true);
    ASSERT_TRUE(h.ok()) << h.error();
    testing::internal::CaptureStderr();
    h.runScene(UIMainMenu::createScene());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read \"" + dir.file("zarn_setting.save") + "\": Is a directory"), std::string::npos)
        << err;
    h.step(60);
    zge::Node *notice = h.findByTag(zarn::kRecordNoticeTag);
    ASSERT_NE(notice, nullptr);
    const zge::Label *label = LabelIn(h, notice);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Progress could not be saved");
    EXPECT_EQ(notice->getDisplayedOpacity(), 255);
    Shot(h, "menu_notice");
    h.step(60 * 12);
    EXPECT_EQ(h.findByTag(zarn::kRecordNoticeTag), nullptr) << "gone after its time";
    zarn::ResetRecordNotice();
}

} // namespace
