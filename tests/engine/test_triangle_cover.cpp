// The row-by-row triangle coverage gives exactly the pixels SDL's software renderer fills, so
// shapes look the same whichever of the two fills them.
#include "TriangleCover.h"

#include "zge/DrawNode.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace zge;

namespace {

// Scans from the top row down, left to right, so the pixel reported is the first in that order.
// Both masks must have the same size, as only a's width and height are used.
std::string firstDifference(const CoverMask &a, const CoverMask &b)
{
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const size_t i = size_t(y) * size_t(a.w) + size_t(x);
            if (a.bits[i] != b.bits[i])
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): " + std::to_string(a.bits[i]) +
                       " here, " + std::to_string(b.bits[i]) + " by SDL";
        }
    return "";
}

// Covers the triangles both ways; "" when they agree, else where they differ. false in
// `covered` when the row-by-row way left them to SDL.
std::string compareWithSdl(const std::vector<float> &xy, int w, int h, bool &covered)
{
    CoverMask ours, sdl;
    ours.reset(w, h);
    sdl.reset(w, h);
    covered = coverTriangles(xy, ours);
    if (!coverTrianglesWithSdl(xy, sdl))
        return "SDL did not draw";
    // An empty result here means nothing was compared, not that the two agree, so callers must
    // look at covered as well.
    if (!covered)
        return "";
    const std::string d = firstDifference(ours, sdl);
    if (!d.empty())
        return d;
    // lo is the first column allowed and hi is one past the last. Bounds wider than the covered
    // pixels pass; a covered pixel outside them does not.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            if (ours.bits[size_t(y) * size_t(w) + size_t(x)] && (x < ours.lo[size_t(y)] || x >= ours.hi[size_t(y)]))
                return "row " + std::to_string(y) + " covers a pixel outside its bounds";
    }
    return "";
}

// A rounded rectangle's triangles as the shapes cut them (corners of `steps` segments, offsets
// cut to whole units as the table's outlines are).
std::vector<float> roundRect(float x0, float y0, float x1, float y1, float r, int steps)
{
    std::vector<Vec2> outline;
    const float cx[4] = {x0 + r, x1 - r, x1 - r, x0 + r}, cy[4] = {y0 + r, y0 + r, y1 - r, y1 - r};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i <= steps; ++i) {
            // Each corner is a quarter turn, starting at its leftmost point for the top left one
            // and going on clockwise with y down. With r 14 and 8 steps, the second point's
            // offsets of -13.73 and -2.73 are cut to -13 and -2.
            const double a = M_PI + c * M_PI / 2 + i * (M_PI / 2) / steps;
            outline.emplace_back(cx[c] + float(std::trunc(r * std::cos(a))),
                                 cy[c] + float(std::trunc(r * std::sin(a))));
        }
    std::vector<float> xy;
    for (const Vec2 &p : triangulatePolygon(outline))
        xy.insert(xy.end(), {p.x, p.y});
    return xy;
}

} // namespace

TEST(TriangleCover, AgreesWithSdlOnShapesOfTheTable)
{
    struct Case
    {
        const char *what;
        std::vector<float> xy;
        int w, h;
        bool covered; // false: SDL fills it as a rectangle
    };
    const Case cases[] = {
        {"clockwise triangle", {2, 2, 30, 5, 10, 25}, 32, 32, true},
        {"the same anticlockwise", {2, 2, 10, 25, 30, 5}, 32, 32, true},
        {"fractional corners", {2.7f, 1.2f, 29.9f, 5.5f, 10.49f, 25.51f}, 32, 32, true},
        {"pixel centres on the edges", {0, 0, 16, 8, 0, 16, 16, 8, 0, 16, 16, 24}, 20, 26, true},
        {"partly outside the target", {-5, -3, 40, 10, 12, 50}, 32, 32, true},
        {"a flat triangle", {1, 1, 10, 10, 20, 20}, 24, 24, true},
        {"a sliver under a pixel wide", {3.2f, 1, 3.8f, 1, 3.5f, 30}, 8, 32, true},
        {"a square as two triangles", {4, 4, 20, 4, 20, 20, 4, 4, 20, 20, 4, 20}, 24, 24, false},
        {"a glow's rounded rectangle", roundRect(0, 0, 211.5f, 97.25f, 14, 8), 212, 98, true},
        {"a marker's, larger", roundRect(0.5f, 0.25f, 1301.75f, 288.5f, 9, 8), 1302, 289, true},
        {"a bubble's, twenty steps", roundRect(0, 0, 160, 100, 4, 20), 160, 100, true},
    };
    for (const Case &c : cases) {
        bool covered = false;
        // This call fills covered, so it must come before the check below, which keeps a case from
        // passing uncompared.
        EXPECT_EQ(compareWithSdl(c.xy, c.w, c.h, covered), "") << c.what;
        EXPECT_EQ(covered, c.covered) << c.what;
    }
}

TEST(TriangleCover, AgreesWithSdlOnRandomTriangles)
{
    // The fixed seed repeats the same triangles from run to run, so the round number in a failure
    // is enough to find them again.
    std::mt19937 rng(2026);
    // Corners can fall past all four sides of the 64 x 48 target, so clipping is tested too.
    std::uniform_real_distribution<float> coord(-8.0f, 72.0f);
    std::uniform_int_distribution<int> count(1, 9), kind(0, 3);
    int compared = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<float> xy;
        const int n = count(rng);
        // Six floats make a triangle. Each coordinate is rounded on its own, so one corner can mix
        // whole, half and unrounded values.
        for (int i = 0; i < 6 * n; ++i) {
            float v = coord(rng);
            switch (kind(rng)) {
            case 0:
                v = std::round(v); // whole pixels: centres fall on edges
                break;
            case 1:
                v = std::round(v * 2) / 2;
                break;
            default:
                break;
            }
            xy.push_back(v);
        }
        if (round % 3 == 0 && n > 1) // fans and strips share vertices, as polygons do
            for (int t = 1; t < n; ++t) {
                // Triangle t takes the very first vertex and the third one of triangle t - 1: for
                // t = 1, floats 6 and 7 copy 0 and 1, and 8 and 9 copy 4 and 5. Its own third
                // vertex stays random.
                xy[size_t(6 * t)] = xy[0];
                xy[size_t(6 * t + 1)] = xy[1];
                xy[size_t(6 * t + 2)] = xy[size_t(6 * t - 2)];
                xy[size_t(6 * t + 3)] = xy[size_t(6 * t - 1)];
            }
        bool covered = false;
        const std::string d = compareWithSdl(xy, 64, 48, covered);
        ASSERT_EQ(d, "") << "round " << round;
        compared += covered;
    }
    // Rounds left to SDL pass without a comparison, so this makes sure that nearly all of the 1500
    // were compared.
    EXPECT_GT(compared, 1400);
}
