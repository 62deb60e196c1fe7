// A deal in progress survives leaving: a game stopped mid-deal (the table dropped without leaving,
// as a killed process) or left through the leave dialog comes back to the same deal at the same
// turn through the main menu's "Resume", plays on to the uninterrupted deal's end and books it
// once; the deals after it come as they would have. With classic mode nothing is kept.
#include "ClassicMode.h"
#include "ConfirmView.h"
#include "GameData.h"
#include "HumanDriver.h"
#include "KeptDeal.h"
#include "LevelSetting.h"
#include "MatchCheck.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "RecordSaves.h"
#include "TableTestUtil.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Button.h"
#include "zge/Harness.h"
#include "zge/TableView.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using zarn_test::ActForHuman;
using zarn_test::PlayToSettlement;
using zarn_test::StartSeededTable;

constexpr std::uint64_t kSeed = 20261223;

struct Classic
{
    explicit Classic(bool on) : was(IsClassicMode()) { SetClassicMode(on); }
    ~Classic() { SetClassicMode(was); }
    bool was;
};

// What a deal left: its turns, hash and points, the mode's record after it, and the next deal.
struct DealEnd
{
    VecTurnEntry turns;
    std::uint64_t hash = 0;
    std::array<int, 4> points = {};
    zarn::SModeRecord record;
    VecCard nextSupply;
};

DealEnd EndOf(zge::Harness &h, PlayPokerView *t, int mode)
{
    DealEnd e;
    e.turns = t->getMatch().TurnLog();
    e.hash = t->getMatch().Result().uHash;
    for (int p = 0; p < 4; ++p)
        e.points[size_t(p)] = t->getMatch().Result().aPoints[p];
    CGameData saved;
    e.record = zarn::RecordOfMode(saved, mode);
    // The next deal, as the ready button deals it.
    if (zge::Node *ready = h.findByTag(PlayPokerView::kReadyBtnTag)) {
        h.tapNode(ready);
        if (h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 60))
            e.nextSupply = t->getSupplyCard();
    }
    return e;
}

// Plays deal 0 to its end, then deal 1 up to `turns` turns (or its end when -1).
PlayPokerView *PlayUpTo(zge::Harness &h, int mode, int turns)
{
    PlayPokerView *t = StartSeededTable(h, kSeed, mode);
    if (!t || !PlayToSettlement(h, t, 30000))
        return nullptr;
    h.tapNode(h.findByTag(PlayPokerView::kReadyBtnTag));
    if (!h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 60))
        return nullptr;
    if (turns < 0)
        return PlayToSettlement(h, t, 30000) ? t : nullptr;
    for (int f = 0; f < 30000; ++f) {
        if (t->getMatch().Turns() >= turns && t->getFrameState() != PlayPokerView::FRAME_DEALING)
            return t;
        ActForHuman(h, t);
        h.step();
    }
    return nullptr;
}

// The main menu, its kept deal's button tapped: the resumed table once it has faded in.
PlayPokerView *ResumeThroughTheMenu(zge::Harness &h, int mode)
{
    h.runScene(UIMainMenu::createScene());
    h.step(40);
    const UIMainMenu *menu = h.findFirstOf<UIMainMenu>();
    EXPECT_NE(menu, nullptr);
    if (!menu || menu->getKeptDealMode() != mode)
        return nullptr;
    if (!zarn_headless::TapButtonByImage(h, "resume_btn_up"))
        return nullptr;
    PlayPokerView *t = nullptr;
    h.stepUntil(
        [&] {
            t = h.findFirstOf<PlayPokerView>();
            return t != nullptr;
        },
        120);
    if (t)
        h.step(40); // faded in
    return t;
}

