// Nine-slice sprites and drawing nodes, checked by pixel on the offscreen frame.
#include "WidgetTestUtil.h"

#include "zge/DrawNode.h"
#include "zge/Layer.h"
#include "zge/NineSlice.h"
#include "zge/Scene.h"

#include <cmath>

using namespace zge;
using zge_test::near;
using zge_test::str;

namespace {
const Color4B kBlack{0, 0, 0, 255};
// The nine pieces have nine different colours, so the colour at a probe tells which piece was
// drawn there.
const Color4B kTL{255, 0, 0, 255}, kTR{0, 255, 0, 255}, kBL{0, 0, 255, 255}, kBR{255, 255, 0, 255};
const Color4B kTop{0, 255, 255, 255}, kBottom{255, 0, 255, 255}, kLeft{255, 128, 0, 255}, kRight{128, 0, 255, 255};
const Color4B kCentre{90, 90, 90, 255};

// 30 × 30 with 10-pixel caps, every piece its own colour.
Color4B pieceColour(int x, int y)
{
    // Columns and rows change at pixels 10 and 20: x = 9 is still the left cap, x = 10 is the
    // middle. Image rows count downwards, while the screen positions probed below count upwards.
    int col = x < 10 ? 0 : x < 20 ? 1 : 2, row = y < 10 ? 0 : y < 20 ? 1 : 2; // row 0 is the top
    const Color4B grid[3][3] = {{kTL, kTop, kTR}, {kLeft, kCentre, kRight}, {kBL, kBottom, kBR}};
    return grid[row][col];
}

// The rounded rectangle of the message bubble: 4 (n + 1) vertices, offsets truncated.
std::vector<Vec2> roundRect(Vec2 p, Vec2 q, float r, unsigned n)
{
    // One quarter circle of offsets serves the four corners, mirrored by the signs and walked
    // forwards or backwards so that the outline runs on without jumping.
    std::vector<Vec2> off;
    for (unsigned i = 0; i <= n; ++i) {
        // The angle falls from 90° at i = 0 to 0° at i = n, so with r = 4 the offsets run from (4,
        // 0) to (0, 4).
        double a = double(n - i) * (M_PI / 2) / double(n);
        // Truncation puts neighbouring steps on the same whole offset, so the outline holds
        // repeated points. The triangulation test depends on that.
        off.push_back({float(std::trunc(r * std::sin(a))), float(std::trunc(r * std::cos(a)))});
    }
    // Sorting the coordinates lets p and q be any two opposite corners.
    float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    std::vector<Vec2> v;
    // The top-left corner comes first, from (x0, y1 - r) up to (x0 + r, y1). With y pointing up
    // the whole outline is clockwise.
    for (unsigned i = 0; i <= n; ++i)
        v.push_back({x0 + r - off[i].x, y1 - r + off[i].y});
    // The offsets are read backwards here to carry on from the top edge down to (x1, y1 - r).
    // Testing before the decrement lets the unsigned counter visit n down to 0 and stop without
    // wrapping round.
    for (unsigned i = n + 1; i-- > 0;)
        v.push_back({x1 - r + off[i].x, y1 - r + off[i].y});
    // The bottom-right corner goes forwards again, from (x1, y0 + r) to (x1 - r, y0), and the last
    // loop closes the shape on the left side.
    for (unsigned i = 0; i <= n; ++i)
        v.push_back({x1 - r + off[i].x, y0 + r - off[i].y});
    for (unsigned i = n + 1; i-- > 0;)
        v.push_back({x0 + r - off[i].x, y0 + r - off[i].y});
    return v;
}

// Adds up triangle areas without regard to their winding. Since no area cancels another,
// overlapping triangles or ones outside the outline make the sum too large instead of hiding.
float area(const std::vector<Vec2> &tris)
{
    float a = 0;
    // Testing i + 2 keeps the three reads in range and gives 0 for an empty list.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec2 &p = tris[i], &q = tris[i + 1], &r = tris[i + 2];
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return a;
}
} // namespace

struct ShapesTest : zge_test::WidgetFixture
{
};

