// The application: the game derives from it and gets the launch and background/foreground
// callbacks. run() opens the backend, calls applicationDidFinishLaunching and drives the
// frame loop until the director ends or the window closes.
#ifndef ZGE_APPLICATION_H
#define ZGE_APPLICATION_H

#include "zge/Backend.h"

namespace zge {

// Bits requested for the drawing surface.
struct SurfaceAttributes
{
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
    int multisamplingCount = 0;
};

class Application
{
public:
    Application();
    virtual ~Application();
    // The most recently constructed application still alive, or null.
    static Application *getInstance();

    // Called before the surface exists; set the attributes with setSurfaceAttributes.
    virtual void initSurfaceAttributes() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setSurfaceAttributes(const SurfaceAttributes &attributes);
    static SurfaceAttributes getSurfaceAttributes();

    // Runs until the end; returns 0, or 1 when the backend or the launch failed (with a
    // message). maxFrames > 0 stops after that many frames. In real time it is a FrameLoop's
    // tick() and the backend's waitEvents(), so it sleeps while nothing changes.
    int run(const BackendOptions &options, unsigned maxFrames = 0);

    // One pass of the frame loop: polls the backend, delivers background/foreground
    // callbacks, and steps a frame of dt when the animation runs (FrameLoop::stepOnce).
    // False once the loop ends.
    static bool iterate(Backend &backend, float dt);
};

} // namespace zge

#endif
