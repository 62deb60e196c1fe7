// The chip-mode panel (start, continue with and without a chip match), the help panel, the
// sound toggle and the leaderboard button.
#include "ConfirmView.h"
#include "GameData.h"
#include "HelpText.h"
#include "MenuTestUtil.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "PullDownView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/Label.h"
#include "zge/Scene.h"
#include "zge/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using namespace zarn_test;

// Settings with the language (and the sound), so the menu opens on its main view.
void WriteSettings(int language, bool soundOn = true)
{
    // The object lives just for this call; the menu gets the values through the file, so the
    // test's TempDataDir must already exist and the menu must start afterwards.
    CGameData d;
    d.setLanguage(language);
    d.setSoundOn(soundOn);
}

std::unique_ptr<zge::Harness> StartMainView(int w = 1280, int h = 720)
{
    // If the harness failed it is returned without a scene for the caller to report. Otherwise 40
    // steps take the menu past its fade-in, so its buttons can be tapped straight away.
    auto harness = std::make_unique<zge::Harness>(w, h, false);
    if (harness->ok()) {
        harness->runScene(UIMainMenu::createScene());
        harness->step(40);
    }
    return harness;
}

size_t CountSounds(const zge::Harness &h, const std::string &action, const std::string &name)
{
    // Both action and name must match, so starting and stopping the same music are counted apart.
    // The count covers the records since the last clearSounds().
    size_t n = 0;
    for (const zge::SoundRecord &r : h.sounds())
        if (r.action == action && r.name == name)
            ++n;
    return n;
}

// Opens the chip panel and lets it drop in.
PullDownView *OpenChipPanel(zge::Harness &h)
{
    // Null means that the tap was refused or that no panel appeared, so callers check the result
    // before they use it.
    if (!h.tapNode(FindButton(h, "chipmode_btn_up_0.png")))
        return nullptr;
    h.step(30);
    return h.findFirstOf<PullDownView>();
}

TEST(MenuChipPanel, OpensInTheSceneWithStartAndAGreyContinueWithoutAChipMatch)
{
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    UIMainMenu *menu = RunningMenu(*h);
    PullDownView *panel = OpenChipPanel(*h);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getParent(), h->scene()) << "the chip panel lies in the scene, not in the menu";
    // This query covers panels placed inside the menu, so it stays false although the chip panel
    // is open; the help panel makes it true.
    EXPECT_FALSE(menu->isPullDownViewInLayer());
    EXPECT_NE(FindButton(*h, "startgame_up_0.png"), nullptr);
    zge::Button *con = FindButton(*h, "continue_gray_0.png");
    ASSERT_NE(con, nullptr);
    // Tag 0 goes with the grey image of a continue that cannot be used.
    EXPECT_EQ(con->getTag(), 0);
    EXPECT_EQ(FindButton(*h, "continue_up_0.png"), nullptr);

    // The grey continue refuses with error.wav only: no click, still enabled, same scene.
    zge::Scene *scene = h->scene();
    // Sounds made while the panel was opening would otherwise enter the counts below.
    h->clearSounds();
    ASSERT_TRUE(h->tapNode(con));
    h->step(60);
    EXPECT_EQ(CountSounds(*h, "playEffect", "error.wav"), 1u);
    EXPECT_EQ(CountSounds(*h, "playEffect", "btn.wav"), 0u);
    EXPECT_TRUE(con->isEnabled());
    EXPECT_EQ(h->scene(), scene);
    // An accepted choice sets the menu's opacity to 0, so 255 shows that no fade to the table was
    // begun.
    EXPECT_EQ(menu->getOpacity(), 255);

    // While the panel is open the menu beneath takes no touches; the back key closes the panel.
    h->tapNode(FindButton(*h, "freemode_btn_up_0.png"));
    // Sixty steps are more than the 45 within which other tests see the table arrive, so a tap
    // that got through would show by now.
    h->step(60);
    EXPECT_EQ(h->scene(), scene);
    h->keyReleased(zge::KeyCode::Back);
    h->step(30);
    EXPECT_EQ(h->findFirstOf<PullDownView>(), nullptr);
    EXPECT_FALSE(zge::Director::getInstance()->isEnded());
    h->keyReleased(zge::KeyCode::Back);
    EXPECT_TRUE(zge::Director::getInstance()->isEnded()) << "the second back reaches the menu";
}

