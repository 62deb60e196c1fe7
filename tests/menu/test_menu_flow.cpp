// The main menu driven as a player would: first start and language choice, the main view's
// layout, free mode to the table, the back key.
#include "ClassicMode.h"
#include "GameData.h"
#include "MenuTestUtil.h"
#include "PlayPokerView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace zarn_test;

// A start without this file in the data directory opens on the language choice; with a stored
// language it opens on the main view.
const char kSettingsFile[] = "zarn_setting.save";

// Starts the menu scene on a fresh harness.
std::unique_ptr<zge::Harness> StartMenu(int w = 1280, int h = 720, bool draw = false)
{
    auto harness = std::make_unique<zge::Harness>(w, h, draw);
    // A harness that failed gets no scene. It is returned as it is, so that the caller's check of
    // ok() can report error().
    if (!harness->ok())
        return harness;
    harness->runScene(UIMainMenu::createScene());
    harness->step(1);
    return harness;
}

bool Has(const std::vector<std::string> &v, const std::string &s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(MenuFirstStart, ShowsTheLanguageChoiceAndWritesNothingUntilChosen)
{
    // Declared before the harness and so destroyed after it: the directory outlasts the menu that
    // uses it.
    TempDataDir data;
    auto h = StartMenu();
    ASSERT_TRUE(h->ok()) << h->error();
    h->step(40);

    std::vector<std::string> shown = ShownButtonImages(*h);
    EXPECT_EQ(shown, (std::vector<std::string>{"English_btn_up.png", "fantizhognwen_btn_up.png",
                                               "jiantizhongwen_btn_up.png"}));
    UIMainMenu *menu = RunningMenu(*h);
    ASSERT_NE(menu, nullptr);
    const float W = menu->m_fScreenWidth, H = menu->m_fScreenHeight;
    // At 720 high the scale is 90 / 450 = 0.2. It comes from the free mode image although that
    // button is not among those shown here.
    EXPECT_FLOAT_EQ(menu->m_fScale, (H / 8.0f) / 450.0f) << "freemode_btn_up_0.png is 450 px high";

    const char *images[3] = {"English_btn_up.png", "fantizhognwen_btn_up.png", "jiantizhongwen_btn_up.png"};
    zge::Button *middle = FindButton(*h, images[1]);
    ASSERT_NE(middle, nullptr);
    // Centres 1.5 button heights apart leave half a height between neighbours.
    const float d = 1.5f * middle->getContentSize().height;
    for (int i = 0; i < 3; ++i) {
        zge::Button *b = FindButton(*h, images[i]);
        ASSERT_NE(b, nullptr) << images[i];
        EXPECT_EQ(b->getTag(), i);
        EXPECT_FLOAT_EQ(b->getPositionX(), W / 2.0f);
        // y grows upwards, so the factor 1 - i puts English d above the middle, the second button
        // on it and the third d below.
        EXPECT_NEAR(b->getPositionY(), H / 2.0f + d * (1 - i), 0.01f) << images[i];
    }
    EXPECT_FALSE(data.exists(kSettingsFile));
}

// The parameter is the language number, which is also the tag of its button and the index into the
// image arrays.
class MenuLanguageChoice : public ::testing::TestWithParam<int>
{
};

TEST_P(MenuLanguageChoice, SavesTheLanguageAndTheNextStartGoesToTheMainView)
{
    const int lang = GetParam();
    const char *choice[3] = {"English_btn_up.png", "fantizhognwen_btn_up.png", "jiantizhongwen_btn_up.png"};
    // Languages 1 and 2 share one free mode image, while chip mode and help have one each:
    // language 2 shows freemode_btn_up_1.png beside chipmode_btn_up_2.png and help_up_2.png.
    const char *free[3] = {"freemode_btn_up_0.png", "freemode_btn_up_1.png", "freemode_btn_up_1.png"};
    const std::string chip = "chipmode_btn_up_" + std::to_string(lang) + ".png";
    const std::string help = "help_up_" + std::to_string(lang) + ".png";
    TempDataDir data;
    {
        // The inner scope ends the first run before the file is read back, while the data
        // directory lives on for the second start.
        auto h = StartMenu();
        ASSERT_TRUE(h->ok()) << h->error();
        h->step(40);
        zge::Button *b = FindButton(*h, choice[lang]);
        ASSERT_TRUE(h->tapNode(b));
        EXPECT_TRUE(data.exists(kSettingsFile)) << "the language is saved at once";
        EXPECT_FALSE(b->isEnabled());
        h->tapNode(b); // a second tap during the fade does nothing
        h->step(36);
        std::vector<std::string> shown = ShownButtonImages(*h);
        EXPECT_TRUE(Has(shown, free[lang]) && Has(shown, chip) && Has(shown, help)) << "main view in language " << lang;
        EXPECT_FALSE(Has(shown, choice[lang]));
        EXPECT_EQ(RunningMenu(*h)->getLanguage(), lang);
    }
    // A fresh object has to load the language from the file, so this does not depend on what the
    // first menu held in memory.
    CGameData stored;
    ASSERT_TRUE(stored.LoadGameSetting());
    EXPECT_EQ(stored.getLaguage(), lang);

    auto again = StartMenu();
    ASSERT_TRUE(again->ok());
    std::vector<std::string> shown = ShownButtonImages(*again);
    EXPECT_TRUE(Has(shown, free[lang])) << "the next start goes straight to the main view";
    EXPECT_FALSE(Has(shown, "English_btn_up.png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLanguageChoice, ::testing::Values(0, 1, 2));

// A settings file with the language, so the menu starts in its main view.
void WriteSettings(int language)
{
    // setLanguage stores the file itself, with no separate save call. Call this after the test's
    // TempDataDir exists and before StartMenu, because the view is picked when the menu starts.
    CGameData d;
    d.setLanguage(language);
}

struct LayoutCase
{
    int w, h;
    // Selects which of the two rules for the logo's scale and position the test expects.
    bool logoShrinks;
};

class MenuLayout : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(MenuLayout, ButtonColumnLogoAndTopRowFollowTheScreen)
{
    const LayoutCase c = GetParam();
    // A screen taller than wide keeps this layout in classic mode (outside it, the upright one).
    const bool classicBefore = IsClassicMode();
    // Classic mode is only ever switched on here: 640x720 turns it on, 1280x720 keeps whatever was
    // set before.
    SetClassicMode(classicBefore || c.h > c.w);
    struct Restore
    {
        bool classic;
        // The destructor also runs when an ASSERT leaves the test early, so the global mode does
        // not leak into later tests. Being declared before the harness, it runs after the menu is
        // gone.
        ~Restore() { SetClassicMode(classic); }
    } restore{classicBefore};
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMenu(c.w, c.h);
    ASSERT_TRUE(h->ok()) << h->error();
    h->step(40);
    UIMainMenu *menu = RunningMenu(*h);
    ASSERT_NE(menu, nullptr);
    const float W = float(c.w), H = float(c.h), s = menu->m_fScale;

    const char *column[3] = {"freemode_btn_up_0.png", "chipmode_btn_up_0.png", "help_up_0.png"};
    // Centres as fractions of the height, 0.1625 apart. At 720 high they are 486, 369 and 252,
    // which leaves 27 pixels between buttons 90 high.
    const float rows[3] = {0.675f, 0.5125f, 0.35f};
    zge::Button *free = FindButton(*h, column[0]);
    ASSERT_NE(free, nullptr);
    // The content size is already scaled, as the height check below shows, so bw must not be
    // multiplied by s again.
    const float bw = free->getContentSize().width;
    EXPECT_NEAR(free->getContentSize().height, H / 8.0f, 0.01f) << "a mode button is an eighth of the screen high";
    for (int i = 0; i < 3; ++i) {
        zge::Button *b = FindButton(*h, column[i]);
        ASSERT_NE(b, nullptr) << column[i];
        EXPECT_NEAR(b->getPositionX(), W - 0.88f * bw, 0.01f);
        EXPECT_NEAR(b->getPositionY(), rows[i] * H, 0.01f) << column[i];
    }

    zge::Sprite *logo = h->findFirstOf<zge::Sprite>([](zge::Sprite *sp) { return ImageOf(sp) == "game_logo_0.png"; });
    ASSERT_NE(logo, nullptr);
    const float lw = logo->getContentSize().width;
    // The centre lies 0.88 widths from the right edge, so the column's left edge is 1.38 widths
    // from it.
    const float columnLeft = W - 0.88f * bw - bw / 2.0f;
    if (c.logoShrinks) {
        // The shrunk logo is nine tenths as wide as the space left of the column, and its centre
        // at half that width puts its left edge on the screen's edge.
        EXPECT_NEAR(logo->getScale(), 0.9f * columnLeft / lw, 1e-4f);
        EXPECT_NEAR(logo->getPositionX(), lw * logo->getScale() / 2.0f, 0.01f);
    } else {
        EXPECT_FLOAT_EQ(logo->getScale(), s);
        // Dividing by 1.7 puts the centre about 0.59 widths in, so some 0.09 widths stay free on
        // the left.
        EXPECT_NEAR(logo->getPositionX(), lw * s / 1.7f, 0.01f);
    }
    EXPECT_LE(logo->getBoundingBox().getMaxX(), columnLeft + 0.01f) << "the logo stays left of the column";
    EXPECT_FLOAT_EQ(logo->getPositionY(), H / 2.0f);

    // Top row, right to left: sound, leaderboard, settings.
    zge::Button *sound = menu->m_pSoundBtn;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getTag(), 1) << "sound is on by default";
    const float sw = sound->getContentSize().width;
    // A tenth of the button's width stays free on the right, and a tenth of its height above.
    EXPECT_NEAR(sound->getPositionX(), W - sw / 2.0f - 0.1f * sw, 0.01f);
    EXPECT_NEAR(sound->getPositionY(), H - 0.6f * sound->getContentSize().height, 0.01f);
    zge::Button *board = FindButton(*h, "gamecenter_up.png");
    zge::Button *settings = FindButton(*h, "set_btn_up.png");
    ASSERT_TRUE(board && settings);
    // This step is measured in the sound button's width, the next one in the settings button's
    // own.
    EXPECT_NEAR(board->getPositionX(), sound->getPositionX() - 1.2f * sw, 0.01f);
    EXPECT_NEAR(settings->getPositionX(), board->getPositionX() - 1.2f * settings->getContentSize().width, 0.01f);
    EXPECT_FLOAT_EQ(board->getPositionY(), sound->getPositionY());
    EXPECT_FLOAT_EQ(settings->getPositionY(), sound->getPositionY());
}

// The height alone sets the scale: 640x720 has the same 90 pixel buttons as 1280x720 on half the
// width, so only there must the logo shrink.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLayout,
                         ::testing::Values(LayoutCase{1280, 720, false}, LayoutCase{1920, 1080, false},
                                           LayoutCase{800, 600, false}, LayoutCase{640, 720, true},
                                           LayoutCase{2400, 1080, false}));

TEST(MenuBackKey, EndsTheApplicationOnRelease)
{
    const zge::KeyCode keys[] = {zge::KeyCode::Back, zge::KeyCode::Escape, zge::KeyCode::Backspace};
    for (zge::KeyCode key : keys) {
        // Each key needs its own run, since the one before it ended the application. The check
        // after the press also shows that a new harness starts with the Director not ended.
        TempDataDir data;
        WriteSettings(0);
        auto h = StartMenu();
        ASSERT_TRUE(h->ok());
        h->step(5);
        h->keyPressed(key);
        EXPECT_FALSE(zge::Director::getInstance()->isEnded()) << "nothing on press";
        h->keyReleased(key);
        EXPECT_TRUE(zge::Director::getInstance()->isEnded());
    }
    // No settings are written this time, so the menu stands on the language choice.
    TempDataDir data;
    auto h = StartMenu();
    h->keyReleased(zge::KeyCode::Enter);
    EXPECT_FALSE(zge::Director::getInstance()->isEnded()) << "other keys do nothing";
    h->keyReleased(zge::KeyCode::Escape);
    EXPECT_TRUE(zge::Director::getInstance()->isEnded()) << "also on the language choice";
}

TEST(MenuFreeMode, FadesOutAndReplacesTheSceneWithTheTable)
{
    TempDataDir data;
    WriteSettings(0);
    auto h = StartMenu();
    ASSERT_TRUE(h->ok());
    h->step(40);
    // Kept only to compare with the running scene later; the menu's scene is gone once the table
    // replaces it.
    zge::Scene *menuScene = h->scene();
    zge::Button *free = FindButton(*h, "freemode_btn_up_0.png");
    ASSERT_TRUE(h->tapNode(free));
    EXPECT_FALSE(free->isEnabled());
    h->step(30);
    EXPECT_EQ(h->scene(), menuScene) << "still fading";
    PlayPokerView *table = StepUntilShown<PlayPokerView>(*h, 20);
    ASSERT_NE(table, nullptr) << "the table replaces the menu after the fade";
    EXPECT_EQ(h->findFirstOf<UIMainMenu>(), nullptr);
}

} // namespace
