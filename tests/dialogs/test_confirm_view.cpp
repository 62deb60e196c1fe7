// ConfirmView driven through the harness: answers by button and back key, the fade, and the
// images chosen by language.
#include "ConfirmView.h"
#include "DialogTestSupport.h"
#include "TempDataDir.h"

#include "zge/Button.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <gtest/gtest.h>

namespace {

using zarn_test::RecordingDelegate;

// Fixture for the dialog tests: each test gets its own running scene and an empty call record, so
// answers counted in one test cannot come from another.
class ConfirmViewTest : public ::testing::Test
{
protected:
    // A fatal assertion in SetUp keeps the test body from running, so the tests can use the scene
    // without checking the harness again.
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        scene = zge::Scene::create();
        h.runScene(scene);
    }
    // Returns null when creation or init fails, which callers must assert on before use. Nothing
    // here adds the dialog to the scene: init itself is expected to do so, as
    // FadesInOnTopOfTheRunningScene checks.
    ConfirmView *open(int language, bool backKeyAnswersOk = true, const char *format = "clear_inquiry_msg_%d.png")
    {
        ConfirmView *v = ConfirmView::create();
        if (!v || !v->init(format, &delegate, 0.24f, language, backKeyAnswersOk))
            return nullptr;
        return v;
    }
    // Sorted by x, so b[0] is Cancel and b[1] is OK in the tests below; moving the buttons past
    // each other would swap these indexes.
    std::vector<zge::Button *> buttons(ConfirmView *v) { return zarn_test::allOf<zge::Button>(h, v); }
    // Compares addresses and never reads through v, so it can still be asked about a dialog that
    // has already been removed.
    bool inScene(ConfirmView *v)
    {
        for (zge::Node *c : scene->getChildren())
            if (c == v)
                return true;
        return false;
    }

    // Members are built in this order and destroyed in reverse, so the temporary data folder is
    // there before the harness starts and outlasts it.
    zarn_test::TempDataDir dataDir;
    zge::Harness h{1280, 720};
    zge::Scene *scene = nullptr;
    RecordingDelegate delegate;
};