TEST(MenuChipPanel, GreyContinueIsSilentWithTheSoundOff)
{
    TempDataDir data;
    WriteSettings(0, false);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    OpenChipPanel(*h);
    // Without this the empty list below would also depend on what was recorded before the tap.
    h->clearSounds();
    ASSERT_TRUE(h->tapNode(FindButton(*h, "continue_gray_0.png")));
    h->step(5);
    EXPECT_TRUE(h->sounds().empty());
}

struct ChipCase
{
    const char *why;
    bool inProgress;
    const char *button;
    // Whether pressing the button puts the chips back to their base. It matters just when a match
    // was in progress: with none, the stored state is expected to be without a match either way.
    bool chipsReset;
};

class MenuChipStart : public ::testing::TestWithParam<ChipCase>
{
};

TEST_P(MenuChipStart, ReachesTheChipTable)
{
    const ChipCase c = GetParam();
    TempDataDir data;
    WriteSettings(0);
    {
        CGameData d;
        d.LoadChipmodeData();
        if (c.inProgress) {
            // Chips that differ from the base are what makes a match count as in progress. One
            // seat gains what another loses, so the total stays the same: with a base of 1000 the
            // two would hold 1017 and 983.
            d.m_nChip[0] = d.m_nChipBase + 17;
            d.m_nChip[2] = d.m_nChipBase - 17;
        }
        // Saved in both cases, so the start without a match also finds a chip file, one with
        // untouched chips. This has to happen before the menu starts.
        d.SaveChipmodeData();
    }
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    UIMainMenu *menu = RunningMenu(*h);
    ASSERT_NE(OpenChipPanel(*h), nullptr);
    zge::Button *b = FindButton(*h, c.button);
    ASSERT_NE(b, nullptr) << c.why;
    ASSERT_TRUE(h->tapNode(b));
    EXPECT_FALSE(b->isEnabled()) << c.why;
    // The menu is hidden at the tap itself, before any further step.
    EXPECT_EQ(menu->getOpacity(), 0) << "only the fading panel stays visible";
    PlayPokerView *table = StepUntilShown<PlayPokerView>(*h, 45);
    ASSERT_NE(table, nullptr) << c.why;
    // Mode 1 is the chip table, which tells it from the table that free mode opens.
    EXPECT_EQ(table->getMode(), 1);

    CGameData stored;
    ASSERT_TRUE(stored.LoadChipmodeData());
    // The three cases give false, false and true: a match can still be continued just when there
    // was one and the button did not reset it.
    EXPECT_EQ(stored.chipModeContinuGame(), c.inProgress && !c.chipsReset) << c.why;
    if (c.inProgress && !c.chipsReset) {
        EXPECT_EQ(stored.m_nChip[0], stored.m_nChipBase + 17) << "the chips stay as saved";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuChipStart,
    ::testing::Values(ChipCase{"start without a chip match", false, "startgame_up_0.png", true},
                      ChipCase{"start resets a chip match in progress", true, "startgame_up_0.png", true},
                      ChipCase{"continue a chip match in progress", true, "continue_up_0.png", false}));

// Once start or continue has been chosen, the panel's back key and back button are inert:
// pulling the panel up would stop its fade and leave the menu transparent but live.
TEST(MenuChipPanel, BackDuringTheFadeOutDoesNotCancelTheTable)
{
    struct Case
    {
        const char *why;
        bool byButton;
    };
    const Case cases[] = {{"back key", false}, {"back button", true}};
    for (const Case &c : cases) {
        // Each way of going back gets its own folder and harness, since the first case ends at the
        // table.
        TempDataDir data;
        WriteSettings(0);
        auto h = StartMainView();
        ASSERT_TRUE(h->ok());
        ASSERT_NE(OpenChipPanel(*h), nullptr);
        // Looked up while the panel is at rest, so that the tap can follow the start button
        // without a step in between.
        zge::Button *back = FindButton(*h, "back_btn_up_0.png");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(h->tapNode(FindButton(*h, "startgame_up_0.png")));
        if (c.byButton)
            h->tapNode(back);
        else
            h->keyReleased(zge::KeyCode::Back);
        EXPECT_NE(StepUntilShown<PlayPokerView>(*h, 45), nullptr) << c.why;
        // A back key passed on to the menu beneath would end the application, so this also shows
        // that the panel kept the key.
        EXPECT_FALSE(zge::Director::getInstance()->isEnded()) << c.why;
    }
}

TEST(MenuHelp, ShowsBothTextsInOneScrollingCellAndClosesWithTheBackKey)
{
    for (int lang = 0; lang < 3; ++lang) {
        TempDataDir data;
        WriteSettings(lang);
        auto h = StartMainView();
        ASSERT_TRUE(h->ok());
        UIMainMenu *menu = RunningMenu(*h);
        const std::string help = "help_up_" + std::to_string(lang) + ".png";
        ASSERT_TRUE(h->tapNode(FindButton(*h, help)));
        h->step(30);
        ASSERT_TRUE(menu->isPullDownViewInLayer()) << "the help panel lies in the menu";
        zge::TableView *table = h->findFirstOf<zge::TableView>();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->getLocalZOrder(), 1);
        // The sizes belong to a 1280 by 720 screen: the window is as wide as the screen and three
        // quarters of its height, and 120 is a sixth of it.
        EXPECT_FLOAT_EQ(table->getViewSize().width, 1280.0f);
        EXPECT_FLOAT_EQ(table->getViewSize().height, 540.0f);
        EXPECT_FLOAT_EQ(table->getPositionY(), 120.0f);
        ASSERT_EQ(table->getCellCount(), 1u);

        std::vector<zge::Label *> labels;
        // The search begins at the table, so labels elsewhere on the screen do not count. Its
        // filter lets labels alone through, which is what makes the static_cast valid.
        for (zge::Node *n : h->findAll([](zge::Node *n) { return dynamic_cast<zge::Label *>(n) != nullptr; }, table))
            labels.push_back(static_cast<zge::Label *>(n));
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_EQ(labels[0]->getString(), helpText[lang]);
        EXPECT_EQ(labels[1]->getString(), helpText1[lang]);
        const float h1 = labels[0]->getContentSize().height, h2 = labels[1]->getContentSize().height;
        EXPECT_FLOAT_EQ(table->getContentHeight(), h1 + h2) << "the cell is as high as both labels";
        EXPECT_GT(h1 + h2, 540.0f) << "the text is taller than the window, so it scrolls";
        // The font follows the menu's scale and is rounded to a whole size: at a scale of 0.2 it
        // is 24.
        EXPECT_FLOAT_EQ(labels[0]->getFontSize(), std::round(120.0f * menu->m_fScale));

        // A drag scrolls the text; a second help tap does nothing while open.
        const float before = table->getContainerOffset();
        h->drag({640, 200}, {640, 500}, 6);
        // The list gets time to come to rest, because the limits below are checked for the settled
        // position.
        h->step(60);
        EXPECT_NE(table->getContainerOffset(), before) << "language " << lang;
        EXPECT_GE(table->getContainerOffset(), table->getMinOffset());
        EXPECT_LE(table->getContainerOffset(), table->getMaxOffset());

        h->keyReleased(zge::KeyCode::Escape);
        h->step(30);
        EXPECT_FALSE(menu->isPullDownViewInLayer());
        EXPECT_FALSE(zge::Director::getInstance()->isEnded());
    }
}

