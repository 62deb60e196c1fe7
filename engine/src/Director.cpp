/*
 * Owns the engine's shared managers and runs one frame at a time: queued input, actions, timers, a
 * pending scene switch, then drawing and clean-up. A scene that replaces a running one waits in
 * _next until applyPendingScene, so the switch has a fixed place in the frame. Drawing is skipped
 * unless a redraw was requested or the scene generation has moved on since the last drawn frame.
 * purge takes the state down again so that the engine can start afresh in the same process.
 */
#include "zge/Director.h"

#include "zge/ActionManager.h"
#include "zge/Backend.h"
#include "zge/EventDispatcher.h"
#include "zge/Log.h"
#include "zge/Renderer.h"
#include "zge/Scene.h"
#include "zge/SceneChanges.h"
#include "zge/Scheduler.h"
#include "zge/Texture.h"
#include "zge/View.h"

#include <SDL.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace zge {

Director *Director::getInstance()
{
    // Never destroyed: nodes freed late (static destructors) still find their managers.
    static Director *instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()), _actionManager(std::make_unique<ActionManager>()),
      _dispatcher(std::make_unique<EventDispatcher>()), _textureCache(std::make_unique<TextureCache>())
{
}

void Director::runWithScene(Scene *scene)
{
    if (!scene) {
        logMessage("runWithScene: null scene ignored");
        return;
    }
    if (_running) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    _running = scene;
    noteSceneChange();
    _running->onEnter();
}

void Director::replaceScene(Scene *scene)
{
    if (!scene) {
        logMessage("replaceScene: null scene ignored");
        return;
    }
    if (!_running) {
        runWithScene(scene);
        return;
    }
    // Retained before the waiting scene is released, so queueing the same scene twice can't free
    // it. The last scene queued before the switch wins.
    scene->retain();
    if (_next)
        _next->release();
    _next = scene;
}

void Director::applyPendingScene()
{
    if (!_next)
        return;
    Scene *next = _next;
    // Emptied before the callbacks below, so a replaceScene made in the new scene's onEnter is
    // kept for the next frame.
    _next = nullptr;
    _dispatcher->cancelActiveTouch();
    dropPreparations(); // the old scene's
    if (_running) {
        Scene *old = _running;
        _running = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    _running = next;
    noteSceneChange();
    _running->onEnter();
    _sceneChanged = true;
}

void Director::setView(View *view)
{
    if (view == _view)
        return;
    if (view)
        view->retain();
    if (_view)
        _view->release();
    _view = view;
}

Size Director::getVisibleSize() const
{
    return _view ? _view->getVisibleSize() : Size();
}

Vec2 Director::getVisibleOrigin() const
{
    return _view ? _view->getVisibleOrigin() : Vec2();
}

bool Director::syncFrameSize()
{
    if (!_view || !_backend)
        return false;
    if (!_view->setFrameSize(_backend->getFrameSize()))
        return false;
    if (_running)
        _running->frameResized(_view->getFrameSize());
    return true;
}

float Director::getPixelDensity() const
{
    const float d = _backend ? _backend->pixelDensity() : 1.0f;
    return d > 0 ? d : 1.0f;
}

Size Director::getWinSize() const
{
    return _view ? _view->getDesignResolutionSize() : Size();
}

void Director::setAnimationInterval(float seconds)
{
    if (seconds <= 0) {
        logMessage("setAnimationInterval: the interval must be positive (ignored)");
        return;
    }
    _animationInterval = seconds;
}

void Director::frame(float dt, bool draw)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    syncFrameSize();
    _dispatcher->dispatchQueuedInput(_running);
    _actionManager->update(dt);
    _scheduler->update(dt);
    // Comes after input, actions and timers, since any of them may have asked for the switch, and
    // before drawing, so the new scene can show in this very frame.
    applyPendingScene();
    if (draw)
        drawIfChanged();
    // At most one waiting node is prepared per frame, and only when the frame has used less than
    // kPrepareAfterMs so far, so a busy frame isn't made longer.
    if (draw && !_preparations.empty() &&
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() < kPrepareAfterMs) {
        const Preparation next = _preparations.front();
        _preparations.pop_front();
        prepareDrawing(next.node, next.parentToWorld);
        next.node->release();
    }
    AutoreleasePool::instance().drain();
    _textureCache->endFrame(_sceneChanged, _backend ? _backend->getFrameSize() : Size());
    _sceneChanged = false;
    ++_totalFrames;
}

bool Director::needsRedraw() const
{
    return _redrawRequested || sceneGeneration() != _drawnGeneration;
}

