// The main menu with a mode-button image that cannot be read: its scale never comes from the
// broken image, and the game ends naming the image instead of showing a menu without it.
#include "DamagedAssets.h"
#include "GameData.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/Harness.h"

#include <gtest/gtest.h>

namespace {

using zarn_test::Damage;
using zarn_test::DamagedAssets;

TEST(MenuFaults, ABrokenFreeModeImageNeitherScalesTheMenuNorLeavesItWithoutTheButton)
{
    for (Damage how : {Damage::Empty, Damage::Half, Damage::Random}) {
        SCOPED_TRACE(zarn_test::DamageName(how));
        zarn_test::TempDataDir data;
        CGameData().setLanguage(0); // not a first start: the main view is built
        DamagedAssets assets;
        assets.damage("freemode_btn_up_0.png", how);
        zge::Harness h(1280, 720, false);
        ASSERT_TRUE(h.ok()) << h.error();
        UIMainMenu *menu = UIMainMenu::create();
        ASSERT_NE(menu, nullptr);
        // The mode buttons are 450 pixels high and fill an eighth of the screen's height.
        EXPECT_FLOAT_EQ(menu->m_fScale, 720.0f / 8.0f / 450.0f);
        menu->startMainMenu();
        const std::string &why = zge::Director::getInstance()->getEndError();
        EXPECT_NE(why.find("\"freemode_btn_up_0.png\""), std::string::npos) << why;
    }
}

TEST(MenuFaults, WithoutAnyModeButtonImageTheMenuIsNotBuilt)
{
    zarn_test::TempDataDir data;
    DamagedAssets assets;
    for (const char *name : {"freemode_btn_up_0.png", "chipmode_btn_up_0.png", "help_up_0.png"})
        assets.damage(name, Damage::Random);
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok()) << h.error();
    EXPECT_EQ(UIMainMenu::createScene(), nullptr);
    EXPECT_NE(zge::Director::getInstance()->getEndError().find("\"freemode_btn_up_0.png\""), std::string::npos);
}

} // namespace
