// Sliders and switches: values follow the finger and changes are reported.
#include "WidgetTestUtil.h"

#include "zge/Label.h"
#include "zge/Scene.h"
#include "zge/Slider.h"
#include "zge/Sprite.h"
#include "zge/Switch.h"

#include <cmath>
#include <vector>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {
const Color4B kBlack{0, 0, 0, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255};

struct ControlsTest : zge_test::WidgetFixture
{
    // The handlers of sliders and switches both append here, in order of arrival, so a test sees
    // how often a change was reported as well as its value.
    std::vector<float> reported;
    void SetUp() override
    {
        // The base set-up comes first because the pictures are then written into the fixture's
        // assets.
        WidgetFixture::SetUp();
        solidPng("track.png", 200, 10, kBlue);
        solidPng("fill.png", 200, 10, kGreen);
        solidPng("knob.png", 20, 20, kWhite);
        // Mask: opaque but for a transparent 6-pixel band on the left and right.
        ASSERT_TRUE(zge_test::writePng(assets.file("mask.png"), 100, 40, [](int x, int) {
            // Columns 0 to 5 and 94 to 99 are clear. With the switch at x 150 these are 150 to 156
            // and 244 to 250 on screen.
            return Color4B{255, 255, 255, uint8_t(x < 6 || x >= 94 ? 0 : 255)};
        }));
        // Half the size of the mask on purpose, so the switch has to stretch it.
        solidPng("on.png", 50, 20, kGreen); // scaled to the mask
        solidPng("off.png", 100, 40, kRed);
        solidPng("thumb.png", 40, 40, kWhite);
    }
    // A slider with its left end at x = 100 and its centre line at y = 150.
    Slider *makeSlider(Scene *scene, float min, float max)
    {
        Slider *s = Slider::create("track.png", "fill.png", "knob.png");
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded
        // here and null is handed back for the caller to assert on.
        EXPECT_NE(s, nullptr);
        if (!s)
            return nullptr;
        s->setMinimumValue(min);
        s->setMaximumValue(max);
        s->setValue(min);
        s->setPosition(200, 150);
        scene->addChild(s);
        // Added after the range and the value are set, so the preparation cannot end up in the
        // list.
        s->addHandler(ControlEvent::ValueChanged, [this](Ref *sender, ControlEvent) {
            reported.push_back(static_cast<Slider *>(sender)->getValue());
        });
        return s;
    }
    Switch *makeSwitch(Scene *scene)
    {
        Switch *w = Switch::create("mask.png", "on.png", "off.png", "thumb.png", Label::create("On", "宋体", 16),
                                   Label::create("Off", "宋体", 16));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->setPosition(200, 150); // spans x 150..250, y 130..170; the thumb travels 60
        scene->addChild(w);
        // On and off are stored as 1 and 0 so that switches can share the list of floats.
        w->addHandler(ControlEvent::ValueChanged, [this](Ref *sender, ControlEvent) {
            reported.push_back(static_cast<Switch *>(sender)->isOn() ? 1.0f : 0.0f);
        });
        return w;
    }
};
} // namespace

