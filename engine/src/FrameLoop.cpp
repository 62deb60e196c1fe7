#include "zge/FrameLoop.h"

#include "zge/Application.h"
#include "zge/Backend.h"
#include "zge/Director.h"
#include "zge/Ref.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zge {

namespace {
// A fraction of a frame by which a clock reading may fall short and still count as on time.
constexpr double kTolerance = 1e-4;
} // namespace

FrameLoop::FrameLoop(Backend &backend) : _backend(backend) {}

double FrameLoop::clock()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool FrameLoop::poll(Backend &backend)
{
    Director *d = Director::getInstance();
    BackendSignals signals;
    backend.pollEvents(signals);
    Application *app = Application::getInstance();
    if (signals.enteredBackground && app)
        app->applicationDidEnterBackground();
    if (signals.enteredForeground && app)
        app->applicationWillEnterForeground();
    if (signals.redraw || signals.exposed || signals.resized)
        d->requestRedraw();
    if (signals.quit)
        d->end();
    return !d->isEnded();
}

bool FrameLoop::stepOnce(Backend &backend, float dt)
{
    Director *d = Director::getInstance();
    if (!poll(backend))
        return false;
    if (d->isAnimating()) {
        d->mainLoop(dt);
    } else {
        AutoreleasePool::instance().drain();
        d->drawIfChanged(); // stopped, the scene still shows when the window asks for it
    }
    return !d->isEnded();
}

bool FrameLoop::step(float dt)
{
    const double start = clock();
    const bool more = stepOnce(_backend, dt);
    _lastStepMs = (clock() - start) * 1000.0;
    _stats.add(_lastStepMs);
    return more;
}

bool FrameLoop::tick(double now)
{
    Director *d = Director::getInstance();
    if (d->isEnded())
        return false;
    const double start = clock();
    const double dt = double(d->getAnimationInterval());
    const unsigned drawnBefore = d->getDrawnFrames();
    double ignored;
    d->takeDrawTimes(ignored, ignored); // drawing outside a tick is not this step's
    bool ran = false;
    unsigned frames = 0;

    // 1. The frames before the one due now (a clock read a hair early still counts them).
    const double behind = _anchored ? std::floor((now - _next) / dt + kTolerance) : 0;
    if (_anchored && d->isAnimating() && behind >= 1) {
        if (_idle) {
            // Nothing was scheduled: nothing would have run in them.
            d->addIdleFrames(unsigned(std::min(behind, 1e9)));
            _next = now;
        } else {
            const int cap = (_timerFrames > 0 ? kMaxTimerFrames : kMaxCatchUp) - 1;
            const int n = int(std::min(behind, double(cap)));
            for (int i = 0; i < n && !d->isEnded() && d->isAnimating(); ++i) {
                d->frame(float(dt), false);
                ran = true;
                ++frames;
            }
            _next = n < behind ? now : _next + n * dt; // a stall longer than the cap is dropped
        }
    }

    // 2. Input and window events, then the frame due now, drawn if anything changed.
    if (!poll(_backend))
        return false;
    if (!d->isAnimating()) {
        AutoreleasePool::instance().drain();
        d->drawIfChanged(); // stopped, the scene still shows when the window asks for it
        _anchored = false;  // game time stands still until the animation starts again
    } else {
        if (!_anchored || (_idle && now < _next))
            _next = now; // nothing was running: start at once
        _anchored = true;
        if ((now - _next) / dt + kTolerance >= 0) {
            d->frame(float(dt), true);
            ran = true;
            ++frames;
            _next += dt;
        } else if (d->needsRedraw()) {
            d->drawIfChanged(); // exposed between two frames
        }
    }

    planWait(dt);
    if (ran || d->getDrawnFrames() != drawnBefore) {
        FrameStep step;
        step.totalMs = (clock() - start) * 1000.0;
        d->takeDrawTimes(step.drawMs, step.presentMs);
        step.frames = frames;
        step.drawn = d->getDrawnFrames() != drawnBefore;
        _stats.add(step.totalMs);
        if (_observer)
            _observer(step);
    }
    return !d->isEnded();
}

void FrameLoop::planWait(double dt)
{
    const double work = Director::getInstance()->secondsUntilWork();
    _idle = std::isinf(work);
    _timerFrames = 0;
    if (!_idle && work > 0) {
        // The frame whose time step reaches the timer: the first frame from now adds dt.
        const double frames = std::ceil(work / dt - 1e-6);
        _timerFrames = int(std::clamp(frames, 1.0, double(kMaxTimerFrames)));
    }
}

double FrameLoop::waitTime(double now) const
{
    Director *d = Director::getInstance();
    if (d->isEnded())
        return 0;
    if (!d->isAnimating())
        return kMaxWait;
    if (!_anchored)
        return 0;
    Backend *b = d->getBackend();
    if (b && b->drawsFrames() && d->needsRedraw())
        return 0;
    if (_idle)
        return kMaxWait;
    const double dt = double(d->getAnimationInterval());
    const double at = _next + (_timerFrames > 1 ? double(_timerFrames - 1) * dt : 0.0);
    return std::clamp(at - now, 0.0, kMaxWait);
}

} // namespace zge
