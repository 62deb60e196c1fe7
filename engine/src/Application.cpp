#include "zge/Application.h"

#include "zge/Director.h"
#include "zge/Log.h"
#include "zge/Ref.h"

#include <SDL.h>

#include <algorithm>

namespace zge {

namespace {
Application *g_app = nullptr;
SurfaceAttributes g_attributes;
} // namespace

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application *Application::getInstance() { return g_app; }

void Application::setSurfaceAttributes(const SurfaceAttributes &attributes) { g_attributes = attributes; }

SurfaceAttributes Application::getSurfaceAttributes() { return g_attributes; }

bool Application::iterate(Backend &backend, float dt) {
    Director *d = Director::getInstance();
    BackendSignals signals;
    backend.pollEvents(signals);
    Application *app = getInstance();
    if (signals.enteredBackground && app) app->applicationDidEnterBackground();
    if (signals.enteredForeground && app) app->applicationWillEnterForeground();
    if (signals.quit) d->end();
    if (d->isEnded()) return false;
    if (d->isAnimating()) d->mainLoop(dt);
    else AutoreleasePool::instance().drain();
    return !d->isEnded();
}

int Application::run(const BackendOptions &options, unsigned maxFrames) {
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
    const double freq = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = d->getAnimationInterval();
    unsigned frames = 0;
    while (true) {
        Uint64 start = SDL_GetPerformanceCounter();
        if (!iterate(*backend, dt)) break;
        if (maxFrames && ++frames >= maxFrames) break;
        if (!options.realTime) {
            dt = d->getAnimationInterval();
            continue;
        }
        // Pace to the animation interval (vsync may already have waited).
        double interval = double(d->getAnimationInterval());
        double spent = double(SDL_GetPerformanceCounter() - start) / freq;
        if (spent < interval) SDL_Delay(Uint32((interval - spent) * 1000.0));
        Uint64 now = SDL_GetPerformanceCounter();
        // The measured frame time, bounded so that a stall does not jump animations far ahead.
        dt = float(std::min(0.1, std::max(0.0, double(now - last) / freq)));
        last = now;
    }
    d->purge();
    backend.reset();
    return 0;
}

} // namespace zge