TEST_F(ControlsTest, SliderJumpsToTheTouchAndFollowsTheDrag)
{
    Scene *scene = startScene();
    Slider *s = makeSlider(scene, 1, 4);
    ASSERT_NE(s, nullptr);
    // The length comes from the 200-unit track, the height from the knob, which is taller than the
    // track.
    EXPECT_EQ(s->getContentSize(), Size(200, 20));
    h->step();
    // (150 - 100) / 200 = 0.25 of the track, and 1 + 0.25 × 3 = 1.75.
    h->tap({150, 150});
    EXPECT_FLOAT_EQ(s->getValue(), 1.75f) << "a quarter along the track";
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], 1.75f);
    reported.clear();
    // The finger lands where the value already is, so touching down reports nothing and the four
    // moves account for the four reports. The end at x = 250 is 0.75 of the track: 1 + 2.25 =
    // 3.25.
    h->drag({150, 152}, {250, 140}, 4);
    EXPECT_FLOAT_EQ(s->getValue(), 3.25f);
    EXPECT_EQ(reported.size(), 4u) << "one report per move";
    h->drag({250, 150}, {400, 150}, 2);
    EXPECT_FLOAT_EQ(s->getValue(), 4.0f) << "held at the end beyond the track";
    reported.clear();
    // x = 300 is the right end, where the value already stands at 4, and y = 171 is above the
    // slider's 140 to 160.
    h->tap({300, 150});
    h->tap({200, 171});
    EXPECT_TRUE(reported.empty()) << "touches at the maximum or beside the slider change nothing";
    // x = 92 is left of the track, which begins at 100, but within the 10 units by which a knob at
    // the end stands out. The value is held at the minimum.
    h->tap({92, 150});
    EXPECT_FLOAT_EQ(s->getValue(), 1.0f) << "the thumb standing out at the end takes touches";
    h->step();
    // Progress shows up to the thumb.
    s->setValue(2.5f);
    h->step();
    // (2.5 - 1) / 3 = 0.5, so half of the 200-unit fill picture shows.
    EXPECT_FLOAT_EQ(s->getProgress()->getTextureRect().size.width, 100);
    EXPECT_TRUE(near(h->pixelAt(120, 150), kGreen)) << str(h->pixelAt(120, 150));
    EXPECT_TRUE(near(h->pixelAt(280, 150), kBlue)) << str(h->pixelAt(280, 150));
    // The track reaches only from y 145 to 155, so white at 158 can come only from the knob.
    EXPECT_TRUE(near(h->pixelAt(200, 158), kWhite)) << "the thumb at the middle";
}

TEST_F(ControlsTest, SliderValuesFromCodeAreClampedAndSilent)
{
    Scene *scene = startScene();
    Slider *s = Slider::create("track.png", "fill.png", "knob.png");
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    // Added before any value is set, so a report from any of the calls below would be caught.
    s->addHandler(ControlEvent::ValueChanged, [this](Ref *, ControlEvent) { reported.push_back(0); });
    struct Case
    {
        const char *why;
        std::function<void()> set;
        float value;
    };
    // The rows run in order on one slider. In the fourth, 7 is above the maximum of 4; the minimum
    // of 6 then pulls the maximum up to 6, and the value reads 6.
    const Case cases[] = {
        {"value before the range",
         [&] {
             s->setValue(2.5f);
             s->setMinimumValue(1);
             s->setMaximumValue(4);
         },
         2.5f},
        {"above the maximum reads the maximum", [&] { s->setValue(9); }, 4.0f},
        {"below the minimum reads the minimum", [&] { s->setValue(-3); }, 1.0f},
        {"a minimum above the maximum moves the maximum",
         [&] {
             s->setValue(7);
             s->setMinimumValue(6);
         },
         6.0f},
        {"not a number is ignored", [&] { s->setValue(NAN); }, 6.0f},
    };
    for (const Case &c : cases) {
        c.set();
        EXPECT_FLOAT_EQ(s->getValue(), c.value) << c.why;
    }
    EXPECT_TRUE(reported.empty()) << "values set by code are not reported";
    s->setEnabled(false);
    // Widening the range brings back the 7 set earlier: the slider keeps the value it was given
    // and limits it on reading.
    s->setMaximumValue(10);
    s->setPosition(200, 150);
    h->step();
    // If it were taken, this touch at 0.75 of the track would give 6 + 0.75 × 4 = 9.
    h->tap({250, 150});
    EXPECT_FLOAT_EQ(s->getValue(), 7.0f) << "a disabled slider ignores touches";
}

