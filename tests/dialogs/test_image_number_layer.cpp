// ImageNumberLayer: glyph choice, widths, alignment, redraws and the fade, on the offscreen
// harness with the packaged digit images.
#include "AssetDirs.h"
#include "ImageNumberLayer.h"
#include "TempDataDir.h"

#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The three template lists the table uses: card counts, money, points after a match.
struct Glyphs
{
    // Holds a reference to each template, so the raw pointers in list stay valid for as long as
    // this struct lives, even after the autorelease pool is drained.
    std::vector<zge::RefPtr<zge::Sprite>> owned;
    std::vector<zge::Sprite *> list;

    // An image that fails to load is still added as null, which keeps the index of every later
    // glyph right and lets complete() report the gap.
    void add(const std::string &name)
    {
        zge::Sprite *s = zge::Sprite::create(name);
        owned.emplace_back(s);
        list.push_back(s);
    }
    static Glyphs digits(const std::string &pattern)
    {
        Glyphs g;
        for (int i = 0; i < 10; ++i)
            g.add(pattern + std::to_string(i) + ".png");
        return g;
    }
    static Glyphs counts() { return digits("pai_num_"); }
    // The minus follows the ten digits and so has index 10. There is no index 11, which is why
    // positive amounts are drawn without a sign.
    static Glyphs money()
    {
        Glyphs g = digits("jinqian_num_");
        g.add("jinqian_minus.png");
        return g;
    }
    // The order matters: minus is index 10 and plus is index 11, and the expected glyph lists
    // below are written with these numbers.
    static Glyphs points()
    {
        Glyphs g = digits("cal_num_hong_");
        g.add("cal_jian.png");
        g.add("cal_jia.png");
        return g;
    }
    // Has to be asserted before w() or h() is called, since both read through the template
    // pointer.
    bool complete() const
    {
        return std::none_of(list.begin(), list.end(), [](zge::Sprite *s) { return s == nullptr; });
    }
    float w(size_t i, float scale) const { return list[i]->getContentSize().width * scale; }
    float h(size_t i, float scale) const { return list[i]->getContentSize().height * scale; }
};

// A glyph as seen by the tests: which template image it shows, and where.
struct Seen
{
    const zge::Texture *texture;
    zge::Vec2 centre;
    zge::Size size;
};

// Reads back what the layer has drawn. Sorting by centre makes the result independent of the order
// in which the glyphs were added, so index 0 is the leftmost one.
std::vector<Seen> glyphsOf(ImageNumberLayer *layer)
{
    std::vector<Seen> out;
    for (zge::Node *n : layer->getChildren()) {
        auto *s = dynamic_cast<zge::Sprite *>(n);
        if (!s)
            continue;
        zge::Rect box = s->getBoundingBox();
        out.push_back({s->getTexture(), {box.getMidX(), box.getMidY()}, box.size});
    }
    std::sort(out.begin(), out.end(), [](const Seen &a, const Seen &b) { return a.centre.x < b.centre.x; });
    return out;
}

class ImageNumberLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(h.ok()) << h.error();
        zarn::UsePackagedAssetFolders(); // the digits are loaded here, before any screen
        scene = zge::Scene::create();
        parent = zge::Layer::create();
        scene->addChild(parent);
        h.runScene(scene);
    }
    // Declared before the harness so that the temporary folder exists first and is removed last.
    zarn_test::TempDataDir dataDir;
    zge::Harness h{1280, 720};
    zge::Scene *scene = nullptr;
    zge::Layer *parent = nullptr;
};

