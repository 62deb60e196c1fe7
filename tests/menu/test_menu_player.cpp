// The main menu's additions outside classic mode, by touch and by keys: the statistics panel (its
// numbers, its reset with a question, the option that hides its button), the deal-code panel
// (typing, the messages of a mistyped code, playing the deal), the settings' page of the player's
// options; and a classic menu without any of it.
#include "AppDelegate.h"
#include "ClassicMode.h"
#include "ConfirmView.h"
#include "DealCode.h"
#include "DealCodeView.h"
#include "GameData.h"
#include "LevelSetting.h"
#include "Match.h"
#include "MenuTestUtil.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "PlayerOptions.h"
#include "PlayerStats.h"
#include "RecordSaves.h"
#include "StatisticsView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/KeyboardFocus.h"
#include "zge/Label.h"
#include "zge/Scene.h"
#include "zge/Switch.h"
#include "zge/TableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zarn_test;

// Builds a finished deal's result as seat 0, the player, sees it; what the other seats paid or
// held stays at the struct's defaults. Deal(2, -6, 4) is a deal seat 2 won, costing the player 6
// points with 4 cards left.
SMatchResult Deal(int winner, int humanPoints, int humanCards)
{
    SMatchResult r;
    r.bFinished = true;
    r.nWinner = winner;
    r.aPoints[0] = humanPoints;
    r.aCardsLeft[0] = humanCards;
    return r;
}

// The image name stands for the focused button's identity. The cast yields null both when nothing
// has the focus and when the focused control is no button, and either gives "".
std::string FocusedImage()
{
    zge::Control *c = zge::KeyboardFocus::instance().focused();
    auto *b = dynamic_cast<zge::Button *>(c);
    return b ? ImageOf(b->getBackgroundForState(zge::ButtonState::Normal)) : "";
}

// A test writes whatever settings and records it needs first and calls launch() afterwards, so the
// application starts with them on disk.
class MenuPlayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetClassicMode(false);
        CGameData d;
        // With a language saved, the application opens on the main menu and not on the language
        // choice of a first start.
        d.setLanguage(language);
    }
    void TearDown() override
    {
        // The harness goes first, so the running scene is gone before the process-wide settings
        // below are put back.
        m_h.reset();
        // Classic mode and the shuffle seed are static state that outlives the fixture; a test
        // that sets either would otherwise change the ones after it.
        SetClassicMode(false);
        PlayPokerView::clearShuffleSeed();
    }
    // Returns void because the ASSERT macros compile only in such functions.
    void launch()
    {
        m_h = std::make_unique<zge::Harness>(1280, 720, false);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        ASSERT_TRUE(m_h->launch(m_app));
        // The menu fades in over the first frames; it is looked up and tapped only after that.
        m_h->step(60);
        ASSERT_NE(RunningMenu(*m_h), nullptr);
    }
    // Finds a button by its normal image and taps it. False means that the button was not found or
    // the tap failed; no frames are run then.
    bool tap(const std::string &image)
    {
        zge::Button *b = FindButton(*m_h, image);
        if (!b || !m_h->tapNode(b))
            return false;
        // Gives a panel opened by the tap the frames to appear before the caller searches for it.
        m_h->step(30);
        return true;
    }
    // Sends each character as a key press, by the keyboard path and not the panel's own keys. A
    // character without a key code is skipped, so fewer characters than given may arrive.
    void type(const std::string &text)
    {
        for (char c : text) {
            const zge::KeyCode k = (c >= '0' && c <= '9') ? zge::digitKey(c) : zge::letterKey(c);
            if (k != zge::KeyCode::Unknown)
                m_h->typeKey(k);
        }
    }

    // Saved by SetUp; the row texts and messages the tests expect are in this language.
    int language = 0;
    // Declared before the application and the harness, so it is destroyed after both.
    TempDataDir m_data;
    AppDelegate m_app;
    std::unique_ptr<zge::Harness> m_h;
};

// ---- statistics ---------------------------------------------------------------------------

