// A demo scene of every widget drawn offscreen and saved as PNG (widgets_demo.png beside
// the test binary), checked at a few points.
#include "WidgetTestUtil.h"

#include "zge/Button.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"
#include "zge/Slider.h"
#include "zge/Sprite.h"
#include "zge/TableView.h"

using namespace zge;
using zge_test::near;
using zge_test::pngPixel;
using zge_test::str;

namespace {
// The bubble colour is worked out, not chosen: 0.7 × (77, 58, 41) + 0.3 × (20, 90, 40) gives about
// (60, 68, 41), the blend expected over the felt.
const Color4B kFelt{20, 90, 40, 255}, kCard{250, 250, 245, 255}, kSuit{200, 30, 30, 255}, kBlue{40, 80, 200, 255},
    kGrey{120, 120, 120, 255}, kYellow{240, 200, 40, 255}, kWhite{255, 255, 255, 255}, kRowA{60, 40, 20, 255},
    kRowB{90, 60, 30, 255}, kBubble{60, 68, 41, 255};

// Six rows of 40 make 240 units of content for a view 150 high, so the table can scroll by 90.
struct Rows : TableViewDataSource
{
    size_t cellCount(TableView *) override { return 6; }
    Size cellSize(TableView *t, size_t) override { return {t->getViewSize().width, 40}; }
    TableViewCell *cellAt(TableView *t, size_t i) override
    {
        TableViewCell *cell = t->emptyCell();
        DrawNode *bar = DrawNode::create();
        // Odd rows get the colour of kRowB and even ones that of kRowA, written as fractions, so a
        // probe can tell neighbouring rows apart.
        bar->drawSolidRect({0, 0}, {t->getViewSize().width, 40},
                           i % 2 ? Color4F(90 / 255.f, 60 / 255.f, 30 / 255.f, 1)
                                 : Color4F(60 / 255.f, 40 / 255.f, 20 / 255.f, 1));
        cell->addChild(bar);
        Label *l = Label::create(i % 2 ? "音量 Volume" : "語言設置 Language", "宋体", 18);
        l->setColor({246, 218, 123});
        // Anchored at the middle of its left side, the caption starts 10 units in and sits at half
        // the row height.
        l->setAnchorPoint({0, 0.5f});
        l->setPosition(10, 20);
        cell->addChild(l);
        return cell;
    }
};
} // namespace

struct DemoTest : zge_test::WidgetFixture
{
    void SetUp() override
    {
        // The frame size has to be set before the base SetUp so that the harness is made with it.
        width = 640;
        height = 360;
        WidgetFixture::SetUp();
        ASSERT_TRUE(zge_test::writePng(assets.file("card.png"), 60, 86, [](int x, int y) {
            return y < 20 && x < 20 ? kSuit : kCard; // a red index in the top-left corner
        }));
        ASSERT_TRUE(zge_test::writePng(assets.file("btn.png"), 60, 30, [](int x, int y) {
            // The rim is 6 pixels wide, less than the 8-pixel insets given to the nine-slice, so
            // it stays whole in the unstretched corners.
            bool rim = x < 6 || y < 6 || x >= 54 || y >= 24;
            return rim ? kWhite : kBlue;
        }));
        solidPng("track.png", 200, 12, kGrey);
        solidPng("fill.png", 200, 12, kYellow);
        ASSERT_TRUE(zge_test::writePng(assets.file("thumb.png"), 24, 24, [](int x, int y) {
            // A disc of radius 11 (11² = 121) around the middle, transparent outside.
            int dx = x - 12, dy = y - 12;
            return dx * dx + dy * dy <= 121 ? kWhite : Color4B{0, 0, 0, 0};
        }));
    }
};