TEST_F(ImageNumberLayerTest, GlyphChoiceAndLeftLayout)
{
    struct Case
    {
        const char *why;
        int list; // 0 counts, 1 money, 2 points
        int value;
        std::vector<int> glyphs; // template indexes, left to right
    };
    // The last row is the edge case: the magnitude of the smallest int, 2147483648, does not fit
    // in an int, so plain negation would overflow. Its final digit must come out as 8, where the
    // largest int ends in 7.
    const std::vector<Case> cases = {
        {"zero: one digit, never a sign", 2, 0, {0}},
        {"counts list has no signs", 0, -13, {1, 3}},
        {"money list: minus before the digits", 1, -7, {10, 7}},
        {"money list: no plus for positives", 1, 7, {7}},
        {"points list: plus", 2, 47, {11, 4, 7}},
        {"points list: minus", 2, -47, {10, 4, 7}},
        {"four digits, most significant first", 0, 1000, {1, 0, 0, 0}},
        {"largest int", 1, 2147483647, {2, 1, 4, 7, 4, 8, 3, 6, 4, 7}},
        {"smallest int keeps its magnitude", 1, -2147483647 - 1, {10, 2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
    };
    const std::vector<Glyphs> lists = {Glyphs::counts(), Glyphs::money(), Glyphs::points()};
    for (const Glyphs &g : lists)
        ASSERT_TRUE(g.complete()) << "a packaged digit image is missing";

    const float scale = 0.75f, x = 200.0f, y = 300.0f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Glyphs &g = lists[c.list];
        ImageNumberLayer *layer = ImageNumberLayer::create(g.list, scale, 255);
        ASSERT_NE(layer, nullptr);
        layer->DrawNumberAtLeft(c.value, x, y, parent);
        EXPECT_EQ(layer->getParent(), parent);

        // The sizes must agree before the loop, which uses one index for both lists.
        std::vector<Seen> seen = glyphsOf(layer);
        ASSERT_EQ(seen.size(), c.glyphs.size());
        const float dw = g.w(0, scale), dh = g.h(0, scale);
        // Follows the centre of the next digit, not its left edge: without a sign the first digit
        // is centred on x itself. For -47 the minus is centred at 200, the 4 one sign width
        // further right and the 7 one digit width after that.
        float cursor = x;
        for (size_t i = 0; i < seen.size(); ++i) {
            const int idx = c.glyphs[i];
            EXPECT_EQ(seen[i].texture, g.list[idx]->getTexture()) << "glyph " << i;
            // Signs are told from digits by index alone, and they differ in two ways: they keep
            // their own size, and they are lined up by the bottom edge instead of the centre.
            if (idx >= 10) {
                // The sign sits at x at its own size, bottom-aligned with the digits.
                EXPECT_FLOAT_EQ(seen[i].centre.x, x);
                EXPECT_NEAR(seen[i].size.width, g.w(idx, scale), 1e-3);
                EXPECT_NEAR(seen[i].centre.y - seen[i].size.height / 2, y - dh / 2, 1e-3);
                cursor = x + g.w(idx, scale);
            } else {
                // Every digit at digit 0's size, whatever its own image measures.
                EXPECT_NEAR(seen[i].centre.x, cursor, 1e-3);
                EXPECT_NEAR(seen[i].centre.y, y, 1e-3);
                EXPECT_NEAR(seen[i].size.width, dw, 1e-3);
                EXPECT_NEAR(seen[i].size.height, dh, 1e-3);
                cursor += dw;
            }
        }
        layer->removeFromParent();
    }
}

TEST_F(ImageNumberLayerTest, RightAndCentreAlignment)
{
    Glyphs counts = Glyphs::counts(), points = Glyphs::points();
    ASSERT_TRUE(counts.complete() && points.complete());
    const float x = 640.0f, y = 100.0f;

    ImageNumberLayer *right = ImageNumberLayer::create(points.list, 1.0f, 255);
    ASSERT_NE(right, nullptr);
    // Right alignment runs backwards from the last digit: 7 is centred at 640 and 4 at 640 - dw,
    // which leaves the cursor at 640 - 2 * dw. The sign then goes one sign width further left.
    right->DrawNumberAtRight(-47, x, y, parent);
    std::vector<Seen> r = glyphsOf(right);
    ASSERT_EQ(r.size(), 3u);
    const float dw = points.w(0, 1.0f), sw = points.w(10, 1.0f);
    EXPECT_NEAR(r[2].centre.x, x, 1e-3) << "last digit centred at x";
    EXPECT_NEAR(r[1].centre.x, x - dw, 1e-3);
    EXPECT_NEAR(r[0].centre.x, x - 2 * dw - sw, 1e-3) << "sign one sign width left of the cursor";
    EXPECT_EQ(r[0].texture, points.list[10]->getTexture());

    ImageNumberLayer *centre = ImageNumberLayer::create(counts.list, 1.0f, 255);
    ASSERT_NE(centre, nullptr);
    centre->DrawNumberAtCenter(13, x, y, parent);
    std::vector<Seen> c = glyphsOf(centre);
    ASSERT_EQ(c.size(), 2u);
    const float cdw = counts.w(0, 1.0f);
    // With two digits the centres lie half a digit width to either side of x, so the row as a
    // whole is centred.
    EXPECT_NEAR(c[0].centre.x, x - cdw / 2, 1e-3);
    EXPECT_NEAR(c[1].centre.x, x + cdw / 2, 1e-3);

    centre->DrawNumberAtCenter(13, x, y, parent);
    ImageNumberLayer *signedCentre = ImageNumberLayer::create(points.list, 1.0f, 255);
    ASSERT_NE(signedCentre, nullptr);
    signedCentre->DrawNumberAtCenter(13, x, y, parent);
    std::vector<Seen> s = glyphsOf(signedCentre);
    ASSERT_EQ(s.size(), 3u);
    // Drawn with the points list, 13 becomes plus, 1, 3. The midpoint between the outer centres
    // must still be x, so the digits shift right to make room for the sign.
    EXPECT_NEAR((s.front().centre.x + s.back().centre.x) / 2, x, 1e-3) << "sign joins the centred row";
    EXPECT_NEAR(s[2].centre.x - s[1].centre.x, points.w(0, 1.0f), 1e-3);
}

TEST_F(ImageNumberLayerTest, RedrawReplacesGlyphsAndMovesParent)
{
    Glyphs money = Glyphs::money();
    ASSERT_TRUE(money.complete());
    zge::Layer *other = zge::Layer::create();
    scene->addChild(other);

    // Only the parent holds the layer: a redraw must not free it on the way.
    ImageNumberLayer *layer = ImageNumberLayer::create(money.list, 1.0f, 255);
    ASSERT_NE(layer, nullptr);
    layer->DrawNumberAtLeft(-12345, 10, 10, parent);
    h.step(2); // the autorelease pool is drained: the parent's reference is the only one
    // Five digits and the minus. The redraw with 8 must leave one glyph, which shows that the old
    // ones are cleared and not added to.
    EXPECT_EQ(glyphsOf(layer).size(), 6u);
    // Drawing into another parent moves the layer: the old parent must end up empty, as a node has
    // one parent at a time.
    layer->DrawNumberAtLeft(8, 10, 10, other);
    EXPECT_EQ(layer->getParent(), other);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    ASSERT_EQ(glyphsOf(layer).size(), 1u);
    EXPECT_EQ(glyphsOf(layer)[0].texture, money.list[8]->getTexture());
    h.step(2);

    // The same template twice in one number: the second one is a copy.
    layer->DrawNumberAtRight(77, 300, 10, other);
    std::vector<Seen> sevens = glyphsOf(layer);
    ASSERT_EQ(sevens.size(), 2u);
    EXPECT_EQ(sevens[0].texture, sevens[1].texture);
    h.step(1);
    EXPECT_TRUE(h.isShown(layer));
}

TEST_F(ImageNumberLayerTest, IncompleteListDrawsNothing)
{
    Glyphs g = Glyphs::counts();
    // Nine templates leave out digit 9. The number 42 does not need it, yet nothing may be drawn:
    // the list is judged as a whole, while the layer is still attached to its parent.
    std::vector<zge::Sprite *> shortList(g.list.begin(), g.list.begin() + 9);
    ImageNumberLayer *layer = ImageNumberLayer::create(shortList, 1.0f, 255);
    ASSERT_NE(layer, nullptr);
    layer->DrawNumberAtCenter(42, 100, 100, parent);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getParent(), parent);

    ImageNumberLayer *noParent = ImageNumberLayer::create(g.list, 1.0f, 255);
    ASSERT_NE(noParent, nullptr);
    // A null parent is allowed: the glyph is built but the layer stays unattached.
    noParent->DrawNumberAtLeft(5, 0, 0, nullptr);
    EXPECT_EQ(noParent->getParent(), nullptr);
    EXPECT_EQ(noParent->getChildrenCount(), 1u);
}

