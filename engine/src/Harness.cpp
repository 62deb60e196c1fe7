/*
 * Runs the engine without a window, one fixed time step at a time, for code that plays input into
 * a scene and looks at the result. The constructor sets up a backend that draws offscreen or not
 * at all, a FrameLoop and a view; if the engine already runs, it only sets _error. Input helpers
 * queue events and step a frame, in which Director::frame delivers them. The find helpers search
 * the node tree, and pixelAt reads a frame copy that _frameFresh marks as current.
 */
#include "zge/Harness.h"

#include "zge/Application.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Node.h"
#include "zge/Scene.h"
#include "zge/View.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace zge {

Harness::Harness(int width, int height, bool draw, float density) : _draw(draw)
{
    Director *d = Director::getInstance();
    if (d->getBackend()) {
        _error = "the engine is already running (one harness at a time)";
        return;
    }
    BackendOptions o;
    o.kind = draw ? BackendKind::Offscreen : BackendKind::NoDraw;
    o.width = width;
    o.height = height;
    o.density = density;
    _backend = createBackend(o, &_error);
    if (!_backend)
        return;
    _loop = std::make_unique<FrameLoop>(*_backend);
    // ZGE_CHECK_REDRAWS=1 checks the change tracking under every harness (see the README).
    const char *check = std::getenv("ZGE_CHECK_REDRAWS");
    if (check && *check && std::string(check) != "0")
        d->setCheckSkippedFrames(true);
    d->setBackend(_backend.get());
    ensureView(); // scenes and layers created before runScene get the visible size
    SoundLog::instance().clear();
}

Harness::~Harness()
{
    if (_frame)
        SDL_FreeSurface(_frame);
    // Only a harness that got a backend tears the engine down, so one refused by the constructor
    // leaves the running engine alone. purge comes first, so that scenes and textures go while the
    // backend still exists.
    if (_backend) {
        Director::getInstance()->purge();
        _backend.reset();
    }
    SoundLog::instance().clear();
}

bool Harness::launch(Application &app)
{
    if (!ok())
        return false;
    app.initSurfaceAttributes();
    return app.applicationDidFinishLaunching();
}

void Harness::ensureView()
{
    Director *d = Director::getInstance();
    if (!d->getView())
        d->setView(View::create("GameScene"));
}

// The first scene starts at once. A later one waits in the Director, so scene() returns the old
// one until a step has run.
void Harness::runScene(Scene *scene)
{
    if (!ok() || !scene)
        return;
    ensureView();
    Director *d = Director::getInstance();
    if (d->getRunningScene())
        d->replaceScene(scene);
    else
        d->runWithScene(scene);
}

Scene *Harness::scene() const
{
    return Director::getInstance()->getRunningScene();
}

void Harness::step(int frames)
{
    if (!ok())
        return;
    for (int i = 0; i < frames; ++i) {
        if (_realTime) {
            const auto now = std::chrono::steady_clock::now();
            if (_nextFrame > now)
                std::this_thread::sleep_until(_nextFrame);
            const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(kFrameTime));
            // A late frame counts from now instead of from its due time: due at 100 ms but reached
            // at 130, the next is due one frame after 130, with no burst to catch up.
            _nextFrame = std::max(_nextFrame, now) + frame;
        }
        if (!_loop->step(kFrameTime))
            break;
        ++_frames;
        _frameFresh = false;
    }
}

const FrameStats &Harness::frameStats() const
{
    static const FrameStats none;
    return _loop ? _loop->stats() : none;
}

void Harness::setCheckSkippedFrames(bool on)
{
    if (ok())
        Director::getInstance()->setCheckSkippedFrames(on);
}

unsigned Harness::skippedFrameMismatches() const
{
    return Director::getInstance()->skippedFrameMismatches();
}

// The condition is tested before each frame and once more after the last: with maxFrames 3, up to
// three frames and four tests.
bool Harness::stepUntil(const std::function<bool()> &pred, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (pred())
            return true;
        step(1);
    }
    return pred();
}

void Harness::queue(const InputEvent &event)
{
    Director::getInstance()->getEventDispatcher()->queueInput(event);
}

void Harness::touchBegan(const Vec2 &p)
{
    queue({InputEvent::Kind::TouchBegan, p, KeyCode::Unknown});
    step(1);
}

void Harness::touchMoved(const Vec2 &p)
{
    queue({InputEvent::Kind::TouchMoved, p, KeyCode::Unknown});
    step(1);
}

void Harness::touchEnded(const Vec2 &p)
{
    queue({InputEvent::Kind::TouchEnded, p, KeyCode::Unknown});
    step(1);
}

void Harness::touchCancelled()
{
    queue({InputEvent::Kind::TouchCancelled, {}, KeyCode::Unknown});
    step(1);
}

void Harness::tap(const Vec2 &p)
{
    queue({InputEvent::Kind::TouchBegan, p, KeyCode::Unknown});
    queue({InputEvent::Kind::TouchEnded, p, KeyCode::Unknown});
    step(1);
}

// The moves are evenly spaced and end on b: four moves from x 0 to 100 visit 25, 50, 75 and 100,
// six frames in all. With no moves the loop, and its division, is left out.
void Harness::drag(const Vec2 &a, const Vec2 &b, int moves)
{
    touchBegan(a);
    for (int i = 1; i <= moves; ++i) {
        float t = float(i) / float(moves);
        touchMoved(a + (b - a) * t);
    }
    touchEnded(b);
}

