// PullDownView and the help panel: entrance, pausing the parent, closing by button and back
// key, and the help table's labels scrolling inside it.
#include "DialogTestSupport.h"
#include "PullDownView.h"
#include "TempDataDir.h"

#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Harness.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <gtest/gtest.h>

namespace {

// A parent layer that counts the touches and keys reaching it.
struct Menu : zge::Layer
{
    ZGE_CREATE_FUNC(Menu)
    int touches = 0, keys = 0;
    // Both listeners are registered for this node, so they fall silent when the panel pauses its
    // parent. The touch listener counts at the start of a touch and claims it by returning true,
    // so one tap adds exactly one; keys are counted on release.
    bool init() override
    {
        if (!zge::Layer::init())
            return false;
        auto *t = zge::EventListenerTouchOneByOne::create();
        t->onTouchBegan = [this](zge::Touch *, zge::Event *) {
            ++touches;
            return true;
        };
        auto *k = zge::EventListenerKeyboard::create();
        k->onKeyReleased = [this](zge::KeyCode, zge::Event *) { ++keys; };
        auto *d = zge::Director::getInstance()->getEventDispatcher();
        d->addEventListenerWithSceneGraphPriority(t, this);
        d->addEventListenerWithSceneGraphPriority(k, this);
        return true;
    }
};

class PullDownViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = zge::Scene::create();
        menu = Menu::create();
        scene->addChild(menu);
        h.runScene(scene);
    }
    // Unlike a helper that waits for the entrance, this returns before any step, so a test can
    // still see the panel at its starting height.
    PullDownView *open()
    {
        PullDownView *p = PullDownView::create();
        if (!p)
            return nullptr;
        p->buildView(menu, 0.2f);
        menu->addChild(p);
        return p;
    }
    // Searches by type instead of comparing a stored pointer, so it can be asked after the panel
    // has been removed.
    bool hasPanel()
    {
        for (zge::Node *c : menu->getChildren())
            if (dynamic_cast<PullDownView *>(c))
                return true;
        return false;
    }

    zarn_test::TempDataDir dataDir;
    zge::Harness h{1280, 720};
    zge::Scene *scene = nullptr;
    Menu *menu = nullptr;
};

TEST_F(PullDownViewTest, DropsInAndPausesTheParent)
{
    PullDownView *p = open();
    ASSERT_NE(p, nullptr);
    // The panel starts one full screen height above its resting place at 0.
    EXPECT_FLOAT_EQ(p->getPositionY(), 720);
    // Half of the 24 steps that cover the 0.39 s drop, so the panel must be caught between start
    // and rest.
    h.step(12);
    EXPECT_GT(p->getPositionY(), 0);
    EXPECT_LT(p->getPositionY(), 720);
    h.step(12);
    EXPECT_FLOAT_EQ(p->getPositionY(), 0) << "down after 0.39 s";

    // The back button sits in the lower right corner.
    std::vector<zge::Button *> b = zarn_test::allOf<zge::Button>(h, p);
    ASSERT_EQ(b.size(), 1u);
    const zge::Rect box = b[0]->getWorldBoundingBox();
    EXPECT_GT(box.getMidX(), 1280 * 0.75f);
    EXPECT_LT(box.getMidY(), 720 * 0.25f);
    // The extra half unit allows for rounding when the scaled button touches the right edge.
    EXPECT_LE(box.getMaxX(), 1280.5f);

    // This point is far from the back button in the lower right corner, and Enter is not one of
    // the closing keys tried below, so neither input should close the panel.
    h.tap({100, 600});
    h.keyReleased(zge::KeyCode::Enter);
    EXPECT_EQ(menu->touches, 0) << "the menu beneath gets no touches";
    EXPECT_EQ(menu->keys, 0);
}

// All cases use the same menu, so each new panel also depends on the previous one having handed
// the input back properly. The key field is ignored when byButton is set.
TEST_F(PullDownViewTest, ClosesAndGivesTheInputBack)
{
    struct Case
    {
        const char *why;
        bool byButton;
        zge::KeyCode key;
    };
    const Case cases[] = {
        {"back button", true, zge::KeyCode::Unknown},
        {"back key", false, zge::KeyCode::Back},
        {"escape", false, zge::KeyCode::Escape},
        {"backspace", false, zge::KeyCode::Backspace},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared before opening, so the single touch expected at the end also proves that the tap
        // on the back button never reached the menu.
        menu->touches = menu->keys = 0;
        PullDownView *p = open();
        ASSERT_NE(p, nullptr);
        h.step(24);
        if (c.byButton) {
            std::vector<zge::Button *> b = zarn_test::allOf<zge::Button>(h, p);
            ASSERT_EQ(b.size(), 1u);
            ASSERT_TRUE(h.tapNode(b[0]));
        } else {
            h.keyReleased(c.key);
        }
        EXPECT_EQ(menu->keys, 0) << "the closing key does not reach the menu";
        h.keyReleased(zge::KeyCode::Back); // a second press while it pulls up changes nothing
        // After 10 of the 24 closing steps the panel is still attached and on its way up, so p may
        // still be read here. Once the remaining 14 have run, only hasPanel() is used.
        h.step(10);
        EXPECT_TRUE(hasPanel());
        EXPECT_GT(p->getPositionY(), 0);
        h.step(14);
        EXPECT_FALSE(hasPanel()) << "removed after the 0.39 s pull-up";
        EXPECT_EQ(menu->keys, 0);
        h.keyReleased(zge::KeyCode::Back);
        EXPECT_EQ(menu->keys, 1) << "the next back key reaches the menu again";
        h.tap({100, 600});
        EXPECT_EQ(menu->touches, 1);
    }
}

// Builds the panel at two frame sizes with the scale taken from the height, 0.2 for 720 lines and
// 0.3 for 1080. The 30 steps exceed the 24 the entrance needs, so the frame is at rest when it is
// read.
TEST(PullDownViewScreens, PanelAtTwoSizes)
{
    zarn_test::TempDataDir dataDir;
    for (int width : {1280, 1920}) {
        const int height = width * 9 / 16;
        zge::Harness h(width, height);
        ASSERT_TRUE(h.ok()) << h.error();
        zge::Scene *scene = zge::Scene::create();
        Menu *menu = Menu::create();
        scene->addChild(menu);
        h.runScene(scene);
        PullDownView *p = PullDownView::create();
        ASSERT_NE(p, nullptr);
        p->buildView(menu, (height / 8.0f) / 450.0f);
        menu->addChild(p);
        h.step(30);
        // The background covers the whole frame once the panel is down.
        EXPECT_EQ(h.pixelAt(2, 2).a, 255);
        // The corner diagonally opposite the first one; together they catch a background that is
        // too small or shifted in either direction.
        EXPECT_EQ(h.pixelAt(width - 2, height - 2).a, 255);
        const std::string path = zarn_test::screenshotPath("pulldown_" + std::to_string(width) + ".png");
        if (!path.empty()) {
            EXPECT_TRUE(h.saveScreenshot(path));
        }
    }
}

} // namespace