TEST_F(MenuPlayer, TheStatisticsPanelShowsEachModesNumbers)
{
    CPlayerStats stats;
    // Mode 0 gets a win of 12 and then a loss of 6 with 4 cards left: 1 of 2 won is 50%, the
    // current streak falls to 0 and the best stays 1. Mode 1 gets one win of 30, whose two true
    // flags make it a chip match played and won.
    stats.RecordDeal(SStatsKey{0, ""}, Deal(0, 12, 0), false, false);
    stats.RecordDeal(SStatsKey{0, ""}, Deal(2, -6, 4), false, false);
    stats.RecordDeal(SStatsKey{1, ""}, Deal(0, 30, 0), true, true);
    stats.Save();
    launch();
    ASSERT_TRUE(tap("stats_btn_up.png"));
    auto *panel = m_h->findFirstOf<StatisticsView>();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> rows = panel->shownRows();
    ASSERT_EQ(rows.size(), 10u);
    // Each row reads label|mode 0|mode 1.
    EXPECT_EQ(rows[0], "Deals played|2|1");
    EXPECT_EQ(rows[1], "Deals won|1 (50%)|1 (100%)");
    EXPECT_EQ(rows[2], "Current winning streak|0|1");
    EXPECT_EQ(rows[3], "Best winning streak|1|1");
    EXPECT_EQ(rows[4], "Won|+12|+30");
    EXPECT_EQ(rows[5], "Paid|-6|0");
    EXPECT_EQ(rows[6], "Best single deal|+12|+30");
    // The average is over lost deals only: one loss with 4 cards gives 4.0, and mode 1, without a
    // loss, shows a dash and not 0.
    EXPECT_EQ(rows[7], "Cards left when beaten (average)|4.0|-");
    EXPECT_EQ(rows[8], "Chip matches played|-|1");
    EXPECT_EQ(rows[9], "Chip matches won|-|1");
    // The back key closes it; the menu takes input again.
    m_h->keyReleased(zge::KeyCode::Back);
    m_h->step(40);
    EXPECT_EQ(m_h->findFirstOf<StatisticsView>(), nullptr);
    EXPECT_NE(FindButton(*m_h, "stats_btn_up.png"), nullptr);
}

// The panel shows the deals against the level chosen, and names a level other than Classic.
TEST_F(MenuPlayer, TheStatisticsPanelShowsTheChosenLevelsDeals)
{
    CPlayerStats stats;
    // Recorded under the empty level key, this win must stay out of the panel. The two losses
    // under "expert" are what counts: 2 deals, and 6 + 3 = 9 paid.
    stats.RecordDeal(SStatsKey{0, ""}, Deal(0, 12, 0), false, false);
    stats.RecordDeal(SStatsKey{0, "expert"}, Deal(2, -6, 4), false, false);
    stats.RecordDeal(SStatsKey{0, "expert"}, Deal(1, -3, 2), false, false);
    stats.Save();
    zarn::ForgetChosenSeatLevel();
    zarn::ChooseSeatLevel(ESeatLevel::Expert);
    launch();
    ASSERT_TRUE(tap("stats_btn_up.png"));
    auto *panel = m_h->findFirstOf<StatisticsView>();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> rows = panel->shownRows();
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "Deals played|2|0");
    EXPECT_EQ(rows[5], "Paid|-9|0");
    // The search is limited to the panel's own nodes, so a label elsewhere on the menu cannot
    // satisfy it.
    EXPECT_NE(m_h->findFirstOf<zge::Label>(
                  [](zge::Label *l) { return l->getString() == "Statistics · Opponents: Expert"; }, panel),
              nullptr)
        << "the title names the level";
    // The level is not part of the fixture and TearDown does not restore it, so the test puts
    // Classic back itself.
    zarn::ChooseSeatLevel(ESeatLevel::Classic);
    zarn::FlushRecordSaves();
    zarn::ForgetChosenSeatLevel();
}

