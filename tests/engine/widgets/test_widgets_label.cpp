// System-font labels: real fonts through fontconfig, drawn offscreen and checked by pixel.
#include "WidgetTestUtil.h"

#include "zge/Label.h"
#include "zge/LabelFont.h"
#include "zge/Layer.h"
#include "zge/Scene.h"

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {
// Family name asked for by nearly every label here. The first test expects it to give a CJK face
// even for Latin text such as "Volume".
const char *kSong = "宋体";
const Color4B kBlack{0, 0, 0, 255};

// Matches on part of the path, so the folder, weight and extension of the installed font don't
// matter. A CJK font outside these three name patterns counts as not CJK.
bool isCjkFaceFile(const std::string &file)
{
    return file.find("NotoSerifCJK") != std::string::npos || file.find("NotoSansCJK") != std::string::npos ||
           file.find("wqy") != std::string::npos;
}

struct LabelTest : zge_test::WidgetFixture
{
    void SetUp() override
    {
        // Set before the base SetUp runs, so that whatever it builds from the size sees 640 × 360
        // and not the 400 × 300 defaults.
        width = 640;
        height = 360;
        WidgetFixture::SetUp();
    }
    // Columns [minX, maxX] of drawn pixels in a band of world rows; minX > maxX when none.
    std::pair<int, int> inkColumns(float y0, float y1, int x0 = 0, int x1 = -1)
    {
        // A negative x1 stands for the full frame width; x1 itself is excluded from the scan,
        // while the returned maxX is included.
        if (x1 < 0)
            x1 = width;
        // Starting values that no pixel has touched yet: with the defaults a blank band returns
        // {640, -1}, which callers detect as first > second.
        int lo = x1, hi = x0 - 1;
        // Probes pixel centres (+0.5). Both bounds are truncated to whole rows and y1 is excluded,
        // so the band 100.7 to 120.3 covers rows 100 to 119.
        for (int y = int(y0); y < int(y1); ++y)
            for (int x = x0; x < x1; ++x)
                if (!near(h->pixelAt(float(x) + 0.5f, float(y) + 0.5f), kBlack, 40)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return {lo, hi};
    }
};
} // namespace

TEST_F(LabelTest, ChineseThroughSongtiUsesACjkFaceAndDraws)
{
    Scene *scene = startScene();
    struct Case
    {
        const char *text;
        const char *lang;
    };
    const Case cases[] = {{"拿到方块3的玩家先出牌", ""}, {"拿到方塊3的玩家先出牌", "zh-tw"}, {"Volume", ""}};
    // The labels sit at y = 300, 220 and 140. The second loop walks the same values again, so both
    // loops must keep the same start and step.
    float y = 300;
    for (const Case &c : cases) {
        Label *l = Label::create(c.text, kSong, 32);
        ASSERT_NE(l, nullptr);
        l->setLanguageHint(c.lang);
        l->setPosition(320, y);
        scene->addChild(l);
        EXPECT_TRUE(isCjkFaceFile(l->getFontFace().file)) << c.text << " got " << l->getFontFace().file;
        EXPECT_GT(l->getContentSize().width, 0) << c.text;
        y -= 80;
    }
    h->step();
    y = 300;
    for (const Case &c : cases) {
        // The band is 40 high around each label's y, and labels are 80 apart, so ink from a
        // neighbouring row is not counted.
        EXPECT_GT(countDifferent({20, y - 20, 600, 40}, kBlack, 40), 100) << "ink for " << c.text;
        y -= 80;
    }
    EXPECT_TRUE(LabelFonts::instance().aliasesLoaded());
}

TEST_F(LabelTest, MeasuresTheTextItShows)
{
    Label *short1 = Label::create("Auto pass", kSong, 30);
    Label *long1 = Label::create("Auto pass Auto pass", kSong, 30);
    Label *big = Label::create("Auto pass", kSong, 60);
    Label *empty = Label::create("", kSong, 30);
    ASSERT_TRUE(short1 && long1 && big && empty);
    // No scene or frame is involved: the size must already be right when create returns.
    const Size s = short1->getContentSize();
    // Loose bounds, since the exact metrics depend on the font installed on the machine.
    EXPECT_GT(s.width, 60);
    EXPECT_GE(s.height, 30);
    EXPECT_LE(s.height, 60);
    // The long text is two copies plus a joining space, 19 characters against 2 × 9, hence the
    // wider 20% tolerance.
    EXPECT_NEAR(long1->getContentSize().width, 2 * s.width, s.width * 0.2f) << "twice the text, about twice as wide";
    EXPECT_NEAR(big->getContentSize().width, 2 * s.width, s.width * 0.1f) << "twice the size, twice as wide";
    EXPECT_NEAR(big->getContentSize().height, 2 * s.height, s.height * 0.1f);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(short1->getLineCount(), 1u);
    short1->setContentSize({5, 5});
    EXPECT_EQ(short1->getContentSize(), s) << "a label keeps its measured size";
}

TEST_F(LabelTest, WrapsToTheWidthLimitWithCentredLines)
{
    Scene *scene = startScene();
    const std::string text =
        "The one who gets diamond 3 plays first, and the card he or she plays should include diamond 3.";
    // A width of 300 with height 0 limits only the width; the height then follows from the number
    // of lines.
    Label *l = Label::create(text, kSong, 24, {300, 0}, TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(l, nullptr);
    l->setColor({254, 65, 65});
    l->setPosition(320, 180);
    scene->addChild(l);
    ASSERT_GE(l->getLineCount(), 3u);
    EXPECT_EQ(l->getContentSize().width, 300) << "the limit is the width";
    const float lineH = l->getLineHeight();
    EXPECT_NEAR(l->getContentSize().height, float(l->getLineCount()) * lineH, lineH * 0.5f);
    for (float w : l->getLineWidths())
        EXPECT_LE(w, 300);
    h->step();
    const Rect box = l->getBoundingBox();
    for (size_t i = 0; i < l->getLineCount(); ++i) {
        float top = box.getMaxY() - float(i) * lineH;
        // Two pixels are trimmed from both sides of the band, so that ink touching the line border
        // isn't credited to the wrong line.
        auto cols = inkColumns(top - lineH + 2, top - 2);
        ASSERT_LE(cols.first, cols.second) << "line " << i << " has ink";
        // Both columns are inclusive, hence the + 1: ink in columns 200 to 439 is 240 wide and has
        // its middle at (200 + 439 + 1) / 2 = 320.
        float mid = float(cols.first + cols.second + 1) / 2;
        EXPECT_NEAR(mid, 320, 3) << "line " << i << " is centred";
        EXPECT_NEAR(float(cols.second - cols.first + 1), l->getLineWidths()[i], 4) << "line " << i;
        // The 300 wide box centred on 320 spans 170 to 470.
        EXPECT_GE(cols.first, 170);
        EXPECT_LE(cols.second, 470);
    }
    // The brightest ink is the label's colour.
    Color4B best{0, 0, 0, 0};
    // Scans one row through the middle of the first line. Antialiased edges blend with the black
    // background, so only fully covered pixels reach the label's colour; red is compared because
    // it is the strongest channel of that colour.
    for (int x = 170; x < 470; ++x) {
        Color4B c = h->pixelAt(float(x), box.getMaxY() - lineH / 2);
        if (c.r > best.r)
            best = c;
    }
    EXPECT_TRUE(near(best, {254, 65, 65, 255}, 6)) << str(best);
}

TEST_F(LabelTest, AlignsInsideFixedDimensions)
{
    struct Case
    {
        const char *why;
        TextHAlignment h;
        TextVAlignment v;
        float expectLeft;   // ink's left edge relative to the box, -1: right-aligned check
        float expectTopGap; // ink band's distance from the box top, as a fraction of the free height
    };
    const Case cases[] = {
        {"left / top", TextHAlignment::Left, TextVAlignment::Top, 0, 0},
        {"centre / centre", TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {"right / bottom", TextHAlignment::Right, TextVAlignment::Bottom, 1, 1},
    };
    for (const Case &c : cases) {
        // Each case runs in a scene of its own, so the previous case's label leaves no ink in the
        // scan.
        Scene *scene = startScene();
        Label *l = Label::create("Language", kSong, 30, {400, 200}, c.h, c.v);
        ASSERT_NE(l, nullptr);
        // With the anchor at the lower left corner the box spans x 100 to 500 and y 80 to 280, the
        // numbers used in the checks below.
        l->setAnchorPoint({0, 0});
        l->setPosition(100, 80);
        scene->addChild(l);
        h->step();
        EXPECT_EQ(l->getContentSize(), Size(400, 200)) << c.why;
        const float lineW = l->getLineWidths()[0], lineH = l->getLineHeight();
        // The scan reaches 10 pixels past the box on both sides, so text spilling out would shift
        // the measured edge.
        auto cols = inkColumns(80, 280, 90, 510);
        ASSERT_LE(cols.first, cols.second) << c.why;
        float expectedLeft = 100 + c.expectLeft * (400 - lineW);
        EXPECT_NEAR(float(cols.first), expectedLeft, 4) << c.why;
        // Ink rows: find the topmost row with ink.
        int topInk = -1;
        // Goes down from the box's top row and stops at the first row with ink. If there is none,
        // topInk stays -1 and fails the lower bound below.
        for (int y = 279; y >= 80 && topInk < 0; --y)
            if (auto row = inkColumns(float(y), float(y + 1), 90, 510); row.first <= row.second)
                topInk = y;
        // With a line height of 35 the free height is 165, so the line's top is expected at 280,
        // 197.5 and 115.
        float expectedTop = 280 - c.expectTopGap * (200 - lineH);
        // Glyphs need not fill their line, so the topmost ink may lie anywhere within one line
        // height below the line's top.
        EXPECT_LE(float(topInk), expectedTop) << c.why;
        EXPECT_GE(float(topInk), expectedTop - lineH) << c.why;
    }
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextChanges)
{
    Scene *scene = startScene();
    Label *l = Label::create("point", kSong, 30);
    ASSERT_NE(l, nullptr);
    l->setPosition(320, 180);
    scene->addChild(l);
    struct Step
    {
        const char *what;
        std::function<void()> change;
        // A running total, not a count per step: the steps act in order on one label, so inserting
        // a step that renders raises every later number.
        unsigned renders;
    };
    const Step steps[] = {
        {"first frame renders", [] {}, 1},
        {"another frame does not", [] {}, 1},
        {"colour and opacity do not",
         [&] {
             l->setColor({10, 20, 30});
             l->setOpacity(90);
         },
         1},
        {"the same text does not", [&] { l->setString("point"); }, 1},
        {"a position does not", [&] { l->setPosition(300, 100); }, 1},
        {"new text does", [&] { l->setString("suit"); }, 2},
        {"a new size does", [&] { l->setFontSize(40); }, 3},
        {"a new width limit does", [&] { l->setWidth(100); }, 4},
        {"an alignment does", [&] { l->setHorizontalAlignment(TextHAlignment::Right); }, 5},
    };
    for (const Step &s : steps) {
        s.change();
        h->step();
        EXPECT_EQ(l->getRenderCount(), s.renders) << s.what;
    }
}

// Where there is no fontconfig (the browser) the host hands in the faces it ships.
TEST_F(LabelTest, BundledFacesStandInForFontconfig)
{
    LabelFonts &fonts = LabelFonts::instance();
    // Resolved before any bundled face is added, so this is fontconfig's answer; it serves as the
    // language face below and as the expected result after clearing.
    const FontFace cjk = fonts.resolve(kSong, "开", "zh-cn");
    ASSERT_TRUE(cjk.found());
    FontFace latin;
    latin.file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ASSERT_TRUE(std::ifstream(latin.file).good()) << "fonts-dejavu-core is installed by scripts/setup";
    // Empty family and language make this the catch-all. From here even "开" resolves to the Latin
    // file, until a face for zh-cn is added.
    fonts.addBundledFace("", "", latin);
    EXPECT_EQ(fonts.resolve(kSong, "Auto pass").file, latin.file) << "any family, no CJK: the catch-all face";
    EXPECT_EQ(fonts.resolve(kSong, "开", "zh-cn").file, latin.file) << "no face for the language: the catch-all";
    fonts.addBundledFace("", "zh-cn", cjk);
    EXPECT_EQ(fonts.resolve(kSong, "开", "zh-cn").file, cjk.file);
    EXPECT_EQ(fonts.resolve(kSong, "Auto pass").file, latin.file);
    Scene *scene = startScene();
    Label *label = Label::create("Auto pass", kSong, 40);
    ASSERT_NE(label, nullptr);
    label->setPosition(320, 180);
    scene->addChild(label);
    h->step();
    EXPECT_GT(countDifferent({200, 160, 240, 40}, kBlack, 40), 100) << "a bundled face draws";
    // The faces live in the shared LabelFonts instance rather than in the fixture, so the test
    // removes them itself.
    fonts.clearBundledFaces();
    EXPECT_EQ(fonts.resolve(kSong, "开", "zh-cn").file, cjk.file) << "fontconfig again";
}

TEST_F(LabelTest, FontHandlesAreSharedAndClosedAtShutdown)
{
    Scene *scene = startScene();
    // Handles may already be open, so the checks compare against this count instead of assuming
    // zero.
    const size_t before = LabelFonts::instance().openHandleCount();
    for (const char *t : {"开", "关", "On", "Off"})
        scene->addChild(Label::create(t, kSong, 21));
    // Four texts, Chinese and Latin, share one face at size 21, so they add at most one handle.
    // The check after size 22 then pins the total to exactly two more.
    EXPECT_LE(LabelFonts::instance().openHandleCount(), before + 1) << "one handle per file, index and size";
    scene->addChild(Label::create("On", kSong, 22));
    EXPECT_EQ(LabelFonts::instance().openHandleCount(), before + 2);
    // Destroys the harness early, within the test body; scene must not be used after this.
    h.reset();
    EXPECT_EQ(LabelFonts::instance().openHandleCount(), 0u) << "purge closes every handle";
}

TEST_F(LabelTest, LineFeedsKeepParagraphsAndBadInputIsSafe)
{
    // With {0, 0} there is no width limit, so only the line feed splits the text, and the leading
    // spaces must survive.
    Label *l = Label::create("     first paragraph\n     second", kSong, 20, {0, 0});
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->getLineCount(), 2u);
    EXPECT_EQ(l->getLines()[1], "     second");
    // Each invalid byte becomes its own U+FFFD (EF BF BD). 0xC0 looks like the start of a two-byte
    // sequence, but the z after it must be kept, not swallowed.
    Label *bad = Label::create("a\xFF\xC0z", kSong, 20);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->getString(), "a\xEF\xBF\xBD\xEF\xBF\xBDz");
    // NAN is a case of its own because every ordered comparison with it is false, so a plain "size
    // < minimum" test would let it through.
    for (float size : {0.0f, -3.0f, NAN}) {
        Label *odd = Label::create("x", kSong, size);
        ASSERT_NE(odd, nullptr);
        EXPECT_GT(odd->getContentSize().height, 0) << "size " << size << " falls back to the smallest";
    }
}

// A bold label: the family's bold face where fontconfig has one, the regular face drawn thicker
// where none is known (a bundled face); either way more ink than the regular label.
TEST_F(LabelTest, BoldTakesTheBoldFaceOrThickensTheRegularOne)
{
    Scene *scene = startScene();
    // Draws one label, counts its pixels and removes it, so the next call measures only its own
    // ink. It uses EXPECT with an explicit return because ASSERT's bare return doesn't fit a
    // lambda that returns int.
    auto ink = [&](bool bold) {
        Label *label = Label::create("Raise the cards", "sans-serif", 32);
        EXPECT_NE(label, nullptr);
        if (!label)
            return 0;
        label->setBold(bold);
        label->setPosition(320, 180);
        scene->addChild(label);
        h->step();
        const int n = countDifferent({20, 150, 600, 60}, kBlack, 40);
        label->removeFromParent();
        return n;
    };
    const FontFace regular = LabelFonts::instance().resolve("sans-serif", "Raise");
    const FontFace bold = LabelFonts::instance().resolve("sans-serif", "Raise", "", true);
    ASSERT_TRUE(regular.found() && bold.found());
    EXPECT_FALSE(regular.bold);
    EXPECT_TRUE(bold.bold) << bold.file << ": fontconfig's bold face";
    EXPECT_NE(bold.file, regular.file);
    // Measured before the bundled face is added below, so both labels use fontconfig's faces.
    const int thin = ink(false), thick = ink(true);
    // Asks for over 10% more ink: with thin = 2000, thick must exceed 2200. A few stray edge
    // pixels are not enough.
    EXPECT_GT(thick, thin + thin / 10) << "bold draws more ink";

    // A bundled face has no bold weight known: its glyphs are thickened.
    FontFace latin;
    latin.file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    LabelFonts::instance().addBundledFace("", "", latin);
    // Bold was asked for but the result reports a regular face, so the extra ink measured next
    // can't come from a bold font file.
    EXPECT_FALSE(LabelFonts::instance().resolve("sans-serif", "Raise", "", true).bold);
    const int bundledThin = ink(false), bundledThick = ink(true);
    EXPECT_GT(bundledThick, bundledThin + bundledThin / 10);
    LabelFonts::instance().clearBundledFaces();
}
