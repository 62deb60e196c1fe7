// The keyboard and the mouse on the menu screens: the focus each screen opens with, Tab and
// the arrows, Enter and Space pressing through the buttons' own handlers, the ring and the
// hover look (none in classic mode), the wheel and the keys over the help, the settings'
// slider and options from the keys, and the menu laid out again for a resized window.
#include "AppDelegate.h"
#include "ClassicMode.h"
#include "ConfirmView.h"
#include "GameData.h"
#include "MenuTestUtil.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "PullDownView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/KeyboardFocus.h"
#include "zge/Slider.h"
#include "zge/TableView.h"
#include "zge/View.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace zarn_test;
using zge::KeyCode;

void WriteSettings(int language)
{
    CGameData d;
    d.setLanguage(language);
    d.setSoundOn(true);
}

std::string FocusedImage()
{
    zge::Control *c = zge::KeyboardFocus::instance().focused();
    return c ? ImageOf(static_cast<zge::Button *>(c)->getBackgroundForState(zge::ButtonState::Normal)) : "";
}

// The application launched on a drawing harness, past the menu's fade-in.
class MenuKeys : public ::testing::Test
{
protected:
    void launch(int w = 1280, int h = 720)
    {
        m_h = std::make_unique<zge::Harness>(w, h, true);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        ASSERT_TRUE(m_h->launch(m_app));
        m_h->step(40);
    }
    void TearDown() override
    {
        m_h.reset();
        SetClassicMode(false);
    }
    // A screenshot of the running screen (PNG files of equal frames are equal).
    std::string shot(const std::string &name)
    {
        std::string path = m_data.path() + name + ".png";
        EXPECT_TRUE(m_h->saveScreenshot(path));
        return path;
    }

    TempDataDir m_data;
    AppDelegate m_app;
    std::unique_ptr<zge::Harness> m_h;
};

bool SameFile(const std::string &a, const std::string &b)
{
    FILE *fa = std::fopen(a.c_str(), "rb"), *fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        int ca = std::fgetc(fa), cb = std::fgetc(fb);
        same = ca == cb;
        if (ca == EOF || cb == EOF)
            break;
    }
    if (fa)
        std::fclose(fa);
    if (fb)
        std::fclose(fb);
    return same;
}

TEST_F(MenuKeys, FirstStartFocusesEnglishAndEnterChoosesIt)
{
    launch();
    EXPECT_EQ(FocusedImage(), "English_btn_up.png");
    m_h->typeKey(KeyCode::Down);
    EXPECT_EQ(FocusedImage(), "fantizhognwen_btn_up.png");
    m_h->typeKey(KeyCode::Tab);
    EXPECT_EQ(FocusedImage(), "jiantizhongwen_btn_up.png");
    m_h->typeKey(KeyCode::Tab); // wraps
    EXPECT_EQ(FocusedImage(), "English_btn_up.png");
    m_h->typeKey(KeyCode::Tab, zge::kModShift);
    EXPECT_EQ(FocusedImage(), "jiantizhongwen_btn_up.png");
    m_h->typeKey(KeyCode::Up);
    m_h->clearSounds();
    m_h->typeKey(KeyCode::Enter); // through the button's own handler: its sound, the language saved
    m_h->step(60);
    EXPECT_TRUE(m_data.exists("zarn_setting.save"));
    EXPECT_EQ(CGameData().getLaguage(), 1);
    bool clicked = false;
    for (const zge::SoundRecord &r : m_h->sounds())
        clicked = clicked || r.name == "btn.wav";
    EXPECT_TRUE(clicked) << "the button's own sound";
    // The main view that follows opens on free mode.
    EXPECT_EQ(FocusedImage(), "freemode_btn_up_1.png");
}