TEST_F(ConfirmViewTest, FadesInOnTopOfTheRunningScene)
{
    ConfirmView *v = open(0);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(inScene(v));
    EXPECT_EQ(v->getDisplayedOpacity(), 0);
    // The fade-in is sampled halfway: 18 steps must leave the opacity strictly between the ends,
    // and 18 more must complete it.
    h.step(18);
    EXPECT_GT(v->getOpacity(), 0);
    EXPECT_LT(v->getOpacity(), 255);
    h.step(18);
    EXPECT_EQ(v->getOpacity(), 255);
    // Every part fades with the dialog.
    for (zge::Node *c : v->getChildren())
        EXPECT_EQ(c->getDisplayedOpacity(), c->getOpacity());
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(ConfirmViewTest, InitWithArgumentsAloneStillFadesEveryPart)
{
    // The table builds its dialog in one step, without the separate creation step.
    ConfirmView *v = zge::createAndInit<ConfirmView>(std::string("quit_inquiry_msg_%d.png"),
                                                     static_cast<ConfirmViewDelegate *>(&delegate), 0.24f, 0, true);
    ASSERT_NE(v, nullptr);
    // Without this check the loops below would pass on a dialog that has no parts at all.
    ASSERT_FALSE(v->getChildren().empty());
    h.step(18);
    // Displayed opacity includes the parent's, so a part that ignored the dialog's fade would
    // already show at its own full value here.
    for (zge::Node *c : v->getChildren()) {
        EXPECT_GT(c->getDisplayedOpacity(), 0);
        EXPECT_LT(c->getDisplayedOpacity(), 255) << "the part fades with the dialog";
    }
    if (const std::string path = zarn_test::screenshotPath("confirm_one_step_half_faded.png"); !path.empty()) {
        EXPECT_TRUE(h.saveScreenshot(path));
    }
    h.step(18);
    for (zge::Node *c : v->getChildren())
        EXPECT_EQ(c->getDisplayedOpacity(), c->getOpacity());
}

TEST_F(ConfirmViewTest, AnswersAndTheirFade)
{
    struct Case
    {
        const char *why;
        bool backKeyAnswersOk;
        // Codes 0 and 1 double as indexes into the sorted buttons, so b[c.action] is the tapped
        // one and b[1 - c.action] the other.
        int action; // 0 tap cancel, 1 tap OK, 2 back key, 3 escape, 4 backspace
        const char *answer;
    };
    const Case cases[] = {
        {"cancel button", true, 0, "cancel"},
        {"OK button", true, 1, "ok"},
        {"back key answers OK on the leave dialog", true, 2, "ok"},
        {"escape is the back key", true, 3, "ok"},
        {"backspace is the back key", true, 4, "ok"},
        {"back key answers Cancel on the clear-data dialog", false, 2, "cancel"},
        {"backspace likewise", false, 4, "cancel"},
        {"OK button still answers OK there", false, 1, "ok"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        delegate.calls.clear();
        // Every case opens a new dialog in the same scene, which works because the previous one
        // has been removed by the last check of the loop.
        ConfirmView *v = open(1, c.backKeyAnswersOk);
        ASSERT_NE(v, nullptr);
        // 40 steps go past the 36 of the fade-in, so the input meets a fully shown dialog.
        h.step(40);
        std::vector<zge::Button *> b = buttons(v);
        ASSERT_EQ(b.size(), 2u);
        switch (c.action) {
        case 0:
            ASSERT_TRUE(h.tapNode(b[0]));
            break;
        case 1:
            ASSERT_TRUE(h.tapNode(b[1]));
            break;
        case 2:
            h.keyReleased(zge::KeyCode::Back);
            break;
        case 3:
            h.keyReleased(zge::KeyCode::Escape);
            break;
        case 4:
            h.keyReleased(zge::KeyCode::Backspace);
            break;
        }
        // Told at once, while the dialog is still fading.
        ASSERT_EQ(delegate.calls, std::vector<std::string>{c.answer});
        EXPECT_TRUE(v->isAnswered());
        EXPECT_TRUE(inScene(v));
        // The other button stays enabled, so its later tap has to be ignored because the dialog is
        // answered, not because the button is disabled.
        if (c.action <= 1) {
            EXPECT_FALSE(b[c.action]->isEnabled()) << "the tapped button is disabled";
            EXPECT_TRUE(b[1 - c.action]->isEnabled());
        }
        // 17 steps stop just short of the end of the fade-out; the 20 further down bring the total
        // to 37, just past it.
        h.step(17);
        EXPECT_TRUE(inScene(v));
        EXPECT_LT(v->getOpacity(), 255);
        // Nothing more is answered during the fade: same button, other button, back key.
        if (c.action <= 1)
            h.tapNode(b[c.action]);
        // Picks the button that was not tapped: OK after a Cancel tap, otherwise Cancel. For the
        // key cases neither was tapped, and Cancel stands in. The tap's own result is not checked,
        // since only the number of recorded calls matters.
        h.tapNode(b[c.action == 0 ? 1 : 0]);
        h.keyReleased(zge::KeyCode::Back);
        EXPECT_EQ(delegate.calls.size(), 1u);
        h.step(20);
        EXPECT_FALSE(inScene(v)) << "removed once the 0.6 s fade has ended";
    }
}

TEST_F(ConfirmViewTest, ImagesFollowTheLanguage)
{
    struct Case
    {
        int language;
        const char *cancel;
        const char *ok;
        const char *message;
    };
    // Language 2 mixes sets: it shares the Cancel image of language 1 but has its own OK and
    // message images. Language 7 is out of range and must fall back to the images of 0.
    const Case cases[] = {
        {0, "inquiry_cancel_up_0.png", "inquiry_ok_up_0.png", "quit_inquiry_msg_0.png"},
        {1, "inquiry_cancel_up_1.png", "inquiry_ok_up_1.png", "quit_inquiry_msg_1.png"},
        {2, "inquiry_cancel_up_1.png", "inquiry_ok_up_2.png", "quit_inquiry_msg_2.png"},
        {7, "inquiry_cancel_up_0.png", "inquiry_ok_up_0.png", "quit_inquiry_msg_0.png"}, // unknown: English
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        ConfirmView *v = open(c.language, true, "quit_inquiry_msg_%d.png");
        ASSERT_NE(v, nullptr);
        std::vector<zge::Button *> b = buttons(v);
        ASSERT_EQ(b.size(), 2u);
        EXPECT_EQ(zarn_test::imageOf(b[0]), c.cancel);
        EXPECT_EQ(zarn_test::imageOf(b[1]), c.ok);
        std::vector<std::string> sprites;
        for (zge::Node *n : v->getChildren())
            if (auto *s = dynamic_cast<zge::Sprite *>(n))
                sprites.push_back(zarn_test::imageOf(s));
        // Comparing the whole list also fixes the child order, panel before message, and rules out
        // further sprites. LayoutOnThePanel relies on that order.
        EXPECT_EQ(sprites, (std::vector<std::string>{"inquiry_pannel.png", c.message}));
        // Nobody answers this dialog, so it has to be taken off by hand before the next language
        // opens.
        v->removeFromParent();
    }
}

TEST_F(ConfirmViewTest, LayoutOnThePanel)
{
    ConfirmView *v = open(0);
    ASSERT_NE(v, nullptr);
    zge::Sprite *panel = nullptr;
    zge::Sprite *message = nullptr;
    for (zge::Node *n : v->getChildren())
        if (auto *s = dynamic_cast<zge::Sprite *>(n))
            (panel ? message : panel) = s;
    ASSERT_TRUE(panel && message);
    // 640 and 360 are the middle of the 1280x720 frame. The message sits a quarter of the panel
    // height above it, the buttons as far below and a quarter of the panel width to either side.
    const zge::Rect p = panel->getBoundingBox();
    EXPECT_NEAR(p.getMidX(), 640, 0.01);
    EXPECT_NEAR(p.getMidY(), 360, 0.01);
    EXPECT_NEAR(message->getPositionY(), 360 + p.size.height / 4, 0.01);
    std::vector<zge::Button *> b = buttons(v);
    ASSERT_EQ(b.size(), 2u);
    const zge::Vec2 cancel = zge::Harness::worldCenter(b[0]), ok = zge::Harness::worldCenter(b[1]);
    EXPECT_NEAR(cancel.x, 640 - p.size.width / 4, 0.5);
    EXPECT_NEAR(ok.x, 640 + p.size.width / 4, 0.5);
    EXPECT_NEAR(cancel.y, 360 - p.size.height / 4, 0.5);
    EXPECT_NEAR(ok.y, cancel.y, 0.01);
}

TEST_F(ConfirmViewTest, BadMessagePatternStillAnswers)
{
    // The three patterns cover no number at all, a conversion other than %d, and more than one %d.
    // Each must give an empty name, because formatting them with a single int would drop the
    // number or read arguments that were not passed.
    for (const char *format : {"clear_inquiry_msg.png", "%s_%d.png", "%d_%d.png"}) {
        SCOPED_TRACE(format);
        EXPECT_EQ(ConfirmView::messageImageName(format, 1), "");
    }
    EXPECT_EQ(ConfirmView::messageImageName("clear_inquiry_msg_%d.png", 2), "clear_inquiry_msg_2.png");
    // An unusable pattern may cost the message image but must not stop the dialog from opening.
    // The key is released without any step, so an answer is also accepted before the fade-in has
    // moved.
    ConfirmView *v = open(0, true, "%s%s%s");
    ASSERT_NE(v, nullptr);
    h.keyReleased(zge::KeyCode::Back);
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"ok"});
}

} // namespace

