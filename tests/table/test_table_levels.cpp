// The opponents' level at the table: the level chosen is played from the next deal, named in a
// caption beside the score panel, counted in the statistics under its name; classic mode and the
// Classic level leave the table as it was.
#include "ClassicMode.h"
#include "GameData.h"
#include "LevelSetting.h"
#include "LevelTexts.h"
#include "MatchCheck.h"
#include "PlayPokerView.h"
#include "PlayerStats.h"
#include "RecordSaves.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"

#include "zge/Harness.h"
#include "zge/Label.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

class TableLevels : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_classic = IsClassicMode();
        zarn::ForgetChosenSeatLevel();
    }
    void TearDown() override
    {
        PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::Thread);
        PlayPokerView::clearShuffleSeed();
        zarn::FlushRecordSaves();
        zarn::ForgetChosenSeatLevel();
        SetClassicMode(m_classic);
    }
    // The caption naming the opponents' level, if the table shows one.
    static std::string Caption(zge::Harness &h, PlayPokerView *t)
    {
        zge::Label *label = h.findFirstOf<zge::Label>(
            [](zge::Label *l) { return l->getString().rfind(OpponentsRowText(0), 0) == 0; }, t);
        return label && h.isShown(label) ? label->getString() : std::string();
    }
    // The next deal has been dealt.
    static bool Dealt(zge::Harness &h, PlayPokerView *t)
    {
        return h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 600) &&
               h.stepUntil([&] { return t->getFrameState() != PlayPokerView::FRAME_DEALING; }, 2000);
    }
    // Plays the match under way to settlement, the match's rules checked; a search on a thread
    // gets a little time each frame.
    static void Settle(zge::Harness &h, PlayPokerView *t)
    {
        CMatchChecker checker;
        t->getMatch().AddObserver(&checker);
        checker.BeginMatch();
        const bool settled = zarn_test::PlayToSettlement(h, t, 400000, [&] {
            if (t->getFrameState() == PlayPokerView::FRAME_COMPUTER_TURN)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        });
        t->getMatch().RemoveObserver(&checker);
        EXPECT_TRUE(settled) << "the match did not settle";
        EXPECT_TRUE(checker.Ok()) << checker.Violation();
    }

    zarn_test::TempDataDir m_data;
    bool m_classic = false;
};

TEST_F(TableLevels, TheLevelChosenPlaysFromTheNextDealAndIsNamedBesideTheScores)
{
    SetClassicMode(false);
    PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::Thread);
    zarn::ChooseSeatLevel(ESeatLevel::Hard);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    PlayPokerView *t = zarn_test::StartSeededTable(h, 77, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(h.stepUntil([&] { return t->getMatch().Active() != nullptr; }, 2000));
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Hard);
    EXPECT_EQ(Caption(h, t), "Opponents: Hard");

    // Chosen during the deal: this deal goes on at Hard, the next is played at Expert.
    zarn::ChooseSeatLevel(ESeatLevel::Expert);
    Settle(h, t);
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Hard);
    zarn::FlushRecordSaves();
    const CPlayerStats stats = CPlayerStats::Load();
    EXPECT_EQ(stats.Get(SStatsKey{0, "hard"}).nPlayed, 1) << "counted under the level's name";
    EXPECT_EQ(stats.Get(SStatsKey{0, ""}).nPlayed, 0) << "not with the Classic deals";

    zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag, t);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(h.tapNode(ready));
    ASSERT_TRUE(Dealt(h, t));
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Expert);
    EXPECT_EQ(Caption(h, t), "Opponents: Expert");

    // Back to Classic: the next deal has no caption and the seats' own strategy.
    zarn::ChooseSeatLevel(ESeatLevel::Classic);
    PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::AtOnce);
    Settle(h, t);
    ready = h.findByTag(PlayPokerView::kReadyBtnTag, t);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(h.tapNode(ready));
    ASSERT_TRUE(Dealt(h, t));
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Classic);
    EXPECT_EQ(Caption(h, t), "");
}

// The caption in each language, and none in classic mode whatever was chosen.
TEST_F(TableLevels, TheCaptionSpeaksTheLanguageAndClassicModeShowsNone)
{
    struct Case
    {
        bool classic;
        ESeatLevel level;
        int language;
        const char *caption;
    };
    const Case cases[] = {
        {false, ESeatLevel::Easy, 0, "Opponents: Easy"},
        {false, ESeatLevel::Expert, 1, "對手：專家"},
        {false, ESeatLevel::Hard, 2, "对手：困难"},
        {true, ESeatLevel::Expert, 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        SetClassicMode(c.classic);
        zarn::ChooseSeatLevel(c.level);
        {
            CGameData settings;
            settings.LoadGameSetting();
            settings.setLanguage(c.language);
            settings.SaveGameSetting();
        }
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        PlayPokerView *t = zarn_test::StartSeededTable(h, 5, 0);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(h.stepUntil([&] { return t->getMatch().Active() != nullptr; }, 2000));
        EXPECT_EQ(t->getSeatLevel(), c.classic ? ESeatLevel::Classic : c.level);
        zge::Label *label = h.findFirstOf<zge::Label>(
            [&](zge::Label *l) { return l->getString().rfind(OpponentsRowText(c.language), 0) == 0; }, t);
        EXPECT_EQ(label ? label->getString() : std::string(), c.caption);
    }
}

} // namespace