TEST_F(ControlsTest, SwitchTogglesOnTapAndSettlesAfterADrag)
{
    Scene *scene = startScene();
    Switch *w = makeSwitch(scene);
    ASSERT_NE(w, nullptr);
    // The mask sets the size, not the smaller on picture.
    EXPECT_EQ(w->getContentSize(), Size(100, 40));
    EXPECT_FALSE(w->isOn());
    h->step();
    struct Case
    {
        const char *why;
        std::function<void()> gesture;
        bool on;
        std::vector<float> reports;
    };
    // Each gesture starts from the state the row before left. The thumb's centre is at x 170 when
    // off and 230 when on. A drag from 170 to 215 covers 45 of the 60 units and passes the middle;
    // one from 230 to 210 covers 20 and falls back, so nothing is reported.
    const Case cases[] = {
        {"a tap turns it on",
         [&] {
             h->tap({200, 150});
         },
         true,
         {1}},
        {"a tap turns it off again",
         [&] {
             h->tap({230, 150});
         },
         false,
         {0}},
        {"a drag past the middle turns it on",
         [&] {
             h->drag({170, 150}, {215, 150}, 5);
         },
         true,
         {1}},
        {"a short drag back settles where it was",
         [&] {
             h->drag({230, 150}, {210, 150}, 4);
         },
         true,
         {}},
        {"a drag off the end beyond the middle",
         [&] {
             h->drag({230, 150}, {100, 150}, 4);
         },
         false,
         {0}},
        {"a tap beside the switch does nothing",
         [&] {
             h->tap({260, 150});
         },
         false,
         {}},
        {"a cancelled touch does nothing",
         [&] {
             h->touchBegan({200, 150});
             h->touchCancelled();
         },
         false,
         {}},
    };
    for (const Case &c : cases) {
        // Cleared before the gesture, so the expected reports are those of this row alone.
        reported.clear();
        c.gesture();
        // The thumb may still be sliding after the finger lifts, and its position is compared with
        // an exact end value.
        h->step(12); // longer than the slide
        EXPECT_EQ(w->isOn(), c.on) << c.why;
        EXPECT_EQ(reported, c.reports) << c.why;
        EXPECT_FLOAT_EQ(w->getThumbPosition(), c.on ? 1.0f : 0.0f) << c.why;
    }
    w->setEnabled(false);
    h->tap({200, 150});
    h->step(12);
    EXPECT_FALSE(w->isOn()) << "disabled";
}

TEST_F(ControlsTest, SwitchSetFromCodeWithAndWithoutAnimation)
{
    Scene *scene = startScene();
    Switch *w = makeSwitch(scene);
    ASSERT_NE(w, nullptr);
    h->step();
    w->setOn(true);
    EXPECT_FLOAT_EQ(w->getThumbPosition(), 1.0f) << "at once";
    // The second argument asks for the slide. Without it, as above, the thumb jumps.
    w->setOn(false, true);
    EXPECT_FALSE(w->isOn()) << "the value changes at once, the thumb follows";
    // Four frames are meant to catch the thumb on its way, and the ten after that to see it
    // arrive.
    h->step(4);
    float mid = w->getThumbPosition();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    h->step(10);
    EXPECT_FLOAT_EQ(w->getThumbPosition(), 0.0f);
    EXPECT_TRUE(reported.empty()) << "changes from code are not reported";
    // Off: the red background cut by the mask, the off caption shown, the on caption hidden.
    h->step();
    // x = 247 is column 97 of the mask, inside its clear right band, so the background of the
    // scene shows.
    EXPECT_TRUE(near(h->pixelAt(247, 150), kBlack)) << "masked out: " << str(h->pixelAt(247, 150));
    // Column 90 is still opaque in the mask and well clear of the thumb, which covers 150 to 190
    // when off.
    EXPECT_TRUE(near(h->pixelAt(240, 135), kRed)) << str(h->pixelAt(240, 135));
    EXPECT_TRUE(near(h->pixelAt(170, 150), kWhite)) << "thumb at the off end";
    EXPECT_EQ(w->getOnCaption()->getDisplayedOpacity(), 0);
    EXPECT_EQ(w->getOffCaption()->getDisplayedOpacity(), 255);
    // Positions here are local to the switch: the thumb in the off place takes up 0 to 40, and the
    // caption has to sit beyond it.
    EXPECT_GT(w->getOffCaption()->getPositionX(), 40.0f) << "beside the thumb";
    w->setOn(true);
    h->step();
    // x = 160 is past the clear band and free of the thumb, which now covers 210 to 250.
    EXPECT_TRUE(near(h->pixelAt(160, 135), kGreen))
        << "the on image, scaled to the mask: " << str(h->pixelAt(160, 135));
    EXPECT_TRUE(near(h->pixelAt(230, 150), kWhite)) << "thumb at the on end";
    EXPECT_EQ(w->getOnCaption()->getDisplayedOpacity(), 255);
    EXPECT_EQ(Switch::create("mask.png", "missing.png", "off.png", "thumb.png", nullptr, nullptr), nullptr);
}