TEST_F(MenuPlayer, ResettingTheStatisticsAsksFirst)
{
    CPlayerStats stats;
    stats.RecordDeal(SStatsKey{0, ""}, Deal(0, 12, 0), false, false);
    stats.Save();
    // Saves may still be pending; the flush makes the bytes read next the complete file to compare
    // with later.
    zarn::FlushRecordSaves();
    const std::vector<unsigned char> before = m_data.read(CPlayerStats::kFile);
    launch();
    ASSERT_TRUE(tap("stats_btn_up.png"));
    auto *panel = m_h->findFirstOf<StatisticsView>();
    ASSERT_NE(panel, nullptr);
    // Cancel, and the back key on the question, keep everything.
    ASSERT_TRUE(tap("stats_reset_up_0.png"));
    ASSERT_NE(m_h->findFirstOf<ConfirmView>(), nullptr);
    ASSERT_TRUE(tap("inquiry_cancel_up_0.png"));
    m_h->step(40);
    ASSERT_TRUE(tap("stats_reset_up_0.png"));
    m_h->keyReleased(zge::KeyCode::Back);
    m_h->step(40);
    // Comparing with the first pointer shows that the same panel stayed open, and that it is still
    // valid for the calls below.
    EXPECT_EQ(m_h->findFirstOf<StatisticsView>(), panel) << "the back key answered the question, not the panel";
    // Without this flush a write wrongly started by a cancelled question could still be pending,
    // and the comparison would miss it.
    zarn::FlushRecordSaves();
    EXPECT_EQ(m_data.read(CPlayerStats::kFile), before);
    EXPECT_EQ(panel->shownRows()[0], "Deals played|1|0");
    // OK resets, on the panel at once and in the file.
    ASSERT_TRUE(tap("stats_reset_up_0.png"));
    ASSERT_TRUE(tap("inquiry_ok_up_0.png"));
    m_h->step(40);
    EXPECT_EQ(panel->shownRows()[0], "Deals played|0|0");
    EXPECT_TRUE(CPlayerStats::Load().Empty());
    // SetUp wrote this file with the language; resetting the statistics must not remove it.
    EXPECT_TRUE(m_data.exists("zarn_setting.save")) << "the records stay";
}

TEST_F(MenuPlayer, TheStatisticsButtonCanBeHidden)
{
    SPlayerOptions o;
    o.bShowStatistics = false;
    // Saved before launch, so the menu is already built without the button.
    SavePlayerOptions(o);
    launch();
    EXPECT_EQ(FindButton(*m_h, "stats_btn_up.png"), nullptr);
    // Shown again from the settings' page of the player's options.
    ASSERT_TRUE(tap("set_btn_up.png"));
    // The row that opens the player's options is found by its tag, 5, and must be shown, since a
    // cell can exist in the tree while hidden.
    zge::Node *more = m_h->findFirst(
        [&](zge::Node *n) { return dynamic_cast<zge::TableViewCell *>(n) && n->getTag() == 5 && m_h->isShown(n); });
    ASSERT_NE(more, nullptr);
    ASSERT_TRUE(m_h->tapNode(more));
    m_h->step(30);
    // The settings and the player's options page are both OptionView objects, so the type alone
    // would not tell them apart.
    OptionView *page = m_h->findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); });
    ASSERT_NE(page, nullptr);
    std::vector<zge::Switch *> switches;
    // Searching under the page keeps the switches of the settings beneath it out of the count.
    for (zge::Node *n : m_h->findAll([](zge::Node *x) { return dynamic_cast<zge::Switch *>(x); }, page))
        switches.push_back(static_cast<zge::Switch *>(n));
    ASSERT_EQ(switches.size(), 2u) << "four-colour deck, statistics";
    ASSERT_TRUE(m_h->tapNode(switches[1]));
    m_h->step(20);
    // The option is stored as soon as the switch is tapped, before the page is closed.
    EXPECT_TRUE(LoadPlayerOptions().bShowStatistics);
    m_h->keyReleased(zge::KeyCode::Back); // the page
    m_h->step(30);
    m_h->keyReleased(zge::KeyCode::Back); // the settings
    m_h->step(30);
    EXPECT_EQ(m_h->findFirstOf<OptionView>(), nullptr);
    EXPECT_NE(FindButton(*m_h, "stats_btn_up.png"), nullptr);
    std::vector<unsigned char> settings = m_data.read("zarn_setting.save");
    // The player's options have a file of their own, so changing one must not lengthen this
    // fixed-size file.
    EXPECT_EQ(settings.size(), 20u) << "the settings file keeps its 20 bytes";
}