namespace {

// Each language at two frame sizes over a plain backdrop; written when ZARN_SCREENSHOT_DIR is set.
TEST(ConfirmViewScreens, RendersInEveryLanguage)
{
    zarn_test::TempDataDir dataDir;
    for (zge::Size frame : {zge::Size{1280, 720}, zge::Size{1920, 1080}}) {
        zge::Harness h(int(frame.width), int(frame.height));
        ASSERT_TRUE(h.ok()) << h.error();
        for (int lang = 0; lang < 3; ++lang) {
            zge::Scene *scene = zge::Scene::create();
            scene->addChild(zge::ColorLayer::create({40, 110, 60, 255}));
            h.runScene(scene);
            h.step(1);
            ConfirmView *v = ConfirmView::create();
            // Lives for one language only, so the dialog that points to it is taken off the scene
            // before the iteration ends.
            RecordingDelegate delegate;
            // The menu's scale: a mode button one eighth of the screen high.
            const float s = 0.8f * 1.2f * (frame.height / 8) / 450.0f;
            // The scale comes to 0.96 * 90 / 450 = 0.192 at 720 high and 0.288 at 1080. Language 0
            // takes the clear-data message and the others the quit message, so both patterns get
            // drawn.
            ASSERT_TRUE(v &&
                        v->init(lang ? "quit_inquiry_msg_%d.png" : "clear_inquiry_msg_%d.png", &delegate, s, lang));
            h.step(40);
            // The dimming darkens the backdrop outside the panel.
            const zge::Color4B corner = h.pixelAt(5, 5);
            // The backdrop's green is 110: below 70 shows that the dimming is drawn, above 20 that
            // the backdrop still shines through it.
            EXPECT_LT(corner.g, 70);
            EXPECT_GT(corner.g, 20);
            // Language and width are both in the name, as in confirm_0_1280.png, so no picture of
            // the run overwrites another.
            const std::string path = zarn_test::screenshotPath("confirm_" + std::to_string(lang) + "_" +
                                                               std::to_string(int(frame.width)) + ".png");
            if (!path.empty()) {
                EXPECT_TRUE(h.saveScreenshot(path));
            }
            v->removeFromParent();
        }
    }
}

} // namespace