// The exit button, then the dialog's OK (the right of its two buttons): the main menu once it shows.
const UIMainMenu *LeaveThroughTheDialog(zge::Harness &h, PlayPokerView *t)
{
    if (!h.tapNode(t->getExitButton()))
        return nullptr;
    h.step(36);
    ConfirmView *dialog = h.findFirstOf<ConfirmView>();
    if (!dialog)
        return nullptr;
    std::vector<zge::Button *> buttons;
    for (zge::Node *n : dialog->getChildren())
        if (auto *b = dynamic_cast<zge::Button *>(n))
            buttons.push_back(b);
    if (buttons.size() != 2)
        return nullptr;
    h.tapNode(buttons[0]->getPositionX() > buttons[1]->getPositionX() ? buttons[0] : buttons[1]);
    if (!h.stepUntil([&] { return h.findFirstOf<UIMainMenu>() != nullptr; }, 200))
        return nullptr;
    h.step(40);
    return h.findFirstOf<UIMainMenu>();
}

// A data folder of a game that has started before: the main menu opens on its mode buttons.
struct DataDir : zarn_test::TempDataDir
{
    DataDir() { CGameData().SaveGameSetting(); }
};

class TableResume : public ::testing::Test
{
protected:
    void SetUp() override { PlayPokerView::setShuffleSeed(kSeed); }
    void TearDown() override { PlayPokerView::clearShuffleSeed(); }
};

// Free and chip mode, stopped before the first lead, after a few turns, late in the deal and after
// its last card (before its settlement): the resumed table stands at the same turn with the record
// the deal was dealt from, then plays on to the uninterrupted deal's turns, hash and points, books
// them once and deals the same next deal.
TEST_F(TableResume, StoppedMidDealResumesTheSameDealAndBooksItOnce)
{
    Classic classic(false);
    for (int mode : {0, 1}) {
        DealEnd whole;
        {
            DataDir dir;
            zge::Harness h(1280, 720, false);
            ASSERT_TRUE(h.ok()) << h.error();
            PlayPokerView *t = PlayUpTo(h, mode, -1);
            ASSERT_NE(t, nullptr);
            whole = EndOf(h, t, mode);
        }
        ASSERT_GT(whole.turns.size(), 8u);
        const int last = static_cast<int>(whole.turns.size());
        for (int stop : {0, 3, last - 2, last}) { // last: its last card played, not yet settled
            SCOPED_TRACE((mode ? "chip mode, stopped after turn " : "free mode, stopped after turn ") +
                         std::to_string(stop));
            DataDir dir;
            zarn::SModeRecord before;
            {
                zge::Harness h(1280, 720, false);
                PlayPokerView *t = PlayUpTo(h, mode, stop);
                ASSERT_NE(t, nullptr);
                ASSERT_EQ(t->getMatch().Turns(), stop);
                before = zarn::RecordOfMode(*t->getGameData(), mode);
            } // the table goes without being left
            CGameData saved;
            EXPECT_TRUE(zarn::RecordOfMode(saved, mode) == before) << "nothing of deal 1 is booked";
            ASSERT_TRUE(dir.exists(zarn::kKeptDealFile));

            zge::Harness h(1280, 720, false);
            PlayPokerView *t = ResumeThroughTheMenu(h, mode);
            ASSERT_NE(t, nullptr);
            EXPECT_TRUE(t->isResumedDeal());
            EXPECT_EQ(t->getMatch().Turns(), stop);
            EXPECT_EQ(t->getMatchIndex(), 2) << "the deal after it is the uninterrupted table's next";
            EXPECT_TRUE(zarn::RecordOfMode(*t->getGameData(), mode) == before)
                << "the money at the resumed deal is the money before it";
            int played[4] = {};
            for (int i = 0; i < stop; ++i)
                played[whole.turns[size_t(i)].nSeat & 3] += whole.turns[size_t(i)].nCount;
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(t->getSeat(p)->GetHandCardNum(), 13 - played[p])
                    << "seat " << p << " holds what it held after turn " << stop;
            for (int p = 1; p < 4; ++p)
                EXPECT_FALSE(t->getSeatViews(p).m_vBackSprite.empty()) << "seat " << p << "'s stack is laid";
            EXPECT_EQ(t->getSeatViews(0).m_mapHandSprite.size(), t->getSeat(0)->GetHandCard().size());

            ASSERT_TRUE(PlayToSettlement(h, t, 30000));
            EXPECT_EQ(t->getMatch().Result().uHash, whole.hash);
            EXPECT_EQ(t->getMatch().Turns(), static_cast<int>(whole.turns.size()));
            for (int p = 0; p < 4; ++p)
                EXPECT_EQ(t->getMatch().Result().aPoints[p], whole.points[size_t(p)]);
            const DealEnd resumed = EndOf(h, t, mode);
            EXPECT_TRUE(resumed.record == whole.record) << "booked once";
            EXPECT_TRUE(resumed.nextSupply == whole.nextSupply) << "the next deal is the one that would have come";
        }
    }
}

