// The menu's calls into the host, recorded by a real JVM host: the hidden banner at scene
// creation, the leaderboard sign-in 0.7 s after the main view is built (and after each
// rebuild), and the leaderboard the button shows.
#include "AdmobHelper.h"
#include "GameData.h"
#include "JvmTestSupport.h"
#include "MenuTestUtil.h"
#include "PlayPokerView.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::u16string>;

std::u16string U(const std::string &s)
{
    return std::u16string(s.begin(), s.end());
}

// The recorded calls, without the inset and banner-size queries the layout makes.
Calls Recorded()
{
    Calls out;
    for (const std::u16string &c : zarn_test::DrainCalls())
        if (c != u"getInsetLeft" && c != u"getAdViewWidth" && c != u"getAdViewHeight")
            out.push_back(c);
    return out;
}

class MenuHost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(zarn_test::TestJvm(), nullptr);
        m_saved = AppActivityClassName;
        AppActivityClassName = "org/zarn/test/RecordingActivity";
        zarn_test::ConfigureHost(0, 0, 0);
        zarn_test::DrainCalls();
    }
    void TearDown() override { AppActivityClassName = m_saved; }

    zarn_test::TempDataDir m_data;
    std::string m_saved;
};

TEST_F(MenuHost, HidesTheBannerSignsInAfterTheViewAndShowsTheMatchLeaderboard)
{
    {
        CGameData d;
        d.setLanguage(0);
    }
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok());
    h.runScene(UIMainMenu::createScene());
    Calls start = Recorded();
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].rfind(u"showAd|", 0), 0u);
    EXPECT_EQ(start[1], u"hideAd");

    h.step(41); // 0.68 s
    EXPECT_TRUE(Recorded().empty()) << "no sign-in before 0.7 s";
    h.step(2);
    EXPECT_EQ(Recorded(), Calls{u"signInLeadBoard"});

    ASSERT_TRUE(h.tapNode(zarn_test::FindButton(h, "gamecenter_up.png")));
    EXPECT_EQ(Recorded(), Calls{U(std::string("showLeaderboard|") + PlayPokerView::kLeaderboardIds[4])});
}

TEST_F(MenuHost, SignsInAgainAfterTheLanguageChoiceBuildsTheMainView)
{
    zge::Harness h(1280, 720, false);
    ASSERT_TRUE(h.ok());
    h.runScene(UIMainMenu::createScene());
    h.step(60);
    Recorded();
    ASSERT_TRUE(h.tapNode(zarn_test::FindButton(h, "fantizhognwen_btn_up.png")));
    h.step(36 + 43);
    EXPECT_EQ(Recorded(), Calls{u"signInLeadBoard"});
}

} // namespace
