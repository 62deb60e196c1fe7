// The director: runs one scene, owns the scheduler, the action manager, the event
// dispatcher and the texture cache, and steps one frame at a time.
//
// A frame (mainLoop(dt)): queued input is dispatched; actions, update callbacks and timers
// advance by dt; a scene change asked for during the frame takes effect; the scene is drawn
// (unless the backend draws nothing); the autorelease pool is drained.
#ifndef ZGE_DIRECTOR_H
#define ZGE_DIRECTOR_H

#include "zge/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace zge {

class ActionManager;
class Backend;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class Director {
public:
    static Director *getInstance();

    // Scenes. runWithScene starts the first scene at once; replaceScene swaps at the safe
    // point of the current (or next) frame. The director retains the scene it runs.
    void runWithScene(Scene *scene);
    void replaceScene(Scene *scene);
    Scene *getRunningScene() const { return _running; }
    Scene *getNextScene() const { return _next; }

    // View and sizes (zero before a view is installed).
    void setView(View *view);
    View *getView() const { return _view; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const;
    // Gives the view the backend's current drawing size; true when it changed.
    bool syncFrameSize();

    // Frame timing. The interval is what the frame loop aims for and what the harness steps.
    void setAnimationInterval(float seconds);
    float getAnimationInterval() const { return _animationInterval; }
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }
    unsigned getTotalFrames() const { return _totalFrames; }

    // Ends the application: the frame loop stops after the current frame.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    Scheduler *getScheduler() const { return _scheduler.get(); }
    ActionManager *getActionManager() const { return _actionManager.get(); }
    EventDispatcher *getEventDispatcher() const { return _dispatcher.get(); }
    TextureCache *getTextureCache() const { return _textureCache.get(); }

    // The backend the application runs on (not owned); null when none.
    void setBackend(Backend *backend) { _backend = backend; }
    Backend *getBackend() const { return _backend; }

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Draws the running scene into the backend's target now (also for no-draw backends).
    bool drawScene();
    // Number of draw calls of the last drawn frame.
    unsigned lastDrawCalls() const { return _lastDrawCalls; }

    // Functions run by purge(), newest first (audio and fonts shut down through these).
    void addShutdownHook(std::function<void()> fn);
    // Ends the scene, frees every node, texture and listener, and returns the director to
    // its initial state (a new application can then start in the same process).
    void purge();

private:
    Director();
    void applyPendingScene();

    Scene *_running = nullptr;
    Scene *_next = nullptr;
    View *_view = nullptr;
    Backend *_backend = nullptr;
    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _displayStats = false;
    bool _ended = false;
    unsigned _totalFrames = 0;
    unsigned _lastDrawCalls = 0;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _dispatcher;
    std::unique_ptr<TextureCache> _textureCache;
    std::vector<std::function<void()>> _shutdownHooks;
};

} // namespace zge

#endif