TEST_F(MenuKeys, MainMenuOrderIsTheModesThenTheCornerIcons)
{
    SetClassicMode(true); // the rules' menu (test_menu_player.cpp has the statistics and deal codes)
    WriteSettings(0);
    launch();
    const char *order[] = {"freemode_btn_up_0.png", "chipmode_btn_up_0.png", "help_up_0.png",
                           "set_btn_up.png",        "gamecenter_up.png",     "sound_btn_on.png"};
    for (const char *image : order) {
        EXPECT_EQ(FocusedImage(), image);
        m_h->typeKey(KeyCode::Tab);
    }
    EXPECT_EQ(FocusedImage(), order[0]);
    // Space presses too: chip mode opens its panel, whose first button takes the focus.
    m_h->typeKey(KeyCode::Tab);
    m_h->typeKey(KeyCode::Space);
    m_h->step(30);
    ASSERT_NE(m_h->findFirstOf<PullDownView>(), nullptr);
    EXPECT_EQ(FocusedImage(), "startgame_up_0.png");
    // Escape stays the back key; the menu's focus comes back.
    m_h->keyPressed(KeyCode::Escape);
    m_h->keyReleased(KeyCode::Escape);
    m_h->step(60);
    EXPECT_EQ(m_h->findFirstOf<PullDownView>(), nullptr);
    EXPECT_EQ(FocusedImage(), "freemode_btn_up_0.png");
}

TEST_F(MenuKeys, AnInactiveButtonsKeyGivesTheErrorSoundAndNothingElse)
{
    WriteSettings(0); // no chip match to continue: "continue" is gray
    launch();
    m_h->typeKey(KeyCode::Tab);
    m_h->typeKey(KeyCode::Enter);
    m_h->step(30);
    ASSERT_NE(m_h->findFirstOf<PullDownView>(), nullptr);
    m_h->typeKey(KeyCode::Down);
    ASSERT_EQ(FocusedImage(), "continue_gray_0.png");
    m_h->clearSounds();
    zge::Scene *before = m_h->scene();
    m_h->typeKey(KeyCode::Enter);
    m_h->step(60);
    ASSERT_EQ(m_h->sounds().size(), 1u);
    EXPECT_EQ(m_h->sounds()[0].name, "error.wav");
    EXPECT_EQ(m_h->scene(), before);
    EXPECT_NE(m_h->findFirstOf<PullDownView>(), nullptr);
}

TEST_F(MenuKeys, RingAndHoverAreDrawnExceptInClassicMode)
{
    WriteSettings(0);
    for (bool classic : {false, true}) {
        SetClassicMode(classic);
        launch();
        zge::Button *chip = FindButton(*m_h, "chipmode_btn_up_0.png");
        ASSERT_NE(chip, nullptr);
        const zge::Rect box = chip->getWorldBoundingBox();
        m_h->hover({5, 5}); // nothing under the pointer
        const std::string plain = shot("plain");
        m_h->hover({box.getMidX(), box.getMidY()});
        const std::string hovered = shot("hovered");
        m_h->typeKey(KeyCode::Tab);
        const std::string focused = shot("focused");
        EXPECT_EQ(SameFile(plain, hovered), classic) << "hover look, classic " << classic;
        EXPECT_EQ(SameFile(hovered, focused), classic) << "focus ring, classic " << classic;
        // Keys work either way.
        EXPECT_EQ(FocusedImage(), "chipmode_btn_up_0.png");
        m_h.reset();
    }
}

TEST_F(MenuKeys, WheelScrollsTheHelpAndTheSettings)
{
    WriteSettings(0);
    launch();
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "help_up_0.png")));
    m_h->step(30);
    zge::TableView *help = m_h->findFirstOf<zge::TableView>();
    ASSERT_NE(help, nullptr);
    const zge::Vec2 over = zge::Harness::worldCenter(help);
    const float top = help->getContainerOffset();
    m_h->scroll(over, -3); // towards the user: further down the text
    EXPECT_GT(help->getContainerOffset(), top);
    m_h->scroll(over, 10);
    EXPECT_FLOAT_EQ(help->getContainerOffset(), top) << "stops at the top";
    m_h->keyReleased(KeyCode::Escape);
    m_h->step(60);

    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "set_btn_up.png")));
    m_h->step(30);
    OptionView *options = m_h->findFirstOf<OptionView>();
    ASSERT_NE(options, nullptr);
    zge::TableView *rows = options->getTable();
    ASSERT_NE(rows, nullptr);
    // The rows fit the window here: the list scrolls only as far as it can, that is not at all.
    const float start = rows->getContainerOffset();
    ASSERT_FLOAT_EQ(rows->getMinOffset(), rows->getMaxOffset());
    m_h->scroll(zge::Harness::worldCenter(rows), -2);
    EXPECT_FLOAT_EQ(rows->getContainerOffset(), start);
}

