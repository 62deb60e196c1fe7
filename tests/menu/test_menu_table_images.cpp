// The table's images decoded ahead on the main menu, a few a frame: building the table on the
// click then decodes nothing, whether the player waits on the menu or picks a mode as soon as
// it shows, and the images are kept when the menu is built again (a return from the table).
#include "AppDelegate.h"
#include "ConfirmView.h"
#include "GameData.h"
#include "MenuTestUtil.h"
#include "PlayPokerView.h"
#include "TableImagesAhead.h"
#include "TempDataDir.h"
#include "UIMainMenu.h"

#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace zarn_test;

class MenuTableImages : public ::testing::Test
{
protected:
    void launch()
    {
        CGameData settings; // past the language choice
        settings.setLanguage(0);
        m_h = std::make_unique<zge::Harness>(1280, 720, true);
        ASSERT_TRUE(m_h->ok()) << m_h->error();
        ASSERT_TRUE(m_h->launch(m_app));
    }
    void TearDown() override { m_h.reset(); }
    TableImagesAhead *ahead() const { return m_h->findFirstOf<TableImagesAhead>(); }
    static zge::TextureCache *cache() { return zge::Director::getInstance()->getTextureCache(); }
    // Every packaged image the table's build reads is decoded already.
    static bool allDecoded()
    {
        for (const std::string &name : PlayPokerView::ImagesOfTheBuild(0)) {
            const std::string path = zge::FileUtils::getInstance()->fullPathForFilename(name);
            if (!path.empty() && !cache()->getTextureForKey(path))
                return false;
        }
        return true;
    }

    zarn_test::TempDataDir m_data;
    AppDelegate m_app;
    std::unique_ptr<zge::Harness> m_h;
};

TEST_F(MenuTableImages, AMenuShownAWhileHasTheTableDecodedAndTheBuildDecodesNothing)
{
    launch();
    ASSERT_NE(ahead(), nullptr);
    m_h->step(TableImagesAhead::kStartFrames - 10);
    EXPECT_FALSE(ahead()->isDone()) << "nothing while the menu settles";
    EXPECT_FALSE(allDecoded());
    ASSERT_TRUE(m_h->stepUntil([&] { return ahead()->isDone(); }, 120));
    EXPECT_TRUE(allDecoded());
    EXPECT_GT(ahead()->heldCount(), 60u) << "the faces, the felt, the back, the digits";
    const size_t before = cache()->size();
    zge::Scene *table = PlayPokerView::createScene(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cache()->size(), before) << "the table's build read no image file";
}

TEST_F(MenuTableImages, AModePickedAtOnceHasTheImagesDecodedBeforeTheFadeEnds)
{
    launch();
    m_h->step(40); // the menu has faded in
    ASSERT_NE(ahead(), nullptr);
    ASSERT_FALSE(ahead()->isDone());
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "freemode_btn_up_0.png")));
    bool decodedInTime = false;
    for (int f = 0; f < 60 && !m_h->findFirstOf<PlayPokerView>(); ++f) {
        decodedInTime = allDecoded();
        m_h->step();
    }
    EXPECT_TRUE(decodedInTime) << "every image was decoded on a frame of the fade, before the table was built";
    EXPECT_NE(m_h->findFirstOf<PlayPokerView>(), nullptr);
}

TEST_F(MenuTableImages, TheMenuBackFromTheTableKeepsThemWithoutDecoding)
{
    launch();
    m_h->step(30);
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "freemode_btn_up_0.png")));
    PlayPokerView *t = StepUntilShown<PlayPokerView>(*m_h, 120);
    ASSERT_NE(t, nullptr);
    m_h->step(60);
    ASSERT_TRUE(m_h->tapNode(t->getExitButton()));
    m_h->step(40);
    ASSERT_TRUE(m_h->tapNode(FindButton(*m_h, "inquiry_ok_up_0.png")));
    ASSERT_NE(StepUntilShown<UIMainMenu>(*m_h, 120), nullptr);
    ASSERT_NE(ahead(), nullptr);
    // The free-mode table held all but the few small images of chip mode.
    EXPECT_GE(ahead()->heldCount(), PlayPokerView::ImagesOfTheBuild(0).size() - 6)
        << "the table's images are held again at once";
    m_h->step(3);
    const size_t kept = cache()->size();
    EXPECT_TRUE(m_h->stepUntil([&] { return ahead()->isDone(); }, TableImagesAhead::kStartFrames + 10));
    EXPECT_TRUE(allDecoded());
    EXPECT_LE(cache()->size(), kept + 6) << "only chip mode's were decoded again";
}

} // namespace