TEST_F(ImageNumberLayerTest, FadeInRunsFromTransparentToOpaque)
{
    Glyphs g = Glyphs::points();
    ASSERT_TRUE(g.complete());
    ImageNumberLayer *layer = ImageNumberLayer::create(g.list, 1.0f, 255);
    ASSERT_NE(layer, nullptr);
    // A negative number puts the sign into the row as well, so the loops below also check that it
    // fades with the digits.
    layer->DrawNumberAtLeft(-305, 400, 400, parent);
    layer->fadeIn();
    for (zge::Node *n : layer->getChildren())
        EXPECT_EQ(n->getDisplayedOpacity(), 0);
    // Halfway through the fade the limits of 60 and 200 leave wide room around the middle value,
    // so small timing differences do not matter.
    h.step(18);
    for (zge::Node *n : layer->getChildren()) {
        EXPECT_GT(n->getDisplayedOpacity(), 60);
        EXPECT_LT(n->getDisplayedOpacity(), 200);
    }
    h.step(18);
    for (zge::Node *n : layer->getChildren())
        EXPECT_EQ(n->getDisplayedOpacity(), 255);

    // The layer's own opacity cascades to its glyphs.
    layer->setOpacity(100);
    // The glyphs were at 255 just before, so the layer's 100 passes through to them unchanged.
    for (zge::Node *n : layer->getChildren())
        EXPECT_EQ(n->getDisplayedOpacity(), 100);
}

