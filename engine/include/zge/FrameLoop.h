// The frame loop as one step a host calls: from its own blocking loop (the desktop's run()),
// from an animation-frame or render callback (a browser, a phone), or frame by frame (the
// test harness and the headless runs). No host needs a loop of its own beyond calling it.
//
// Game time advances in frames of exactly the animation interval (1/60 s): tick(now) runs
// the frames that are due by `now`, then draws and presents once, and only when something
// visible changed (see SceneChanges.h) or the window asked for it. Between ticks the host may
// wait for events for waitTime(now):
//   - until the next frame while anything runs every frame (an action, an update callback);
//   - until the frame a timer fires in while only timers are scheduled (the frames before it
//     run, logic only, when the host wakes; input that arrived meanwhile waits for the last);
//   - for input alone (at most kMaxWait) while nothing is scheduled: the frames slept through
//     are only counted, since nothing would have run in them.
// So every wait counted in frames ends on the same frame of game time as without sleeping.
//
//   zge::FrameLoop loop(backend);                       // the desktop's loop:
//   while (loop.tick(zge::FrameLoop::clock())) backend.waitEvents(loop.waitTime(zge::FrameLoop::clock()));
#ifndef ZGE_FRAME_LOOP_H
#define ZGE_FRAME_LOOP_H

#include "zge/FrameStats.h"

#include <functional>

namespace zge {

class Backend;

// One pass of tick() that ran a frame or drew: its whole time and the parts of it spent
// drawing and presenting (the rest is logic: input, actions, timers, scene changes).
struct FrameStep
{
    double totalMs = 0, drawMs = 0, presentMs = 0;
    unsigned frames = 0; // frames of game time run (more than 1 when catching up)
    bool drawn = false;
};

class FrameLoop
{
public:
    // Longest wait for input while nothing is scheduled or the animation is stopped.
    static constexpr double kMaxWait = 1.0;
    // Frames run in one tick after a stall; older ones are dropped (game time stops for them).
    static constexpr int kMaxCatchUp = 6;
    // Frames run in one tick when the host slept until a timer (only timers were scheduled).
    static constexpr int kMaxTimerFrames = 60 * 60;

    explicit FrameLoop(Backend &backend);

    // Seconds on the monotonic clock tick() and waitTime() expect.
    static double clock();

    // One pass in real time: runs the frames due by `now`, polling the backend's events
    // (background/foreground, quit, redraw requests, input) before the last of them, and draws
    // and presents once if anything changed. False once the application has ended.
    bool tick(double now);
    // One pass of exactly one frame of dt seconds (harness, headless runs): polls, then runs
    // the frame (drawn if anything changed). False once the application has ended.
    bool step(float dt);
    // The same without a loop object (no statistics).
    static bool stepOnce(Backend &backend, float dt);

    // How long the host may wait for events before the next tick (0: tick now).
    double waitTime(double now) const;

    // Durations of the passes that ran a frame or drew.
    const FrameStats &stats() const { return _stats; }
    FrameStats &stats() { return _stats; }
    // The duration of the last pass of step() (ms).
    double lastStepMs() const { return _lastStepMs; }
    // Called after each pass counted in stats().
    void setStepObserver(std::function<void(const FrameStep &)> observer) { _observer = std::move(observer); }

private:
    static bool poll(Backend &backend);
    void planWait(double dt);

    Backend &_backend;
    FrameStats _stats;
    std::function<void(const FrameStep &)> _observer;
    double _lastStepMs = 0;
    double _next = 0;       // clock time of the next frame
    bool _anchored = false; // _next is set (false at the start and while the animation is stopped)
    bool _idle = false;     // nothing was scheduled after the last frame
    int _timerFrames = 0;   // > 0: only timers were scheduled; the first fires in this many frames
};

} // namespace zge

#endif