TEST(MenuSound, ToggleStopsAndRestartsTheMusicAndSilencesClicks)
{
    TempDataDir data;
    WriteSettings(0, true);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    EXPECT_EQ(CountSounds(*h, "playMusic", "title.mp3"), 1u) << "title music at start";
    UIMainMenu *menu = RunningMenu(*h);
    zge::Button *sound = menu->m_pSoundBtn;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getTag(), 1);

    h->clearSounds();
    ASSERT_TRUE(h->tapNode(sound));
    EXPECT_EQ(sound->getTag(), 0);
    EXPECT_EQ(ImageOf(sound->getBackgroundForState(zge::ButtonState::Normal)), "sound_btn_off.png");
    // Sound off must stop the title music as well as silence later effects; both are separate
    // records.
    EXPECT_EQ(CountSounds(*h, "stopMusic", "title.mp3"), 1u) << h->sounds().size();
    EXPECT_EQ(CountSounds(*h, "playEffect", "btn.wav"), 0u) << "the toggle itself makes no click";
    {
        // Read through a new object while the menu is still running, so the value can come from
        // nothing but the file.
        CGameData stored;
        ASSERT_TRUE(stored.LoadGameSetting());
        EXPECT_FALSE(stored.isSoundOn()) << "saved at once";
    }
    h->clearSounds();
    // Opening the help normally makes a click, which makes it a fair probe for silence.
    h->tapNode(FindButton(*h, "help_up_0.png"));
    h->step(30);
    EXPECT_TRUE(h->sounds().empty()) << "no click with the sound off";
    // The help must be closed first: while a panel is open, the sound button beneath it takes no
    // taps.
    h->keyReleased(zge::KeyCode::Back);
    h->step(30);

    h->clearSounds();
    ASSERT_TRUE(h->tapNode(sound));
    EXPECT_EQ(sound->getTag(), 1);
    EXPECT_EQ(ImageOf(sound->getBackgroundForState(zge::ButtonState::Normal)), "sound_btn_on.png");
    EXPECT_EQ(CountSounds(*h, "playMusic", "title.mp3"), 1u) << "the music starts again";
    EXPECT_EQ(CountSounds(*h, "playEffect", "btn.wav"), 0u);
}

