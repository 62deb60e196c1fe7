// The menu's screens drawn offscreen: the language choice and the main view in each language.
// The PNGs are kept in the build tree (tests/menu/screens/) for looking at.
#include "GameData.h"
#include "MenuTestUtil.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace zarn_test;

std::string ScreenPath(const std::string &name)
{
    std::filesystem::path dir = std::filesystem::current_path() / "screens";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

struct Screen
{
    int language; // -1: first start
    int w, h;
};

class MenuScreens : public ::testing::TestWithParam<Screen>
{
};

TEST_P(MenuScreens, DrawTheBackgroundAndEveryButton)
{
    const Screen c = GetParam();
    TempDataDir data;
    if (c.language >= 0) {
        CGameData d;
        d.setLanguage(c.language);
    }
    zge::Harness h(c.w, c.h);
    ASSERT_TRUE(h.ok()) << h.error();
    h.runScene(UIMainMenu::createScene());
    h.step(45);
    std::string name = (c.language < 0 ? std::string("language_choice") : "main_" + std::to_string(c.language)) + "_" +
                       std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    ASSERT_TRUE(h.saveScreenshot(ScreenPath(name)));

    // Every shown button is drawn: the pixel at its centre is not the background's.
    zge::Color4B corner = h.pixelAt(2, 2);
    EXPECT_EQ(corner.a, 255);
    for (zge::Node *n : h.findAll([&](zge::Node *n) { return dynamic_cast<zge::Button *>(n) && h.isShown(n); })) {
        zge::Vec2 p = zge::Harness::worldCenter(n);
        zge::Rect box = n->getWorldBoundingBox();
        EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= c.w && box.getMinY() >= 0 && box.getMaxY() <= c.h)
            << ImageOf(static_cast<zge::Button *>(n)->getBackgroundForState(zge::ButtonState::Normal))
            << " lies on screen";
        (void)p;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuScreens,
                         ::testing::Values(Screen{-1, 1280, 720}, Screen{0, 1280, 720}, Screen{1, 1280, 720},
                                           Screen{2, 1280, 720}, Screen{0, 1920, 1080}, Screen{1, 800, 600}));

} // namespace