TEST_F(ShapesTest, NineSliceKeepsItsCornersAtAnySize)
{
    // The picture has to be on disk before create() asks for it by name.
    ASSERT_TRUE(zge_test::writePng(assets.file("nine.png"), 30, 30, pieceColour));
    struct Case
    {
        const char *why;
        Size size;
        float scale;
        float corner; // expected corner size on screen
    };
    // With scale 2, a size of 100 × 50 covers 200 × 100 on screen and its 10-pixel caps become 20.
    // At 14 × 14 two caps of 10 do not fit, so they share the width at 7 apiece.
    const Case cases[] = {
        {"wide", {200, 60}, 1, 10},
        {"tall", {40, 150}, 1, 10},
        {"its own size", {30, 30}, 1, 10},
        {"node scale scales the corners too", {100, 50}, 2, 20},
        {"smaller than two corners: they shrink", {14, 14}, 1, 7},
    };
    for (const Case &c : cases) {
        Scene *scene = startScene();
        NineSlice *n = NineSlice::create("nine.png", {10, 10, 10, 10});
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->getOriginalSize(), Size(30, 30));
        n->setPreferredSize(c.size);
        n->setScale(c.scale);
        n->setPosition(200, 150);
        scene->addChild(n);
        h->step();
        const float w = c.size.width * c.scale, hh = c.size.height * c.scale, k = c.corner;
        // The node's position is its centre. For the wide case the edges are l = 100, r = 300, b =
        // 120 and t = 180.
        const float l = 200 - w / 2, r = 200 + w / 2, b = 150 - hh / 2, t = 150 + hh / 2;
        struct Probe
        {
            const char *what;
            float x, y;
            Color4B want;
        };
        // The halves aim at pixel centres. In the wide case the top-left cap is probed at (100.5,
        // 179.5) and at (109.5, 170.5), its outermost and innermost pixels, so a cap of the wrong
        // size shows at one of them or at the edge probe below.
        const Probe probes[] = {
            {"top-left corner", l + 0.5f, t - 0.5f, kTL},
            {"top-left corner's inner pixel", l + k - 0.5f, t - k + 0.5f, kTL},
            {"top-right corner", r - 0.5f, t - 0.5f, kTR},
            {"bottom-left corner", l + 0.5f, b + 0.5f, kBL},
            {"bottom-right corner's inner pixel", r - k + 0.5f, b + k - 0.5f, kBR},
            {"outside on the left", l - 0.5f, 150, kBlack},
            {"outside above", 200, t + 0.5f, kBlack},
        };
        for (const Probe &p : probes) {
            EXPECT_TRUE(near(h->pixelAt(p.x, p.y), p.want))
                << c.why << ", " << p.what << ": " << str(h->pixelAt(p.x, p.y));
        }
        // Edges are probed only where something is left between the caps. The 14 × 14 case has w =
        // 14 against 2 × 7 + 1 = 15 and skips these checks.
        if (w > 2 * k + 1) {
            EXPECT_TRUE(near(h->pixelAt(l + k + 0.5f, t - 0.5f), kTop))
                << c.why << ": the top edge starts after the corner";
            EXPECT_TRUE(near(h->pixelAt(200, b + 0.5f), kBottom)) << c.why;
        }
        if (hh > 2 * k + 1) {
            EXPECT_TRUE(near(h->pixelAt(l + 0.5f, 150), kLeft)) << c.why;
            EXPECT_TRUE(near(h->pixelAt(r - 0.5f, 150), kRight)) << c.why;
        }
        // The centre piece needs room in both directions.
        if (w > 2 * k + 1 && hh > 2 * k + 1) {
            EXPECT_TRUE(near(h->pixelAt(200, 150), kCentre)) << c.why << ": " << str(h->pixelAt(200, 150));
        }
    }
}

TEST_F(ShapesTest, NineSliceLeavesNoSeamsAtFractionalPlaces)
{
    // With one flat colour in the picture, any other colour inside the box must come from a gap or
    // from an overlap blended twice.
    ASSERT_TRUE(zge_test::writePng(assets.file("plain.png"), 30, 30, [](int, int) {
        return Color4B{200, 200, 200, 255};
    }));
    Scene *scene = startScene();
    NineSlice *n = NineSlice::create("plain.png");
    ASSERT_NE(n, nullptr);
    // No insets were passed, and a 30-pixel picture cut in thirds gives caps of 10.
    EXPECT_FLOAT_EQ(n->getCapInsets().left, 10) << "thirds without insets";
    // Size, scale and position are chosen so that the cuts between the pieces fall between whole
    // pixels, where rounding each piece by itself would open gaps.
    n->setPreferredSize({123.4f, 77.7f});
    n->setScale(1.37f);
    n->setPosition(200.3f, 150.6f);
    scene->addChild(n);
    h->step();
    Rect box = n->getBoundingBox();
    int seams = 0;
    // The scan starts 2 units inside the box because its outer edge may be partly covered at a
    // fractional place. This row crosses both upright cuts, and the column below crosses both
    // level ones.
    for (float x = box.getMinX() + 2; x < box.getMaxX() - 2; x += 1) {
        if (!near(h->pixelAt(x, 150), {200, 200, 200, 255}))
            ++seams;
    }
    for (float y = box.getMinY() + 2; y < box.getMaxY() - 2; y += 1) {
        if (!near(h->pixelAt(200, y), {200, 200, 200, 255}))
            ++seams;
    }
    EXPECT_EQ(seams, 0);
}