TEST_F(ImageNumberLayerTest, DrawsVisiblePixels)
{
    Glyphs g = Glyphs::money();
    ASSERT_TRUE(g.complete());
    ImageNumberLayer *layer = ImageNumberLayer::create(g.list, 2.0f, 255);
    ASSERT_NE(layer, nullptr);
    zge::ColorLayer *bg = zge::ColorLayer::create({0, 0, 0, 255});
    // Placed at -1, behind the number's parent. Being black, it adds nothing to the pixel sums
    // counted below.
    scene->addChild(bg, -1);
    layer->DrawNumberAtCenter(-90, 640, 360, parent);
    h.step(1);
    int lit = 0;
    const float dw = g.w(0, 2.0f), dh = g.h(0, 2.0f);
    // Samples every second pixel in a box four digit widths wide and one digit high around the
    // centre, enough to hold the minus and both digits of -90.
    for (float px = 640 - 2 * dw; px < 640 + 2 * dw; px += 2)
        for (float py = 360 - dh / 2; py < 360 + dh / 2; py += 2) {
            zge::Color4B c = h.pixelAt(px, py);
            // The three channels add up to 765 at most, so 90 skips near-black pixels but still
            // counts dim glyph edges.
            if (c.r + c.g + c.b > 90)
                ++lit;
        }
    EXPECT_GT(lit, 20) << "the number leaves no mark on the frame";
    EXPECT_TRUE(h.saveScreenshot(dataDir.file("numbers.png")));
}

} // namespace