// ---- deal codes ---------------------------------------------------------------------------

TEST_F(MenuPlayer, TheDealCodePanelExplainsMistakesAndPlaysTheDeal)
{
    launch();
    ASSERT_TRUE(tap("dealcode_btn_up_0.png"));
    auto *panel = m_h->findFirstOf<DealCodeView>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isRefused());
    const std::uint32_t key = 0x600DDEA1u;
    // The formatted code has hyphens, which are not typed; plain keeps only its 8 characters.
    const std::string code = zarn::FormatDealCode(key);
    std::string plain;
    for (char c : code)
        if (c != '-')
            plain += c;

    // Too short, then a wrong character: each says what is wrong.
    type(plain.substr(0, 5));
    EXPECT_EQ(panel->getTyped(), plain.substr(0, 5));
    ASSERT_TRUE(tap("dealcode_play_up_0.png"));
    EXPECT_TRUE(panel->isRefused());
    EXPECT_NE(panel->getMessage().find("8 characters"), std::string::npos) << panel->getMessage();
    // U is not a character of the codes: the message quotes it and the 5 characters typed so far
    // stay.
    m_h->typeKey(zge::KeyCode::U);
    EXPECT_NE(panel->getMessage().find("\"U\""), std::string::npos) << panel->getMessage();
    std::string typo = plain.substr(5);
    // Swaps the middle one of the last three characters for one certain to differ: Z, or Y where
    // the code has Z already. 5 + 3 characters fill the code, and the mistake is reported at the
    // eighth without tapping play.
    typo[1] = typo[1] == 'Z' ? 'Y' : 'Z';
    type(typo);
    EXPECT_TRUE(panel->isRefused());
    EXPECT_NE(panel->getMessage().find("mistake"), std::string::npos) << panel->getMessage();
    type("7");
    EXPECT_EQ(panel->getTyped().size(), 8u) << "no ninth character";
    // Backspace takes characters back (the panel stays); the keys type too.
    for (int i = 0; i < 3; ++i)
        m_h->typeKey(zge::KeyCode::Backspace);
    m_h->step(5);
    EXPECT_EQ(m_h->findFirstOf<DealCodeView>(), panel);
    EXPECT_EQ(panel->getTyped(), plain.substr(0, 5));
    // The last three characters arrive by two routes, two as keys and one by the panel's method,
    // and the complete code is accepted.
    type(plain.substr(5, 2));
    panel->typeCharacter(plain[7]); // as its key on the panel would
    EXPECT_FALSE(panel->isRefused());

    // Play: free mode with the code's deal first.
    ASSERT_TRUE(tap("dealcode_play_up_0.png"));
    PlayPokerView *table = StepUntilShown<PlayPokerView>(*m_h, 200);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getMode(), 0);
    // The table appears before its deal begins, so the code is read only once dealing has started.
    ASSERT_TRUE(m_h->stepUntil([&] { return table->getFrameState() == PlayPokerView::FRAME_DEALING; }, 200));
    EXPECT_EQ(table->getDealCode(), code);
}

