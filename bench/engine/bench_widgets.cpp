// Widget benchmarks.
//   bench_widgets --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
// TableFrameWithWidgets: the engine benchmark's busy table frame at 1920 × 1080 on the
// offscreen backend (300 sprites with opacity and mirroring) plus 20 labels, 4 nine-slice
// buttons and the message bubble's polygon (target: median ≤ 4 ms).
// WidgetsOnly: the same widgets without the sprites.
// LabelLayout: laying out (measuring and wrapping) the longest help text.
// LabelRender: rendering a two-line reminder into its texture.
#include "BenchScene.h"
#include "EngineTestUtil.h"

#include "zge/Director.h"
#include "zge/DrawNode.h"
#include "zge/FileUtils.h"
#include "zge/Harness.h"
#include "zge/Label.h"
#include "zge/NineSlice.h"
#include "zge/Renderer.h"
#include "zge/Scene.h"
#include "zge/Sprite.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

using namespace zge;

namespace {

struct Assets
{
    zge_test::TempDir dir;
    Assets()
    {
        zge_test::writeBandsPng(dir.file("card.png"), 200, 286,
                                {{250, 250, 245, 255}, {200, 30, 30, 255}, {250, 250, 245, 255}}, false);
        zge_test::writeBandsPng(dir.file("desk.png"), 960, 540, {{20, 90, 40, 255}, {30, 110, 50, 255}}, true);
        zge_test::writeBandsPng(dir.file("digit.png"), 30, 44, {{0, 0, 0, 0}, {240, 200, 60, 255}, {0, 0, 0, 0}}, true);
        zge_test::writeBandsPng(dir.file("button.png"), 640, 400,
                                {{240, 240, 240, 255}, {40, 80, 200, 255}, {240, 240, 240, 255}}, true);
        zge::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
};

Assets &assets()
{
    static Assets a;
    return a;
}

// The message bubble's rounded rectangle: 84 vertices.
std::vector<Vec2> roundRect(float x0, float y0, float x1, float y1, float r, unsigned n)
{
    std::vector<Vec2> v;
    auto corner = [&](float cx, float cy, float sx, float sy, bool forward) {
        for (unsigned k = 0; k <= n; ++k) {
            unsigned i = forward ? k : n - k;
            double a = double(n - i) * (M_PI / 2) / double(n);
            v.push_back({cx + sx * float(std::trunc(r * std::sin(a))), cy + sy * float(std::trunc(r * std::cos(a)))});
        }
    };
    corner(x0 + r, y1 - r, -1, 1, true);
    corner(x1 - r, y1 - r, 1, 1, false);
    corner(x1 - r, y0 + r, 1, -1, true);
    corner(x0 + r, y0 + r, -1, -1, false);
    return v;
}

// The table's frame as the engine benchmark builds it: 4 background quarters, 13 hand
// cards, 39 table cards, 8 translucent flying cards and 236 small sprites (digits, icons).
void addTableSprites(Scene *scene)
{
    for (int q = 0; q < 4; ++q) {
        Sprite *d = Sprite::create("desk.png");
        d->setPosition(q % 2 ? 1440.0f : 480.0f, q < 2 ? 810.0f : 270.0f);
        d->setFlippedX(q % 2 == 1);
        d->setFlippedY(q >= 2);
        scene->addChild(d);
    }
    zge_bench::addTableCards(scene);
}

// 20 labels (settings rows and captions), the four action buttons on nine-slices, and the
// message bubble's polygon with its two-line reminder.
enum Parts { kLabels = 1, kNineSlices = 2, kPolygon = 4, kAll = 7 };

void addWidgets(Scene *scene, int parts = kAll)
{
    const char *texts[] = {"Volume", "音量", "Discard interval", "遊戲速度", "Auto pass"};
    for (int i = 0; i < 19 && (parts & kLabels); ++i) {
        Label *l = Label::create(texts[i % 5], "宋体", 32 + float(i % 3) * 8);
        l->setColor({254, 65, 65});
        l->setPosition(float(150 + (i % 5) * 380), float(80 + (i / 5) * 260));
        scene->addChild(l, 30);
    }
    for (int i = 0; i < 4 && (parts & kNineSlices); ++i) {
        NineSlice *n = NineSlice::create("button.png", {60, 60, 60, 60});
        n->setScale(0.4f);
        n->setPosition(float(600 + 270 * i), 380);
        scene->addChild(n, 30);
    }
    if (!(parts & kPolygon))
        return;
    DrawNode *bubble = DrawNode::create();
    bubble->drawPolygon(roundRect(560, 600, 1360, 720, 4, 20), Color4F(0.3019608f, 0.22745098f, 0.16078432f, 0.7f));
    scene->addChild(bubble, 31);
    if (!(parts & kLabels))
        return;
    Label *reminder =
        Label::create("拿到方块3的玩家先出牌，且所出的牌中必须包含方块3", "宋体", 48, {780, 0}, TextHAlignment::Center);
    reminder->setColor({254, 65, 65});
    reminder->setPosition(960, 660);
    scene->addChild(reminder, 32);
}

void BM_TableFrameWithWidgets(benchmark::State &state)
{
    assets();
    zge_bench::timeFrames1080p(state, [&](Scene *scene) {
        addTableSprites(scene);
        addWidgets(scene);
    });
}
BENCHMARK(BM_TableFrameWithWidgets)->Unit(benchmark::kMillisecond)->UseRealTime();

// The widgets alone (argument: 7 all, 1 labels, 2 nine-slices, 4 the polygon): what they
// add to a frame, beside an empty frame (argument 0).
void BM_WidgetsOnly(benchmark::State &state)
{
    assets();
    zge_bench::timeFrames1080p(state, [&](Scene *scene) { addWidgets(scene, int(state.range(0))); });
}
BENCHMARK(BM_WidgetsOnly)
    ->Arg(kAll)
    ->Arg(kLabels)
    ->Arg(kNineSlices)
    ->Arg(kPolygon)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

const char kHelp[] =
    "     Zarn is a popular poker game, with rules easy to learn. It is very dynamic and exciting intense. Each player "
    "plays for himself, but it need to cooperate with each other as much as possible to achieve the greatest benefit. "
    "The relationship between the enemy an ourselves is rapidly changing. \n     The one who gets diamond 3 plays "
    "first, and the card he or she plays should include diamond 3. The active player can bing out any cards he or she "
    "wants, but the one who follows should only bring out cards which are larger than the active player`s. It`s your "
    "turn but you don`t want to bring out any cards or you have no cards to play with,choose pass for next player. The "
    "player who freed cards first and foremost is the winner of this game.\n     The cards are displayed in such "
    "sequential orders: 2>A>K>Q>J>10>9>8>7>6>5>4>3,Spade>Heart>Diamond>Club. When number of the cards equal, we "
    "compare with suits.\n     "
    "大小比较：（1）只有张数相同的牌可以比较大小，例如：对9比对8大，7比K小，但是不能比较对9和K。"
    "（2）单张牌的大小：首先比较牌点，如果牌点相同则比较牌的花色。";

void BM_LabelLayout(benchmark::State &state)
{
    Harness h(64, 64, false);
    Label *l = Label::create(kHelp, "宋体", 40, {1800, 0});
    l->retain();
    int flip = 0;
    for (auto _ : state) {
        l->setWidth(float(1800 - (flip ^= 1))); // a new width lays the text out again
        benchmark::DoNotOptimize(l->getContentSize());
    }
    state.counters["lines"] = double(l->getLineCount());
    l->release();
}
BENCHMARK(BM_LabelLayout)->Unit(benchmark::kMicrosecond);

void BM_LabelRender(benchmark::State &state)
{
    Harness h(1920, 1080, true);
    Scene *scene = Scene::create();
    Label *l =
        Label::create("拿到方块3的玩家先出牌，且所出的牌中必须包含方块3", "宋体", 48, {780, 0}, TextHAlignment::Center);
    scene->addChild(l);
    h.runScene(scene);
    h.step();
    Director *d = Director::getInstance();
    int flip = 0;
    for (auto _ : state) {
        l->setHorizontalAlignment((flip ^= 1) ? TextHAlignment::Left : TextHAlignment::Center);
        d->drawScene(); // renders the text again
    }
}
BENCHMARK(BM_LabelRender)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
