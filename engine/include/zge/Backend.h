// Backends: where frames are drawn and input comes from. Chosen at run time.
//   Window    : an SDL2 window and renderer; the mouse is the single touch.
//   Offscreen : SDL's software renderer drawing into a surface; no display needed.
//   NoDraw    : the offscreen backend that skips drawing (logic only).
#ifndef ZGE_BACKEND_H
#define ZGE_BACKEND_H

#include "zge/Event.h"
#include "zge/Types.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace zge {

enum class BackendKind { Window, Offscreen, NoDraw };

struct BackendOptions
{
    BackendKind kind = BackendKind::Window;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Window: the user may resize it (the frame follows, see View).
    bool resizable = true;
    std::string title; // the window caption, given by the application
    // true: frames follow the clock (paced to the animation interval, dt measured).
    // false: frames run back to back with dt = the animation interval (headless runs).
    bool realTime = true;
    // Offscreen: frame pixels per point of the screen it stands for (a phone's 3, say).
    float density = 1.0f;
};

// What polling found besides input.
struct BackendSignals
{
    bool quit = false;
    bool enteredBackground = false;
    bool enteredForeground = false;
    // The drawing size changed or the window must be drawn again (exposed).
    bool resized = false;
    bool exposed = false;
    // The window's drawing was lost or shows more (shown, restored, its renderer reset): draw anew.
    bool redraw = false;
};

class Backend
{
public:
    virtual ~Backend() = default;
    virtual BackendKind kind() const = 0;
    // Drawing surface size in pixels.
    virtual Size getFrameSize() const = 0;
    virtual SDL_Renderer *getSdlRenderer() const = 0;
    // The ARGB8888 surface the renderer draws into, when the engine may also write it
    // directly (offscreen); null otherwise.
    virtual SDL_Surface *getDirectTarget() const { return nullptr; }
    virtual bool drawsFrames() const = 0;
    // Reads pending SDL events: input goes to the dispatcher's queue, the rest to signals.
    virtual void pollEvents(BackendSignals &signals);
    // Blocks until an event is pending or `seconds` pass (at once for 0 or less); leaves the
    // events queued for pollEvents.
    virtual void waitEvents(double seconds);
    // Shows the frame just drawn.
    virtual void present() = 0;
    // A copy of the frame drawn last (ARGB8888), freed by the caller; null on failure.
    // For the window backend: read it after Director::drawScene() and before present().
    virtual SDL_Surface *readFrame() = 0;
    // Writes the last drawn frame as PNG; false with a message on failure.
    bool saveFrame(const std::string &path);

    // Window size and full screen. The window backend resizes its window (in window
    // coordinates); the offscreen one its frame. False when not possible.
    virtual bool resizeFrame(int width, int height)
    {
        (void)width;
        (void)height;
        return false;
    }
    virtual bool isFullscreen() const { return false; }
    virtual bool setFullscreen(bool on)
    {
        (void)on;
        return false;
    }
    // The window's size when not in full screen (window coordinates): the last one shown.
    virtual Size getWindowedSize() const { return getFrameSize(); }
    // A pointer position in window coordinates to frame pixels (they differ on high-density
    // displays, where the drawable is larger than the window).
    virtual Vec2 windowToPixel(int x, int y) const { return {float(x), float(y)}; }
    // Frame pixels per window point (a CSS pixel in a browser): 1 on a plain display, 2 or 3
    // on high-density ones. Sizes a person must be able to read or touch are counted in points.
    virtual float pixelDensity() const { return 1.0f; }

    // Translates one SDL event (used by pollEvents; public for tests).
    void translateEvent(const SDL_Event &event, BackendSignals &signals);

protected:
    bool _mouseDown = false;
    bool _inBackground = false;
    bool _swallowEnterUp = false; // the Enter of Alt+Enter
};

// The backend of the options, or null with the reason in *error.
std::unique_ptr<Backend> createBackend(const BackendOptions &options, std::string *error);

} // namespace zge

#endif