TEST(MenuStartSound, TheFirstStartPlaysTheTitleMusicWithTheDefaults)
{
    TempDataDir data;
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok());
    h.runScene(UIMainMenu::createScene());
    h.step(2);
    // With no settings file on disk, the volume and the sound state checked below are the
    // defaults.
    ASSERT_FALSE(data.exists("zarn_setting.save"));
    size_t music = 0;
    for (const zge::SoundRecord &r : h.sounds())
        if (r.action == "playMusic" && r.name == "title.mp3") {
            ++music;
            EXPECT_TRUE(r.loop);
            EXPECT_FLOAT_EQ(r.volume, 0.6f);
        }
    // The checks in the loop run for matching records alone, so without this count the test would
    // pass if no music were played at all.
    EXPECT_EQ(music, 1u);
}

TEST(MenuLeaderboard, ClicksAndSignsInAfterTheViewIsBuilt)
{
    TempDataDir data;
    WriteSettings(0);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok());
    h.runScene(UIMainMenu::createScene());
    h.step(40);
    // Drops the title music and anything else from the start, leaving the tap's own click to be
    // counted.
    h.clearSounds();
    ASSERT_TRUE(h.tapNode(FindButton(h, "gamecenter_up.png")));
    EXPECT_EQ(CountSounds(h, "playEffect", "btn.wav"), 1u);
    EXPECT_FALSE(zge::Director::getInstance()->isEnded());
}

} // namespace

namespace {

// Opens the settings view and lets it drop in.
OptionView *OpenSettings(zge::Harness &h)
{
    // Works as OpenChipPanel does: null if the tap was refused or no view appeared.
    if (!h.tapNode(FindButton(h, "set_btn_up.png")))
        return nullptr;
    h.step(30);
    return h.findFirstOf<OptionView>();
}

TEST(MenuSettings, PausesTheMenuAndClosingWithoutAChangeOnlyResumesIt)
{
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    UIMainMenu *menu = RunningMenu(*h);
    // Remembered as a mark of the current build: a rebuilt menu would have a new sound button, so
    // the same address after closing means that nothing was rebuilt.
    zge::Button *soundBefore = menu->m_pSoundBtn;
    OptionView *options = OpenSettings(*h);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->getParent(), menu);
    EXPECT_EQ(options->getTable()->getCellCount(), 10u) << "opened from the menu: with the clear-data row";

    // The menu's buttons beneath take nothing; the back key closes the view, not the game.
    zge::Scene *scene = h->scene();
    // The tap goes to the place where the covered button lies, as a player's finger would, and has
    // to end at the settings view.
    h->tap(zge::Harness::worldCenter(FindButton(*h, "freemode_btn_up_0.png")));
    h->step(60);
    EXPECT_EQ(h->scene(), scene);
    h->keyReleased(zge::KeyCode::Back);
    h->step(30);
    EXPECT_EQ(h->findFirstOf<OptionView>(), nullptr);
    EXPECT_FALSE(zge::Director::getInstance()->isEnded());
    EXPECT_EQ(menu->m_pSoundBtn, soundBefore) << "no rebuild without a language change";