TEST_F(MenuPlayer, BackspaceOnAnEmptyCodeClosesTheDealCodePanel)
{
    launch();
    ASSERT_TRUE(tap("dealcode_btn_up_0.png"));
    auto *panel = m_h->findFirstOf<DealCodeView>();
    ASSERT_NE(panel, nullptr);
    type("A");
    m_h->typeKey(zge::KeyCode::Backspace); // erases the A
    // Long enough for a closing panel to disappear, so finding it afterwards proves that the first
    // Backspace only erased.
    m_h->step(40);
    EXPECT_EQ(m_h->findFirstOf<DealCodeView>(), panel);
    EXPECT_EQ(panel->getTyped(), "");
    m_h->typeKey(zge::KeyCode::Backspace); // nothing left to erase: back
    m_h->step(40);
    EXPECT_EQ(m_h->findFirstOf<DealCodeView>(), nullptr);
    EXPECT_NE(FindButton(*m_h, "dealcode_btn_up_0.png"), nullptr);
}

TEST_F(MenuPlayer, TheDealCodePanelsKeysWorkByTouch)
{
    launch();
    ASSERT_TRUE(tap("dealcode_btn_up_0.png"));
    auto *panel = m_h->findFirstOf<DealCodeView>();
    ASSERT_NE(panel, nullptr);
    // A key is a plate with its character on it; tapping it types the character.
    std::vector<zge::Button *> keys;
    // The plates are picked by their shared image; the erase key has an image of its own and is
    // not among them.
    for (zge::Node *n : m_h->findAll(
             [](zge::Node *x) {
                 return dynamic_cast<zge::Button *>(x) &&
                        ImageOf(static_cast<zge::Button *>(x)->getBackgroundForState(zge::ButtonState::Normal)) ==
                            "key_up.png";
             },
             panel))
        keys.push_back(static_cast<zge::Button *>(n));
    ASSERT_EQ(keys.size(), 32u);
    // The keys come in the order of the characters, the ten digits first, so index 10 is the first
    // letter.
    ASSERT_TRUE(m_h->tapNode(keys[10])); // "A"
    ASSERT_TRUE(m_h->tapNode(keys[0]));  // "0"
    EXPECT_EQ(panel->getTyped(), "A0");
    ASSERT_TRUE(tap("key_back_up.png"));
    EXPECT_EQ(panel->getTyped(), "A");
}

// ---- focus order and classic mode ---------------------------------------------------------

TEST_F(MenuPlayer, TheKeysReachTheNewButtonsAfterTheModesAndCornerIcons)
{
    launch();
    zge::KeyboardFocus::instance().enable();
    std::vector<std::string> seen;
    // Eight buttons take the focus, and the ninth look shows it back on the first. Each look comes
    // before its Tab, so the first entry is where the focus starts.
    for (int i = 0; i < 9; ++i) {
        seen.push_back(FocusedImage());
        m_h->typeKey(zge::KeyCode::Tab);
    }
    const std::vector<std::string> want = {"freemode_btn_up_0.png", "chipmode_btn_up_0.png", "help_up_0.png",
                                           "dealcode_btn_up_0.png", "stats_btn_up.png",      "set_btn_up.png",
                                           "gamecenter_up.png",     "sound_btn_on.png",      "freemode_btn_up_0.png"};
    EXPECT_EQ(seen, want);
}

TEST_F(MenuPlayer, ClassicModeShowsTheRulesMenuOnly)
{
    // Overrides SetUp's setting, and has to come before launch, which builds the menu.
    SetClassicMode(true);
    launch();
    EXPECT_EQ(FindButton(*m_h, "stats_btn_up.png"), nullptr);
    EXPECT_EQ(FindButton(*m_h, "dealcode_btn_up_0.png"), nullptr);
    ASSERT_TRUE(tap("set_btn_up.png"));
    // The row itself exists in classic mode too; the test is that tapping it opens no options
    // page.
    zge::Node *row5 = m_h->findFirst(
        [&](zge::Node *n) { return dynamic_cast<zge::TableViewCell *>(n) && n->getTag() == 5 && m_h->isShown(n); });
    ASSERT_NE(row5, nullptr);
    ASSERT_TRUE(m_h->tapNode(row5));
    m_h->step(30);
    EXPECT_EQ(m_h->findFirstOf<OptionView>([](OptionView *v) { return v->isPlayerOptionsPage(); }), nullptr)
        << "row 5 stays empty";
}

} // namespace