// Leaving through the leave dialog keeps the deal: the mode's button reads "Resume"; the other
// mode's button starts that mode and gives the kept deal up.
TEST_F(TableResume, LeavingThroughTheDialogKeepsTheDealUntilTheOtherModeIsChosen)
{
    Classic classic(false);
    DataDir dir;
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = StartSeededTable(h, kSeed, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(h.stepUntil(
        [&] {
            ActForHuman(h, t);
            return t->getMatch().Turns() >= 5;
        },
        20000));
    const int turns = t->getMatch().Turns();
    const UIMainMenu *menu = LeaveThroughTheDialog(h, t);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getKeptDealMode(), 0);
    EXPECT_TRUE(dir.exists(zarn::kKeptDealFile));

    ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "resume_btn_up"));
    ASSERT_TRUE(h.stepUntil([&] { return (t = h.findFirstOf<PlayPokerView>()) != nullptr; }, 120));
    EXPECT_TRUE(t->isResumedDeal());
    EXPECT_GE(t->getMatch().Turns(), turns);

    // Back to the menu again; the chip mode gives the free deal up.
    ASSERT_NE(LeaveThroughTheDialog(h, t), nullptr);
    ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "chipmode_btn_up"));
    h.step(60);
    if (zarn_headless::TapButtonByImage(h, "startgame_up"))
        h.step(60);
    ASSERT_TRUE(h.stepUntil([&] { return h.findFirstOf<PlayPokerView>() != nullptr; }, 200));
    EXPECT_FALSE(h.findFirstOf<PlayPokerView>()->isResumedDeal());
    zarn::SKeptDealLoad kept = zarn::LoadKeptDeal(CGameData());
    EXPECT_TRUE(!kept.bKept || kept.deal.nMode == 1) << "the free-mode deal is given up";
}

// A deal dealt against Hard seats is kept with its level and goes on at it when resumed, though
// the level chosen meanwhile is Classic; the next deal is Classic.
TEST_F(TableResume, AResumedDealGoesOnAtTheLevelItWasDealtAt)
{
    Classic classic(false);
    DataDir dir;
    zarn::ForgetChosenSeatLevel();
    zarn::ChooseSeatLevel(ESeatLevel::Hard);
    PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::AtOnce);
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = StartSeededTable(h, kSeed, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(h.stepUntil(
        [&] {
            ActForHuman(h, t);
            return t->getMatch().Turns() >= 6;
        },
        20000));
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Hard);
    ASSERT_NE(LeaveThroughTheDialog(h, t), nullptr);
    zarn::FlushRecordSaves();
    const zarn::SKeptDealLoad kept = zarn::LoadKeptDeal(CGameData());
    ASSERT_TRUE(kept.bKept) << kept.sIgnored;
    EXPECT_EQ(kept.deal.aLevels[0], "human");
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(kept.deal.aLevels[p], "hard");

    zarn::ChooseSeatLevel(ESeatLevel::Classic);
    t = ResumeThroughTheMenu(h, 0);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isResumedDeal());
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Hard) << "the deal goes on at its own level";
    CMatchChecker checker;
    t->getMatch().AddObserver(&checker);
    ASSERT_TRUE(PlayToSettlement(h, t, 30000));
    t->getMatch().RemoveObserver(&checker);
    EXPECT_TRUE(checker.Ok()) << checker.Violation();
    h.tapNode(h.findByTag(PlayPokerView::kReadyBtnTag));
    ASSERT_TRUE(h.stepUntil([&] { return t->getFrameState() == PlayPokerView::FRAME_DEALING; }, 60));
    EXPECT_EQ(t->getSeatLevel(), ESeatLevel::Classic) << "the next deal takes the level chosen";
    PlayPokerView::setLevelChooserMode(CLevelChooser::EMode::Thread);
    zarn::FlushRecordSaves();
    zarn::ForgetChosenSeatLevel();
}