TEST_F(DemoTest, EveryWidgetOnOneScreen)
{
    Scene *scene = Scene::create();
    scene->addChild(ColorLayer::create(kFelt));
    for (int i = 0; i < 3; ++i) {
        Sprite *card = Sprite::create("card.png");
        ASSERT_NE(card, nullptr);
        // The 60-wide cards stand 40 apart and overlap by 20, with the later ones on top. The
        // first one's index covers x 30 to 50, the mirrored third one's x 150 to 170.
        card->setPosition(60.0f + 40 * i, 290);
        card->setFlippedX(i == 2);
        scene->addChild(card, i);
    }
    Rows rows;
    TableView *table = TableView::create(&rows, {220, 150});
    // The view covers x 400 to 620 and y 180 to 330; the probes and the caption count below depend
    // on this.
    table->setPosition(400, 180);
    scene->addChild(table);

    DrawNode *bubble = DrawNode::create();
    bubble->drawPolygon({{170, 180}, {390, 180}, {390, 300}, {170, 300}},
                        Color4F(0.3019608f, 0.22745098f, 0.16078432f, 0.7f));
    scene->addChild(bubble);
    Label *reminder =
        Label::create("拿到方块3的玩家先出牌，且所出的牌中必须包含方块3", "宋体", 20, {190, 0}, TextHAlignment::Center);
    reminder->setColor({254, 65, 65});
    reminder->setPosition(280, 240);
    scene->addChild(reminder);

    NineSlice *bg = NineSlice::create("btn.png", {8, 8, 8, 8});
    Button *ok = Button::create(Label::create("OK", "宋体", 22), bg);
    // Centred on (120, 150), the button covers x 50 to 190 and y 125 to 175.
    ok->setPreferredSize({140, 50});
    ok->setPosition(120, 150);
    scene->addChild(ok);
    int taps = 0;
    ok->addHandler(ControlEvent::TouchUpInside, [&](Ref *, ControlEvent) { ++taps; });

    Slider *volume = Slider::create("track.png", "fill.png", "thumb.png");
    // The track runs from x 70 to 270, so 0.6 puts the thumb at 70 + 0.6 × 200 = 190.
    volume->setValue(0.6f);
    volume->setPosition(170, 60);
    scene->addChild(volume);

    h->runScene(scene);
    h->step(2);
    h->tap({120, 150});
    EXPECT_EQ(taps, 1);
    // Scroll the table by 40 without a glide.
    h->touchBegan({450, 200});
    h->touchMoved({450, 220});
    h->touchMoved({450, 240});
    // Holding the finger still for a few frames lets its speed die away before the release.
    h->step(5);
    h->touchEnded({450, 240});
    h->step();

    const std::string png = std::string(ZGE_WIDGET_OUT_DIR) + "/widgets_demo.png";
    ASSERT_TRUE(h->saveScreenshot(png));
    struct Probe
    {
        const char *what;
        int x, y; // world coordinates
        Color4B want;
    };
    // After the scroll row 1 covers y 290 to 330 and row 2 y 250 to 290. The button is probed at x
    // 80, away from its title in the middle, and the rows at x 600, near their right end, away
    // from the captions.
    const Probe probes[] = {
        {"felt", 10, 10, kFelt},
        {"card face", 60, 260, kCard},
        {"card index", 35, 328, kSuit},
        {"mirrored card's index on its right", 165, 328, kSuit},
        {"button centre", 80, 150, kBlue},
        {"button corner keeps its rim", 52, 127, kWhite},
        {"slider filled part", 80, 60, kYellow},
        {"slider track", 260, 60, kGrey},
        {"slider thumb", 190, 60, kWhite},
        {"bubble: 70% of (77,58,41) over the felt", 175, 190, kBubble},
        {"table row 1, scrolled to the top", 600, 300, kRowB},
        {"table row 2", 600, 270, kRowA},
        {"above the table", 600, 335, kFelt},
    };
    for (const Probe &p : probes) {
        // The PNG counts rows from the top and the world from the bottom, so world y 335 is image
        // row 24.
        Color4B got = pngPixel(png, p.x, height - 1 - p.y);
        EXPECT_TRUE(near(got, p.want, 4)) << p.what << ": got " << str(got) << " want " << str(p.want);
    }
    // The label must lie within the bubble's height; otherwise felt inside its box would be
    // counted as text.
    ASSERT_LE(reminder->getBoundingBox().getMaxY(), 300);
    ASSERT_GE(reminder->getBoundingBox().getMinY(), 180);
    EXPECT_GT(countDifferent(reminder->getBoundingBox(), kBubble, 30), 400) << "the Chinese text is drawn";
    EXPECT_EQ(reminder->getLineCount(), 3u);
    int caption = 0;
    for (int y = 180; y < 330; ++y)
        for (int x = 400; x < 620; ++x)
            caption += h->pixelAt(float(x), float(y)).r > 150 ? 1 : 0;
    EXPECT_GT(caption, 300) << "row captions are drawn";
}