bool Director::drawIfChanged()
{
    if (!_backend || !_backend->drawsFrames())
        return false;
    if (!needsRedraw()) {
        if (_checkSkipped)
            checkSkippedFrame();
        return false;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    drawScene();
    // SDL's queued commands are run here, so that presenting is timed on its own.
    if (SDL_Renderer *sdl = _backend->getSdlRenderer())
        SDL_RenderFlush(sdl);
    const Clock::time_point drawn = Clock::now();
    _backend->present();
    _drawMs += std::chrono::duration<double, std::milli>(drawn - start).count();
    _presentMs += std::chrono::duration<double, std::milli>(Clock::now() - drawn).count();
    // Taken after drawing: what draw() prepares lazily is part of this frame.
    _drawnGeneration = sceneGeneration();
    _redrawRequested = false;
    ++_drawnFrames;
    return true;
}

void Director::takeDrawTimes(double &drawMs, double &presentMs)
{
    drawMs = _drawMs;
    presentMs = _presentMs;
    _drawMs = _presentMs = 0;
}

// Draws a frame that was due to be skipped and compares it with the pixels already there. A
// difference means something changed its looks without noting a scene change, so skipping would
// have left an outdated picture.
void Director::checkSkippedFrame()
{
    SDL_Surface *target = _backend->getDirectTarget();
    if (!target || SDL_MUSTLOCK(target))
        return;
    // pitch is the length of a row in bytes, padding included: 400 bytes by 50 rows gives 20000
    // bytes to keep.
    const size_t bytes = size_t(target->pitch) * size_t(target->h);
    std::vector<uint8_t> kept(static_cast<const uint8_t *>(target->pixels),
                              static_cast<const uint8_t *>(target->pixels) + bytes);
    drawScene();
    if (std::memcmp(kept.data(), target->pixels, bytes) != 0) {
        ++_skippedMismatches;
        logMessage("a frame whose draw was skipped differs from the scene drawn anew (frame " +
                   std::to_string(_totalFrames) + ")");
    }
}

// Zero means a frame is needed at once. With nothing pending the answer comes from the scheduler,
// and FrameLoop::planWait takes an infinite one as idle.
double Director::secondsUntilWork() const
{
    if (_ended || _next || _dispatcher->queuedInputCount() > 0 || _actionManager->hasRunningActions() ||
        !_preparations.empty())
        return 0;
    return _scheduler->secondsUntilDue();
}

bool Director::drawScene()
{
    SDL_Renderer *sdl = _backend ? _backend->getSdlRenderer() : nullptr;
    if (!sdl)
        return false;
    Renderer renderer = frameRenderer(sdl);
    renderer.clear({0, 0, 0, 255});
    if (_running)
        _running->visit(renderer, DrawContext{});
    if (_overlayPainter)
        _overlayPainter(renderer);
    _lastDrawCalls = renderer.drawCalls();
    renderer.flush();
    SDL_RenderFlush(sdl);
    return true;
}

// Needs a backend, which both callers have made sure of by getting the SDL renderer from it.
// Without a view the scale is 1 and the origin 0.
Renderer Director::frameRenderer(SDL_Renderer *sdl)
{
    syncFrameSize();
    float sx = _view ? _view->getScaleX() : 1.0f, sy = _view ? _view->getScaleY() : 1.0f;
    float ox = _view ? _view->originPixelX() : 0.0f, oy = _view ? _view->originPixelYFromBottom() : 0.0f;
    return Renderer(sdl, sx, sy, ox, oy, _backend->getFrameSize().height, _backend->getDirectTarget(),
                    _backend->kind() == BackendKind::Window);
}

void Director::prepareDrawingSoon(Node *node, const Transform2D &parentToWorld)
{
    if (!node)
        return;
    // Keeps the node alive while it waits; frame() releases it after preparing it,
    // dropPreparations when the wait is cut short.
    node->retain();
    _preparations.push_back({node, parentToWorld});
}

void Director::dropPreparations()
{
    // Taken out of the member first, because a release may destroy a node, and code run by that
    // may reach _preparations again.
    auto pending = std::move(_preparations);
    _preparations.clear();
    for (const Preparation &p : pending)
        p.node->release();
}

// Visits the node as drawing would, but with the renderer in prepare-only mode, so lazy work can
// be done ahead of the frame that shows the node.
void Director::prepareDrawing(Node *node, const Transform2D &parentToWorld)
{
    SDL_Renderer *sdl = _backend && _backend->drawsFrames() ? _backend->getSdlRenderer() : nullptr;
    if (!node || !sdl)
        return;
    Renderer renderer = frameRenderer(sdl);
    renderer.setPrepareOnly(true);
    DrawContext parent;
    parent.toWorld = parentToWorld;
    node->visit(renderer, parent);
}

void Director::endWithError(const std::string &message)
{
    // The first message stays, whatever later calls bring. An empty one is replaced by a general
    // text, so _endError is filled after any call.
    if (_endError.empty())
        _endError = message.empty() ? std::string("the application cannot go on") : message;
    _ended = true;
}

void Director::addShutdownHook(std::function<void()> fn)
{
    if (fn)
        _shutdownHooks.push_back(std::move(fn));
}

// Goes from users to managers: pending work and input first, then the scenes, whose onExit and
// cleanup may still call the managers, and then the managers' own contents.
void Director::purge()
{
    dropPreparations();
    _dispatcher->clearQueuedInput();
    _dispatcher->cancelActiveTouch();
    _dispatcher->forgetHover();
    if (_next) {
        _next->release();
        _next = nullptr;
    }
    if (_running) {
        Scene *old = _running;
        _running = nullptr;
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Objects freed here may autorelease others; drain until nothing is left.
    for (int i = 0; i < 100 && AutoreleasePool::instance().size() > 0; ++i)
        AutoreleasePool::instance().drain();
    setView(nullptr);
    AutoreleasePool::instance().drain();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _dispatcher->removeAllEventListeners();
    _textureCache->removeAllTextures();
    AutoreleasePool::instance().drain();
    // Moved out before the loop, so a hook that adds another doesn't disturb the iteration. They
    // run newest first, so a later hook can still use what an earlier one will shut down.
    auto hooks = std::move(_shutdownHooks);
    _shutdownHooks.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
        (*it)();
    _animationInterval = 1.0f / 60.0f;
    _animating = true;
    _displayStats = false;
    _ended = false;
    _endError.clear();
    _totalFrames = 0;
    _lastDrawCalls = 0;
    _drawnFrames = 0;
    _redrawRequested = true;
    _checkSkipped = false;
    _skippedMismatches = 0;
    // Only forgotten, since Harness owns the backend it set; the null is also what lets the next
    // Harness start.
    _backend = nullptr;
    resetLogOnce();
}

} // namespace zge
