// Helpers for the widget tests: generated images, a harness with a fresh asset folder, and
// pixel probes on the drawn frame.
#ifndef ZGE_WIDGET_TEST_UTIL_H
#define ZGE_WIDGET_TEST_UTIL_H

#include "EngineTestUtil.h"

#include "zge/Harness.h"
#include "zge/Types.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace zge_test {

// Writes a w × h PNG whose pixel (x from the left, y from the top) is pixel(x, y).
bool writePng(const std::string &path, int w, int h, const std::function<zge::Color4B(int, int)> &pixel);

// A harness over a fresh asset folder (the only one searched) and a fresh data folder.
struct WidgetFixture : ::testing::Test
{
    TempDir assets, data;
    std::unique_ptr<ScopedAssetDir> assetsDir;
    std::unique_ptr<ScopedEnv> dataEnv;
    std::unique_ptr<zge::Harness> h;
    int width = 400, height = 300;

    void SetUp() override;
    void TearDown() override;
    // Runs a scene with a black background and returns it.
    zge::Scene *startScene();
    // A solid image in the asset folder.
    void solidPng(const std::string &name, int w, int h, const zge::Color4B &c);
    // Number of frame pixels inside the world rectangle that differ from `background`.
    int countDifferent(const zge::Rect &world, const zge::Color4B &background, int tolerance = 8);
};

} // namespace zge_test

#endif