// Clearing the records in the settings gives the kept deal up, also when the deal was dealt from
// the records as they are after the clearing (a first deal): "Resume" goes at once.
TEST_F(TableResume, ClearingTheRecordsGivesTheKeptDealUp)
{
    Classic classic(false);
    DataDir dir;
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = StartSeededTable(h, kSeed, 0);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(h.stepUntil(
        [&] {
            ActForHuman(h, t);
            return t->getMatch().Turns() >= 3;
        },
        20000));
    UIMainMenu *menu = const_cast<UIMainMenu *>(LeaveThroughTheDialog(h, t));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getKeptDealMode(), 0);

    ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "set_btn_up"));
    h.step(30);
    OptionView *options = h.findFirstOf<OptionView>();
    ASSERT_NE(options, nullptr);
    zge::TableView *rows = options->getTable();
    for (int tries = 0; tries < 20 && !rows->cellAtIndex(6); ++tries)
        h.drag({640, 200}, {640, 330}, 4);
    h.step(60);
    ASSERT_NE(rows->cellAtIndex(6), nullptr);
    ASSERT_TRUE(h.tapNode(rows->cellAtIndex(6)));
    h.step(40);
    ASSERT_TRUE(zarn_headless::TapButtonByImage(h, "inquiry_ok_up"));
    h.step(40);
    h.keyReleased(zge::KeyCode::Back); // the settings close
    h.step(40);
    ASSERT_EQ(h.findFirstOf<OptionView>(), nullptr);
    menu = h.findFirstOf<UIMainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getKeptDealMode(), -1);
    EXPECT_FALSE(zarn_headless::TapButtonByImage(h, "resume_btn_up"));
    EXPECT_FALSE(dir.exists(zarn::kKeptDealFile));
    EXPECT_TRUE(zarn_headless::TapButtonByImage(h, "freemode_btn_up")) << "free mode is offered again";
}

// Classic mode: nothing is kept, at no turn, nor when the table is left mid-deal; the menu offers
// no "Resume".
TEST_F(TableResume, ClassicModeKeepsNothing)
{
    Classic classic(true);
    DataDir dir;
    zge::Harness h(1280, 720, false);
    PlayPokerView *t = StartSeededTable(h, kSeed, 1);
    ASSERT_NE(t, nullptr);
    int looks = 0;
    ASSERT_TRUE(PlayToSettlement(h, t, 30000, [&] {
        if (h.frameCount() % 25 == 0) {
            ++looks;
            EXPECT_FALSE(dir.exists(zarn::kKeptDealFile)) << "turn " << t->getMatch().Turns();
        }
    }));
    EXPECT_GT(looks, 10);
    h.tapNode(h.findByTag(PlayPokerView::kReadyBtnTag));
    ASSERT_TRUE(h.stepUntil(
        [&] {
            ActForHuman(h, t);
            return t->getMatch().Turns() >= 4;
        },
        20000));
    const UIMainMenu *menu = LeaveThroughTheDialog(h, t);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getKeptDealMode(), -1);
    EXPECT_FALSE(zarn_headless::TapButtonByImage(h, "resume_btn_up"));
    for (const std::string &name : dir.entries())
        EXPECT_EQ(name.find("deal"), std::string::npos) << name;
}

} // namespace
