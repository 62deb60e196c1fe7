// Engine benchmarks.
//   bench_engine --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// TableFrame: a busy game-table frame at 1920 × 1080 on the offscreen backend: 300 sprites,
// with opacity and mirroring, sized as the table draws them (target: median ≤ 4 ms):
//   4 background quarters 960 × 540 (mirrored), 13 hand cards 224 × 320, 39 table cards
//   190 × 271 (revealed hands and plays), 8 flying cards at opacity 55, 236 small sprites
//   36 × 52 (digits, icons; a quarter fading, a third mirrored).
// CardStress: 300 sprites all card-sized (190 × 271), two thirds translucent, over the
// background: a stress case well beyond what the table shows.
// StepNoDraw: one frame step without drawing, 300 nodes each running a move and a fade
// (target: ≤ 20 µs).
#include "BenchScene.h"
#include "EngineTestUtil.h"
#include "ImageScale.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/FileUtils.h"
#include "zge/Harness.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace zge;

namespace {

struct Assets
{
    zge_test::TempDir dir;
    Assets()
    {
        zge_test::writeBandsPng(dir.file("card.png"), 200, 286,
                                {{250, 250, 245, 255}, {200, 30, 30, 255}, {250, 250, 245, 255}}, false);
        zge_test::writeBandsPng(dir.file("desk.png"), 480, 270, {{20, 90, 40, 255}, {30, 110, 50, 255}}, true);
        zge_test::writeBandsPng(dir.file("digit.png"), 30, 44, {{0, 0, 0, 0}, {240, 200, 60, 255}, {0, 0, 0, 0}}, true);
        zge::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
};

Assets &assets()
{
    static Assets a;
    return a;
}

// Background in four mirrored quarters, as the table draws it (scaled from the image).
void addBackground(Scene *scene)
{
    for (int q = 0; q < 4; ++q) {
        Sprite *d = Sprite::create("desk.png");
        d->setPosition(q % 2 ? 1440.0f : 480.0f, q < 2 ? 810.0f : 270.0f);
        d->setScale(2.0f);
        d->setFlippedX(q % 2 == 1);
        d->setFlippedY(q >= 2);
        scene->addChild(d);
    }
}

void BM_TableFrame1080p(benchmark::State &state)
{
    assets();
    zge_bench::timeFrames1080p(state, [&](Scene *scene) {
        addBackground(scene);
        zge_bench::addTableCards(scene);
    });
}
BENCHMARK(BM_TableFrame1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CardStress1080p(benchmark::State &state)
{
    assets();
    zge_bench::timeFrames1080p(state, [&](Scene *scene) {
        addBackground(scene);
        Sprite *card = Sprite::create("card.png");
        for (int i = 0; i < 300; ++i) {
            Sprite *s = Sprite::createWithTexture(card->getTexture(), card->getTextureRect());
            s->setPosition(float(100 + (i * 37) % 1720), float(140 + (i * 53) % 800));
            s->setScale(190.0f / 200.0f, 271.0f / 286.0f);
            s->setOpacity(uint8_t(i % 3 == 0 ? 255 : 55 + i % 200));
            s->setFlippedX(i % 2 == 1);
            s->setFlippedY(i % 5 == 0);
            scene->addChild(s, i % 7);
        }
    });
}
BENCHMARK(BM_CardStress1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StepNoDraw300Nodes(benchmark::State &state)
{
    Harness h(1920, 1080, false);
    if (!h.ok()) {
        state.SkipWithError(h.error().c_str());
        return;
    }
    Scene *scene = Scene::create();
    for (int i = 0; i < 300; ++i) {
        Node *n = Node::create();
        n->setContentSize({190, 271});
        scene->addChild(n);
        // Long enough never to finish during the run.
        n->runAction(MoveTo::create(1.0e6f, {float(i), 1000.0f}));
        n->runAction(Sequence::create(DelayTime::create(1.0f), FadeTo::create(1.0e6f, 0)));
    }
    h.runScene(scene);
    h.step(2);
    for (auto _ : state)
        h.step(1);
}
BENCHMARK(BM_StepNoDraw300Nodes)->Unit(benchmark::kMicrosecond);

// A card face's area-filtered copy at the table's desk size in a 1080p window (made ahead, one
// a frame), and the main menu's logo at its size.
void BM_AreaScaledCopy(benchmark::State &state)
{
    const int sw = int(state.range(0)), sh = int(state.range(1)), dw = int(state.range(2)), dh = int(state.range(3));
    SDL_Surface *src = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_ARGB8888);
    uint32_t seed = 1;
    for (int i = 0; i < sh * (src->pitch / 4); ++i) {
        seed = seed * 1664525u + 1013904223u;
        static_cast<uint32_t *>(src->pixels)[i] = seed | 0xFF000000u;
    }
    for (auto _ : state) {
        SDL_Surface *out = areaScaledCopy(src, 0, 0, sw, sh, dw, dh);
        benchmark::DoNotOptimize(out);
        SDL_FreeSurface(out);
    }
    SDL_FreeSurface(src);
}
BENCHMARK(BM_AreaScaledCopy)->Args({380, 544, 190, 271})->Args({1560, 866, 780, 433})->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