TEST_F(ShapesTest, NineSliceMissingImageIsNull)
{
    EXPECT_EQ(NineSlice::create("no_such_button.png"), nullptr);
    // A null texture is turned down in the same way as a missing file.
    EXPECT_EQ(NineSlice::createWithTexture(nullptr, {0, 0, 1, 1}), nullptr);
}

TEST(Triangulation, CoversThePolygonExactly)
{
    struct Case
    {
        const char *why;
        std::vector<Vec2> outline;
        float area;
        size_t triangles;
    };
    // A simple outline of n real corners gives n - 2 triangles: the L has six, so four triangles
    // of 300 in total. Repeated and collinear points are not corners, so the seven points of that
    // row come down to a square with two triangles. A single NaN empties the result.
    const Case cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 100, 2},
        {"clockwise square", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 100, 2},
        {"L shape (concave)", {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300, 4},
        {"repeated and collinear points", {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100, 2},
        {"arrow (concave)", {{0, 0}, {10, 5}, {20, 0}, {10, 20}}, 150, 2},
        {"two points", {{0, 0}, {1, 1}}, 0, 0},
        {"all on a line", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 0, 0},
        {"not a number", {{0, 0}, {NAN, 1}, {2, 2}}, 0, 0},
    };
    for (const Case &c : cases) {
        std::vector<Vec2> t = triangulatePolygon(c.outline);
        // The count alone could hide misplaced triangles and the area alone could hide needless
        // ones, so both are checked.
        EXPECT_EQ(t.size(), c.triangles * 3) << c.why;
        EXPECT_NEAR(area(t), c.area, 1e-3) << c.why;
    }
    std::vector<Vec2> bubble = roundRect({10, 10}, {110, 60}, 4, 20);
    ASSERT_EQ(bubble.size(), 84u);
    // Entry 10 is the middle of the first corner, at 45°: 4 × 0.707 = 2.83 is truncated to 2,
    // which puts x at 12.
    EXPECT_EQ(bubble[10 + 0].x, 10 + 4 - 2) << "offset 10 of 20 snaps to (2, 2)";
    // The signed area comes out negative for this clockwise outline, hence the absolute values
    // below. The index wraps so that the last edge back to the first point is counted.
    float shoelace = 0;
    for (size_t i = 0; i < bubble.size(); ++i) {
        const Vec2 &a = bubble[i], &b = bubble[(i + 1) % bubble.size()];
        shoelace += (a.x * b.y - b.x * a.y) / 2;
    }
    EXPECT_NEAR(area(triangulatePolygon(bubble)), std::fabs(shoelace), 1e-2) << "clockwise outline, duplicate points";
    EXPECT_LT(std::fabs(shoelace), 100 * 50) << "the corners are cut";
}

