// What the engine benchmarks share: the table's cards and digits as the game draws them, and
// the timed loop over drawn frames.
#ifndef ZARN_BENCH_ENGINE_BENCH_SCENE_H
#define ZARN_BENCH_ENGINE_BENCH_SCENE_H

#include "zge/Director.h"
#include "zge/Harness.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace zge_bench {

inline zge::Sprite *copyOf(zge::Sprite *t, float w, float h)
{
    zge::Sprite *s = zge::Sprite::createWithTexture(t->getTexture(), t->getTextureRect());
    s->setScale(w / t->getContentSize().width, h / t->getContentSize().height);
    return s;
}

// 13 overlapping hand cards, 39 table cards, 8 translucent flying cards and digits up to
// `total` sprites, from "card.png" and "digit.png"; `already` sprites are on the scene.
inline void addTableCards(zge::Scene *scene, int already = 4, int total = 300)
{
    zge::Sprite *card = zge::Sprite::create("card.png");
    zge::Sprite *digit = zge::Sprite::create("digit.png");
    int n = already;
    for (int i = 0; i < 13; ++i, ++n) { // the hand, overlapping
        zge::Sprite *s = copyOf(card, 224, 320);
        s->setPosition(1687 - 121.13f * float(i), 160);
        scene->addChild(s, 13 - i);
    }
    for (int i = 0; i < 39; ++i, ++n) { // revealed hands and plays
        zge::Sprite *s = copyOf(card, 190, 271);
        s->setPosition(float(200 + (i % 13) * 63), float(420 + (i / 13) * 200));
        scene->addChild(s, i % 13);
    }
    for (int i = 0; i < 8; ++i, ++n) { // cards in flight
        zge::Sprite *s = copyOf(card, 190, 271);
        s->setPosition(float(700 + i * 60), float(500 + i * 30));
        s->setOpacity(55);
        scene->addChild(s);
    }
    for (int i = 0; n < total; ++i, ++n) { // digits and icons
        zge::Sprite *s = copyOf(digit, 36, 52);
        s->setPosition(float(40 + (i * 41) % 1840), float(60 + (i * 97) % 960));
        s->setOpacity(uint8_t(i % 4 == 0 ? 40 + (i * 7) % 200 : 255));
        s->setFlippedX(i % 3 == 0);
        scene->addChild(s, 20);
    }
}

// Times drawScene() at 1920 × 1080 on the offscreen backend for the scene build(scene) fills,
// after two warm-up frames (scaled copies and label textures are made on first use). Skipped
// with the harness's error when it cannot start.
template <class Build>
void timeFrames1080p(benchmark::State &state, Build build)
{
    zge::Harness h(1920, 1080, true);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    zge::Scene *scene = zge::Scene::create();
    build(scene);
    h.runScene(scene);
    h.step(2);
    zge::Director *d = zge::Director::getInstance();
    for (auto _ : state) {
        d->drawScene();
        benchmark::ClobberMemory();
    }
    state.counters["draw_calls"] = double(d->lastDrawCalls());
}

} // namespace zge_bench

#endif