TEST_F(MenuKeys, ResizedWindowGetsAMenuLaidOutForIt)
{
    WriteSettings(0);
    launch(1280, 720);
    UIMainMenu *menu = RunningMenu(*m_h);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(m_h->resize(1000, 1000));
    // Meanwhile the old layout is shown whole, letterboxed.
    EXPECT_EQ(zge::Director::getInstance()->getView()->getEffectivePolicy(), zge::ResolutionPolicy::ShowAll);
    EXPECT_EQ(m_h->pixelAt(640, 360).a, 255);
    m_h->step(30);
    UIMainMenu *again = RunningMenu(*m_h);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, menu);
    EXPECT_FLOAT_EQ(again->m_fScreenWidth, 1000);
    EXPECT_FLOAT_EQ(again->m_fScreenHeight, 1000);
    EXPECT_FLOAT_EQ(zge::Director::getInstance()->getView()->getScaleX(), 1.0f);
    EXPECT_EQ(FocusedImage(), "freemode_btn_up_0.png");
    // A panel open during a resize: the menu waits for it to close.
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "help_up_0.png")));
    m_h->step(30);
    ASSERT_TRUE(m_h->resize(1280, 720));
    m_h->step(60);
    EXPECT_EQ(RunningMenu(*m_h), again);
    m_h->keyReleased(KeyCode::Escape);
    m_h->step(90);
    ASSERT_NE(RunningMenu(*m_h), nullptr);
    EXPECT_FLOAT_EQ(RunningMenu(*m_h)->m_fScreenWidth, 1280);
}

} // namespace

namespace {

TEST_F(MenuKeys, TheSettingsSlidersAndRowsAreReachedByKeys)
{
    SetClassicMode(true); // the rules' rows: row 5 is empty
    WriteSettings(0);
    launch();
    for (int i = 0; i < 3; ++i)
        m_h->typeKey(KeyCode::Tab); // past the three mode buttons: the settings icon
    ASSERT_EQ(FocusedImage(), "set_btn_up.png");
    m_h->typeKey(KeyCode::Enter);
    m_h->step(30);
    OptionView *options = m_h->findFirstOf<OptionView>();
    ASSERT_NE(options, nullptr);
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    // Tab through the panel: the volume slider answers Left/Right with its value.
    zge::Slider *slider = nullptr;
    for (int i = 0; i < 30 && !slider; ++i) {
        slider = dynamic_cast<zge::Slider *>(focus.focused());
        if (!slider)
            m_h->typeKey(KeyCode::Tab);
    }
    ASSERT_NE(slider, nullptr) << "a slider takes the focus";
    const float before = slider->getValue();
    const float tenth = (slider->getMaximumValue() - slider->getMinimumValue()) / 10;
    m_h->typeKey(before > slider->getMinimumValue() ? KeyCode::Left : KeyCode::Right);
    EXPECT_NEAR(std::abs(slider->getValue() - before), tenth, 1e-4f);
    EXPECT_EQ(focus.focused(), slider) << "Left/Right stay on the slider";
    // A row pressed through the table's delegate (clear data) is a stop too: Enter opens its dialog.
    zge::FocusProxy *row = nullptr;
    for (int i = 0; i < 30 && !row; ++i) {
        row = dynamic_cast<zge::FocusProxy *>(focus.focused());
        if (!row)
            m_h->typeKey(KeyCode::Tab);
    }
    ASSERT_NE(row, nullptr) << "the clear-data row takes the focus";
    m_h->typeKey(KeyCode::Enter);
    m_h->step(30);
    EXPECT_NE(m_h->findFirstOf<ConfirmView>(), nullptr);
}

} // namespace

