/*
 * Writes PNG images for widget tests, runs a scene in a harness and counts the pixels that differ
 * from a background colour. SetUp builds the harness that the scene and pixel helpers use, so they
 * work only between it and TearDown. Solid images go into the fixture's own assets folder, which
 * SetUp puts in force before the harness starts.
 */
#include "WidgetTestUtil.h"

#include "zge/Layer.h"
#include "zge/Scene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>

namespace zge_test {

bool writePng(const std::string &path, int w, int h, const std::function<zge::Color4B(int, int)> &pixel)
{
    SDL_Surface *s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return false;
    for (int y = 0; y < h; ++y) {
        // The pitch counts bytes and may exceed w * 4, so the row offset is added before the cast
        // to 32-bit pixels.
        uint32_t *row = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            zge::Color4B c = pixel(x, y);
            row[x] = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        }
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void WidgetFixture::SetUp()
{
    assetsDir = std::make_unique<ScopedAssetDir>(assets.path());
    dataEnv = std::make_unique<ScopedEnv>("ZARN_DATA_DIR", data.path().c_str());
    h = std::make_unique<zge::Harness>(width, height);
    ASSERT_TRUE(h->ok()) << h->error();
}

void WidgetFixture::TearDown()
{
    // Reverse order of SetUp, so the harness goes while its directories are still in force.
    h.reset();
    dataEnv.reset();
    assetsDir.reset();
}

zge::Scene *WidgetFixture::startScene()
{
    zge::Scene *scene = zge::Scene::create();
    scene->addChild(zge::ColorLayer::create({0, 0, 0, 255}), -100);
    h->runScene(scene);
    return scene;
}

void WidgetFixture::solidPng(const std::string &name, int w, int hgt, const zge::Color4B &c)
{
    ASSERT_TRUE(writePng(assets.file(name), w, hgt, [&](int, int) { return c; })) << name;
}

int WidgetFixture::countDifferent(const zge::Rect &world, const zge::Color4B &background, int tolerance)
{
    int n = 0;
    // Edges round outwards: x from 10.2 to 12.5 tests columns 10, 11 and 12, each at its centre.
    for (int y = int(std::floor(world.getMinY())); y < int(std::ceil(world.getMaxY())); ++y)
        for (int x = int(std::floor(world.getMinX())); x < int(std::ceil(world.getMaxX())); ++x)
            if (!near(h->pixelAt(float(x) + 0.5f, float(y) + 0.5f), background, tolerance))
                ++n;
    return n;
}

} // namespace zge_test