// True means that the tap was sent, not that the node reacted; isShown doesn't check whether the
// centre is on screen or covered by another node.
bool Harness::tapNode(Node *node)
{
    if (!isShown(node))
        return false;
    tap(worldCenter(node));
    return true;
}

bool Harness::tapTag(int tag)
{
    return tapNode(findByTag(tag));
}

void Harness::keyPressed(KeyCode key, unsigned modifiers)
{
    queue({InputEvent::Kind::KeyPressed, {}, key, modifiers});
    step(1);
}

void Harness::keyReleased(KeyCode key, unsigned modifiers)
{
    queue({InputEvent::Kind::KeyReleased, {}, key, modifiers});
    step(1);
}

void Harness::typeKey(KeyCode key, unsigned modifiers)
{
    queue({InputEvent::Kind::KeyPressed, {}, key, modifiers});
    queue({InputEvent::Kind::KeyReleased, {}, key, modifiers});
    step(1);
}

void Harness::hover(const Vec2 &p)
{
    queue({InputEvent::Kind::Hover, p, KeyCode::Unknown});
    step(1);
}

void Harness::scroll(const Vec2 &p, float notches)
{
    InputEvent e{InputEvent::Kind::Scroll, p, KeyCode::Unknown};
    e.scroll = notches;
    queue(e);
    step(1);
}

bool Harness::resize(int width, int height)
{
    if (!ok() || !_backend->resizeFrame(width, height))
        return false;
    _frameFresh = false;
    step(1);
    return true;
}

void Harness::pushSdlEvent(const SDL_Event &event)
{
    // SDL_PushEvent takes a non-const pointer and copies the event into its queue, so a local copy
    // is enough.
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

// Parents come before their children. False from the visitor skips that node's children, while its
// siblings are still visited.
void Harness::walk(const std::function<bool(Node *, int)> &visitor, Node *root) const
{
    Node *start = root ? root : scene();
    if (!start)
        return;
    std::function<void(Node *, int)> rec = [&](Node *n, int depth) {
        if (!visitor(n, depth))
            return;
        std::vector<Node *> children = n->getChildren();
        for (Node *c : children)
            rec(c, depth + 1);
    };
    rec(start, 0);
}

Node *Harness::findFirst(const std::function<bool(Node *)> &pred, Node *root) const
{
    Node *found = nullptr;
    walk(
        [&](Node *n, int) {
            // Returning false prunes one branch only, so the walk still reaches the others; this
            // keeps the first match from being overwritten there.
            if (found)
                return false;
            if (pred(n)) {
                found = n;
                return false;
            }
            return true;
        },
        root);
    return found;
}

std::vector<Node *> Harness::findAll(const std::function<bool(Node *)> &pred, Node *root) const
{
    std::vector<Node *> out;
    walk(
        [&](Node *n, int) {
            if (pred(n))
                out.push_back(n);
            return true;
        },
        root);
    return out;
}

Node *Harness::findByTag(int tag, Node *root) const
{
    return findFirst([tag](Node *n) { return n->getTag() == tag; }, root);
}

// Follows the parents to the top, which must be the running scene, so a detached tree or a scene
// still waiting its turn isn't shown.
bool Harness::isShown(const Node *node) const
{
    if (!node || !node->isRunning())
        return false;
    const Node *n = node;
    for (; n->getParent(); n = n->getParent())
        if (!n->isVisible())
            return false;
    return n->isVisible() && n == scene();
}

Vec2 Harness::worldCenter(const Node *node)
{
    Rect r = node->getWorldBoundingBox();
    return {r.getMidX(), r.getMidY()};
}

bool Harness::ensureFrame()
{
    if (!ok())
        return false;
    if (_frame && _frameFresh)
        return true;
    // Without drawing, steps leave no picture behind, so the scene is rendered on demand.
    if (!_draw)
        Director::getInstance()->drawScene();
    if (_frame)
        SDL_FreeSurface(_frame);
    _frame = _backend->readFrame();
    _frameFresh = _frame != nullptr;
    return _frameFresh;
}

bool Harness::saveScreenshot(const std::string &path)
{
    if (!ok())
        return false;
    if (!_draw)
        Director::getInstance()->drawScene();
    return _backend->saveFrame(path);
}

// x and y are in the view's units, counted from the bottom left, while rows run from the top: at
// scale 2 with no offset in a 200 pixel high frame, y 10 is 20 from the bottom and gives row 179.
// A point outside the frame, or a missing frame, gives all zeros.
Color4B Harness::pixelAt(float x, float y)
{
    if (!ensureFrame())
        return {0, 0, 0, 0};
    View *v = Director::getInstance()->getView();
    float px = v ? v->originPixelX() + x * v->getScaleX() : x;
    float fromBottom = v ? v->originPixelYFromBottom() + y * v->getScaleY() : y;
    int ix = int(px);
    int iy = _frame->h - 1 - int(fromBottom);
    if (ix < 0 || iy < 0 || ix >= _frame->w || iy >= _frame->h)
        return {0, 0, 0, 0};
    // Each pixel is 32 bits with alpha on top: 0xFF102030 gives red 0x10, green 0x20, blue 0x30
    // and alpha 0xFF. pitch is in bytes, so a quarter of it is the row length in pixels.
    uint32_t value = static_cast<const uint32_t *>(_frame->pixels)[size_t(iy) * size_t(_frame->pitch / 4) + size_t(ix)];
    return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value), uint8_t(value >> 24)};
}

} // namespace zge