namespace {

// The row of a table view a node lies in (kNoIndex when none).
size_t RowOf(const zge::Node *n)
{
    for (; n; n = n->getParent())
        if (auto *cell = dynamic_cast<const zge::TableViewCell *>(n))
            return cell->getIndex();
    return zge::TableViewCell::kNoIndex;
}

TEST_F(MenuKeys, TheHelpScrollsFromTheKeyboard)
{
    WriteSettings(0);
    launch();
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "help_up_0.png")));
    m_h->step(30);
    zge::TableView *help = m_h->findFirstOf<zge::TableView>();
    ASSERT_NE(help, nullptr);
    ASSERT_GT(help->getMaxOffset(), help->getMinOffset()) << "the rules are longer than the window";
    const float top = help->getContainerOffset();
    ASSERT_FLOAT_EQ(top, help->getMinOffset());
    const float line = std::max(40.0f, help->getViewSize().height / 10);
    const float page = help->getViewSize().height - line;
    const struct
    {
        KeyCode key;
        float want; // offset after the key
        const char *why;
    } cases[] = {
        {KeyCode::Down, top + line, "Down: a line further down"},
        {KeyCode::Down, top + 2 * line, "again"},
        {KeyCode::Up, top + line, "Up: a line back"},
        {KeyCode::PageDown, std::min(top + line + page, help->getMaxOffset()), "Page Down: a window less a line"},
        {KeyCode::PageUp, top, "Page Up: back, stopping at the top"},
        {KeyCode::End, help->getMaxOffset(), "End: the end of the rules"},
        {KeyCode::Down, help->getMaxOffset(), "stops at the end"},
        {KeyCode::Home, top, "Home: the top"},
    };
    for (const auto &c : cases) {
        m_h->typeKey(c.key);
        EXPECT_FLOAT_EQ(help->getContainerOffset(), c.want) << c.why;
    }
    EXPECT_EQ(FocusedImage(), "back_btn_up_0.png") << "the keys scroll, the focus stays on back";
    m_h->typeKey(KeyCode::Enter);
    m_h->step(40);
    EXPECT_EQ(m_h->findFirstOf<PullDownView>(), nullptr) << "Enter on back closes the help";
}

TEST_F(MenuKeys, SettingsKeepTheFocusOnTheOptionChosenAndEnterLeavesTheSliderAlone)
{
    WriteSettings(0);
    launch();
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "set_btn_up.png")));
    m_h->step(30);
    OptionView *options = m_h->findFirstOf<OptionView>();
    ASSERT_NE(options, nullptr);
    zge::KeyboardFocus &focus = zge::KeyboardFocus::instance();
    auto tabTo = [&](const std::function<bool(zge::Control *)> &want) {
        for (int i = 0; i < 40; ++i) {
            if (want(focus.focused()))
                return true;
            m_h->typeKey(KeyCode::Tab);
        }
        return false;
    };
    // Enter on the volume slider does not move it; Left/Right do.
    ASSERT_TRUE(tabTo([](zge::Control *c) { return c && c->getTag() == 0 && dynamic_cast<zge::Slider *>(c); }));
    auto *volume = static_cast<zge::Slider *>(focus.focused());
    const float before = volume->getValue();
    m_h->clearSounds();
    m_h->typeKey(KeyCode::Enter);
    m_h->typeKey(KeyCode::Space);
    EXPECT_FLOAT_EQ(volume->getValue(), before);
    EXPECT_FLOAT_EQ(CGameData().getVolume(), before) << "nothing saved";
    EXPECT_EQ(focus.focused(), volume);
    m_h->typeKey(KeyCode::Left);
    EXPECT_LT(volume->getValue(), before);

    // Choosing a segment rebuilds the rows; the focus stays on the segment chosen.
    const struct
    {
        size_t row;
        int segment;
        const char *why;
    } cases[] = {
        {3, 1, "the flush comparison: suit"},
        {3, 0, "and back to points"},
        {4, 1, "a language: the rows are drawn again in it"},
        {4, 0, "back to English"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(tabTo([&](zge::Control *f) { return f && RowOf(f) == c.row && f->getTag() == c.segment; }));
        zge::Control *pressed = focus.focused();
        m_h->typeKey(KeyCode::Enter);
        m_h->step(2);
        zge::Control *now = focus.focused();
        ASSERT_NE(now, nullptr);
        EXPECT_NE(now, pressed) << "the row was built again";
        EXPECT_EQ(RowOf(now), c.row);
        EXPECT_EQ(now->getTag(), c.segment);
    }
    EXPECT_EQ(CGameData().getLaguage(), 0);
    EXPECT_FALSE(CGameData().isFiveSameSuitCompareBySuit());
}

} // namespace