TEST_F(ShapesTest, PolygonFillsWithColourAlphaAndOpacity)
{
    Scene *scene = startScene();
    DrawNode *bubble = DrawNode::create();
    ASSERT_NE(bubble, nullptr);
    // In bytes the colour is (77, 58, 41). At 70% over black that is 53.9, 40.6 and 28.7, the (54,
    // 41, 29) probed below.
    bubble->drawPolygon(roundRect({20, 20}, {180, 120}, 4, 20), Color4F(0.3019608f, 0.22745098f, 0.16078432f, 0.7f));
    scene->addChild(bubble);
    DrawNode *ell = DrawNode::create();
    ell->drawPolygon({{220, 20}, {380, 20}, {380, 80}, {280, 80}, {280, 180}, {220, 180}}, Color4B{255, 255, 255, 255});
    scene->addChild(ell);
    Layer *fading = Layer::create();
    // Without the cascade the layer's opacity would not reach its child, and the rectangle would
    // show at full strength.
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    scene->addChild(fading);
    DrawNode *half = DrawNode::create();
    half->drawSolidRect({20, 200}, {100, 280}, Color4F(1, 1, 1, 1));
    // The node's colour multiplies the colour of the shape: white times red is red, and the
    // parent's 128 then halves it over black.
    half->setColor({255, 0, 0});
    fading->addChild(half);
    h->step();
    struct Probe
    {
        const char *what;
        float x, y;
        Color4B want;
    };
    // The empty probes lie inside the bounding box but outside the outline: (20.5, 20.5) is cut
    // off by the rounding, and (330, 130) is right of the L's arm and above its foot. A plain
    // rectangle fill would fail there.
    const Probe probes[] = {
        {"bubble inside: 70% of (77,58,41) over black", 100, 70, {54, 41, 29, 255}},
        {"bubble near an edge", 21, 70, {54, 41, 29, 255}},
        {"bubble's rounded corner stays empty", 20.5f, 20.5f, kBlack},
        {"outside the bubble", 10, 70, kBlack},
        {"L shape's arm", 230, 170, {255, 255, 255, 255}},
        {"L shape's foot", 370, 30, {255, 255, 255, 255}},
        {"L shape's notch stays empty", 330, 130, kBlack},
        {"tinted, half opacity by cascade", 60, 240, {128, 0, 0, 255}},
    };
    for (const Probe &p : probes) {
        EXPECT_TRUE(near(h->pixelAt(p.x, p.y), p.want, 3)) << p.what << ": " << str(h->pixelAt(p.x, p.y));
    }
    // Three more frames without a change must not add to the raster count.
    h->step(3);
    EXPECT_EQ(bubble->getRasterCount(), 1u) << "filled once, drawn every frame";
    bubble->setPosition(7, 3);
    h->step();
    EXPECT_EQ(bubble->getRasterCount(), 1u) << "moving does not fill again";
    // The bubble's left edge is now at x = 27, so 26 is just outside. It was inside before the
    // move, so black here also shows that the old place is no longer painted.
    EXPECT_TRUE(near(h->pixelAt(26, 25), kBlack)) << "the rounded corner moved along";
    EXPECT_TRUE(near(h->pixelAt(28, 27), {54, 41, 29, 255}, 3));
    bubble->drawTriangle({0, 0}, {10, 0}, {0, 10}, Color4F(1, 1, 1, 1));
    h->step();
    EXPECT_EQ(bubble->getRasterCount(), 2u) << "a new shape fills again";
    bubble->clear();
    h->step();
    EXPECT_TRUE(near(h->pixelAt(100, 70), kBlack)) << "clear() removes the shapes";
    // The same outline and colour as at the start. The node still sits at (7, 3), so the probes
    // from after the move hold again.
    bubble->drawPolygon(roundRect({20, 20}, {180, 120}, 4, 20), Color4F(0.3019608f, 0.22745098f, 0.16078432f, 0.7f));
    h->step();
    EXPECT_EQ(bubble->getRasterCount(), 2u) << "shapes the node showed lately take their image again";
    EXPECT_TRUE(near(h->pixelAt(28, 27), {54, 41, 29, 255}, 3));
    EXPECT_TRUE(near(h->pixelAt(26, 25), kBlack));
}

TEST_F(ShapesTest, NineSliceIsPutTogetherOncePerSizeOnScreen)
{
    ASSERT_TRUE(zge_test::writePng(assets.file("nine.png"), 30, 30, pieceColour));
    Scene *scene = startScene();
    NineSlice *n = NineSlice::create("nine.png", {10, 10, 10, 10});
    ASSERT_NE(n, nullptr);
    n->setPreferredSize({120, 60});
    n->setPosition(200, 150);
    scene->addChild(n);
    struct Step
    {
        const char *what;
        std::function<void()> change;
        // The running total since the node was made, not the count for this step. The steps share
        // one node, so their order matters.
        unsigned composed;
    };
    const Step steps[] = {
        {"first frame", [] {}, 1},
        {"more frames", [] {}, 1},
        {"moving, tint and opacity",
         [&] {
             // Fractional places, tint and opacity apply when the finished picture is drawn, so
             // none of them calls for a new one.
             n->setPosition(180.4f, 140.2f);
             n->setColor({0, 255, 0});
             n->setOpacity(100);
         },
         1},
        {"a new size",
         [&] {
             // A changed width needs new pieces even though the caps keep their size. The later
             // scale of 1.5 turns 80 × 60 into 120 × 90 on screen and needs another set.
             n->setPreferredSize({80, 60});
         },
         2},
        {"a new scale changes the size on screen", [&] { n->setScale(1.5f); }, 3},
        {"new insets",
         [&] {
             n->setCapInsets({5, 5, 5, 5});
         },
         4},
    };
    for (const Step &s : steps) {
        s.change();
        // Two frames per step, so composing anew in each frame would push the count past the
        // expected total.
        h->step(2);
        EXPECT_EQ(n->getComposeCount(), s.composed) << s.what;
    }
}