    ASSERT_TRUE(h->tapNode(FindButton(*h, "freemode_btn_up_0.png")));
    EXPECT_NE(StepUntilShown<PlayPokerView>(*h, 45), nullptr) << "the menu takes input again";
}

TEST(MenuSettings, ALanguageChangeRebuildsTheMenuAndRestartsTheMusic)
{
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    UIMainMenu *menu = RunningMenu(*h);
    OptionView *options = OpenSettings(*h);
    ASSERT_NE(options, nullptr);
    zge::TableView *table = options->getTable();
    zge::TableViewCell *languageRow = nullptr;
    // cellAtIndex gives null for a row that is not on screen. Each drag moves the list up by 120
    // to bring lower rows in, and the limit of 20 keeps a missing row from looping for ever.
    for (int tries = 0; tries < 20 && !(languageRow = table->cellAtIndex(4)); ++tries)
        h->drag({640, 200}, {640, 320}, 4);
    ASSERT_NE(languageRow, nullptr);
    // The list must stand still before the tap, or the button could have moved from where it is
    // aimed.
    h->step(60);
    // The language buttons in the row carry the language number as their tag, and the search is
    // kept to this row because tags repeat elsewhere.
    zge::Button *simplified = h->findFirstOf<zge::Button>([](zge::Button *b) { return b->getTag() == 2; }, languageRow);
    ASSERT_NE(simplified, nullptr);
    ASSERT_TRUE(h->tapNode(simplified));
    EXPECT_EQ(menu->getLanguage(), 2);

    // The music from the menu's start is dropped here, so the single playMusic below belongs to
    // the closing of the settings.
    h->clearSounds();
    h->keyReleased(zge::KeyCode::Back);
    h->step(30);
    EXPECT_EQ(h->findFirstOf<OptionView>(), nullptr);
    EXPECT_EQ(CountSounds(*h, "playMusic", "title.mp3"), 1u) << "the title music starts again";
    // The first 30 steps close the view; these give the rebuilt menu time to settle before its
    // images are read.
    h->step(40);
    std::vector<std::string> shown = ShownButtonImages(*h);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "chipmode_btn_up_2.png"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "chipmode_btn_up_0.png"), shown.end());
    ASSERT_TRUE(h->tapNode(FindButton(*h, "help_up_2.png")));
    h->step(30);
    // The menu object is still the same one: a language change replaces its contents, so the
    // pointer taken at the start stays good.
    EXPECT_TRUE(menu->isPullDownViewInLayer()) << "the rebuilt menu takes input";
}

} // namespace

namespace {

// Found by the monkey: a tap on the clear-data row while the settings view pulls up must not
// leave a dialog behind that answers a view already gone.
TEST(MenuSettings, NoDialogOutlivesTheSettingsViewClosingUnderIt)
{
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMainView();
    ASSERT_TRUE(h->ok());
    OptionView *options = OpenSettings(*h);
    ASSERT_NE(options, nullptr);
    zge::TableView *table = options->getTable();
    // The clear-data row is number 6 and may lie below the window, so the list is dragged until
    // the row exists as a cell.
    for (int tries = 0; tries < 20 && !table->cellAtIndex(6); ++tries)
        h->drag({640, 200}, {640, 330}, 4);
    h->step(60);
    zge::TableViewCell *clearRow = table->cellAtIndex(6);
    ASSERT_NE(clearRow, nullptr);

    h->keyReleased(zge::KeyCode::Back); // the view starts to pull up
    // No step is made after the key, so the view is still there to be hit. The tap's result is
    // left unchecked, because what counts is whether a dialog remains.
    h->tapNode(table->cellAtIndex(6));
    h->step(40);
    ASSERT_EQ(h->findFirstOf<OptionView>(), nullptr) << "the settings view has closed";
    ConfirmView *left = h->findFirstOf<ConfirmView>();
    EXPECT_EQ(left, nullptr) << "a clear-data dialog outlives the settings view";
    if (left)
        return; // answering it would call the freed view
    // With view and dialog both gone, the back key has to reach the menu and end the application.
    h->keyReleased(zge::KeyCode::Back);
    EXPECT_TRUE(zge::Director::getInstance()->isEnded());
}

} // namespace
