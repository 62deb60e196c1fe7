// The director: runs one scene, owns the scheduler, the action manager, the event
// dispatcher and the texture cache, and steps one frame at a time.
//
// A frame (mainLoop(dt)): queued input is dispatched; actions, update callbacks and timers
// advance by dt; a scene change asked for during the frame takes effect; the scene is drawn
// and presented when something visible changed since the last drawn frame (see
// SceneChanges.h) or a redraw was asked for, and not at all on a backend that draws nothing;
// the autorelease pool is drained.
#ifndef ZGE_DIRECTOR_H
#define ZGE_DIRECTOR_H

#include "zge/Types.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace zge {

class ActionManager;
class Backend;
class EventDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

class Director
{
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
    // Ends the application because it cannot go on (an image it needs cannot be read, a
    // texture cannot be made); the host reports the message and exits with a failure status.
    // The first message is kept until purge().
    void endWithError(const std::string &message);
    const std::string &getEndError() const { return _endError; }

    Scheduler *getScheduler() const { return _scheduler.get(); }
    ActionManager *getActionManager() const { return _actionManager.get(); }
    EventDispatcher *getEventDispatcher() const { return _dispatcher.get(); }
    TextureCache *getTextureCache() const { return _textureCache.get(); }

    // The backend the application runs on (not owned); null when none.
    void setBackend(Backend *backend)
    {
        _backend = backend;
        _redrawRequested = true;
    }
    Backend *getBackend() const { return _backend; }
    // Frame pixels per screen point (Backend::pixelDensity); 1 without a backend.
    float getPixelDensity() const;

    // One frame of dt seconds.
    void mainLoop(float dt) { frame(dt, true); }
    // One frame of dt seconds; with draw false the frame's logic only (the frame loop runs
    // the frames it catches up on this way and draws after the last).
    void frame(float dt, bool draw);
    // Draws and presents when the backend draws and the scene changed since the last drawn
    // frame or a redraw was asked for; true when it drew.
    bool drawIfChanged();
    // The next frame is drawn even when nothing changed (the window was exposed, restored or
    // resized, or its drawing was lost).
    void requestRedraw() { _redrawRequested = true; }
    bool needsRedraw() const;
    // Frames drawn and presented since the start.
    unsigned getDrawnFrames() const { return _drawnFrames; }
    // Milliseconds spent drawing (the scene and SDL's queued commands) and presenting since
    // the last call; both restart at 0.
    void takeDrawTimes(double &drawMs, double &presentMs);
    // Seconds of game time until a frame would run anything: 0 when input, a scene change,
    // an action, a preparation or an every-frame callback is waiting; the time to the next timer otherwise;
    // infinity when nothing at all is scheduled (only input can change the scene then).
    double secondsUntilWork() const;
    // Counts frames the loop slept through while nothing was scheduled (no logic ran in them).
    void addIdleFrames(unsigned n) { _totalFrames += n; }
    // Checking the change tracking (tests): a frame whose draw is skipped is drawn anyway on a
    // backend with a direct target and compared with the frame it kept; differences are counted.
    void setCheckSkippedFrames(bool on) { _checkSkipped = on; }
    unsigned skippedFrameMismatches() const { return _skippedMismatches; }
    // Draws the running scene into the backend's target now (also for no-draw backends).
    bool drawScene();
    // Work done ahead of the frame that shows a node: makes the sized copies of its images (and
    // its children's) that drawing it would take, drawing nothing. The node is placed by
    // parentToWorld (its parent's world transform, or where it will be shown), so that a node
    // kept aside (a template) is prepared without being changed (a change marks the scene for
    // drawing). Nothing when no frame is drawn.
    void prepareDrawing(Node *node, const Transform2D &parentToWorld);
    // The same, later: one node a frame, after a drawn frame whose logic and drawing left time to
    // spare (nodes are kept until then). A new scene drops those not done yet.
    void prepareDrawingSoon(Node *node, const Transform2D &parentToWorld);
    size_t pendingPreparations() const { return _preparations.size(); }
    // Time a frame may have taken for a waiting preparation to run after it.
    static constexpr double kPrepareAfterMs = 4.0;
    // Number of draw calls of the last drawn frame.
    unsigned lastDrawCalls() const { return _lastDrawCalls; }

    // Drawn over the scene in every frame (world coordinates); null for none.
    void setOverlayPainter(std::function<void(Renderer &)> painter) { _overlayPainter = std::move(painter); }

    // Functions run by purge(), newest first (audio and fonts shut down through these).
    void addShutdownHook(std::function<void()> fn);
    // Ends the scene, frees every node, texture and listener, and returns the director to
    // its initial state (a new application can then start in the same process).
    void purge();

private:
    Director();
    void applyPendingScene();
    void checkSkippedFrame();
    // A renderer of the backend's frame through the view.
    Renderer frameRenderer(SDL_Renderer *sdl);
    void dropPreparations();
    struct Preparation
    {
        Node *node; // retained
        Transform2D parentToWorld;
    };
    std::deque<Preparation> _preparations;

    Scene *_running = nullptr;
    Scene *_next = nullptr;
    View *_view = nullptr;
    Backend *_backend = nullptr;
    float _animationInterval = 1.0f / 60.0f;
    bool _animating = true;
    bool _displayStats = false;
    bool _ended = false;
    std::string _endError;
    unsigned _totalFrames = 0;
    bool _sceneChanged = false; // a scene was replaced this frame
    unsigned _lastDrawCalls = 0;
    unsigned _drawnFrames = 0;
    double _drawMs = 0, _presentMs = 0;
    uint64_t _drawnGeneration = 0;
    bool _redrawRequested = true;
    bool _checkSkipped = false;
    unsigned _skippedMismatches = 0;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _dispatcher;
    std::unique_ptr<TextureCache> _textureCache;
    std::vector<std::function<void()>> _shutdownHooks;
    std::function<void(Renderer &)> _overlayPainter;
};

} // namespace zge

#endif
