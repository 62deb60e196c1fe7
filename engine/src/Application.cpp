/*
 * Starts the engine, drives its frames and tears it down. run() creates a backend, hands it to the
 * Director, lets the application launch, then loops until the frame loop ends or the frame limit
 * is reached. Surface attributes are set up before the backend is created, and the Director is
 * purged while the backend still exists.
 */
#include "zge/Application.h"

#include "zge/Director.h"
#include "zge/FrameLoop.h"
#include "zge/Log.h"
#include "zge/Ref.h"

namespace zge {

namespace {
Application *g_app = nullptr;
SurfaceAttributes g_attributes;
} // namespace

Application::Application()
{
    g_app = this;
}

Application::~Application()
{
    // If a newer application has taken over the pointer, destroying the older one leaves it in
    // place.
    if (g_app == this)
        g_app = nullptr;
}

Application *Application::getInstance()
{
    return g_app;
}

void Application::setSurfaceAttributes(const SurfaceAttributes &attributes)
{
    g_attributes = attributes;
}

SurfaceAttributes Application::getSurfaceAttributes()
{
    return g_attributes;
}

bool Application::iterate(Backend &backend, float dt)
{
    return FrameLoop::stepOnce(backend, dt);
}

int Application::run(const BackendOptions &options, unsigned maxFrames)
{
    Director *d = Director::getInstance();
    if (d->getBackend()) {
        logMessage("run: the engine is already running");
        return 1;
    }
    initSurfaceAttributes();
    std::string error;
    std::unique_ptr<Backend> backend = createBackend(options, &error);
    if (!backend) {
        logMessage("cannot start: " + error);
        return 1;
    }
    d->setBackend(backend.get());
    if (!applicationDidFinishLaunching()) {
        logMessage("the application did not finish launching");
        d->purge();
        return 1;
    }
    FrameLoop loop(*backend);
    const unsigned startFrames = d->getTotalFrames();
    while (true) {
        // Real time follows the clock and waits between frames; otherwise each step advances by
        // the fixed animation interval without waiting.
        if (options.realTime) {
            if (!loop.tick(FrameLoop::clock()))
                break;
        } else if (!loop.step(d->getAnimationInterval())) {
            break;
        }
        // Counted from the starting value: with 100 frames already made and a limit of 5, the loop
        // ends at 105. A limit of 0 means none.
        if (maxFrames && d->getTotalFrames() - startFrames >= maxFrames)
            break;
        if (options.realTime)
            backend->waitEvents(loop.waitTime(FrameLoop::clock()));
    }
    d->purge();
    backend.reset();
    return 0;
}

} // namespace zge
