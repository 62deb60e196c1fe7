// Window backend: an SDL2 window and renderer; the mouse is the single touch. The window is
// resizable and high-density aware: the frame is the renderer's output (drawable) size.
#include "zge/Application.h"
#include "zge/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace zge {

namespace {
// Opens an SDL window with a renderer and answers the engine's questions about frame size, full
// screen and pixel scale from them. Nothing works before init() has succeeded, since the other
// methods hand the window and renderer to SDL without checking them. Two units are in play: window
// units for sizing and mouse positions, and output pixels for the frame, with windowToPixel() and
// pixelDensity() bridging them. The size to return to after full screen is kept in _windowed,
// which init(), resizeFrame() and setFullscreen() maintain.
class WindowBackend : public Backend
{
public:
    // Also runs after an init() that stopped halfway, hence the null checks. The renderer goes
    // before the window it draws into, and SDL itself last.
    ~WindowBackend() override
    {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_window)
            SDL_DestroyWindow(_window);
        IMG_Quit();
        SDL_Quit();
    }

    bool init(const BackendOptions &o, std::string *error)
    {
        // A click that gives the window the focus is a click: without this, SDL's X11 driver drops
        // a press handled within 10 ms of the focus arriving (the click on the game window while
        // one of the host's windows has the focus, or a press that comes as the focus returns).
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error)
                *error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        // SDL reads the GL attributes when it creates a window, so they have to be set before
        // SDL_CreateWindow. A multisampling count of 4 gives one buffer with 4 samples; 0 turns
        // both off.
        SurfaceAttributes a = Application::getSurfaceAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
        Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (o.resizable)
            flags |= SDL_WINDOW_RESIZABLE;
        // Stored even for a full-screen start, so that the first switch to a window has a size to
        // restore.
        _windowed = {float(o.width), float(o.height)};
        _window =
            SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!_window) {
            if (error)
                *error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        // Without an accelerated renderer the game still runs, drawn by the CPU and with no vsync
        // requested.
        if (!_renderer)
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            if (error)
                *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        // Asks what the renderer really got, as the vsync flag above is only a request. info is
        // read only when the query succeeded.
        _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        _software = SDL_GetRendererInfo(_renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
        return true;
    }

    BackendKind kind() const override { return BackendKind::Window; }
    Size getFrameSize() const override
    {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        return {float(w), float(h)};
    }
    SDL_Renderer *getSdlRenderer() const override { return _renderer; }
    bool drawsFrames() const override { return true; }
    void present() override { SDL_RenderPresent(_renderer); }
    // SDL's software renderer draws into the window's frame: the engine writes it directly
    // (the same pixels), when its layout is ARGB8888's (the alpha byte may be unused).
    SDL_Surface *getDirectTarget() const override
    {
        if (!_software)
            return nullptr;
        // Fetched anew on each call because a resize invalidates the window's surface. SDL owns
        // it, so the caller must not free it.
        SDL_Surface *frame = SDL_GetWindowSurface(_window);
        const SDL_PixelFormat *f = frame ? frame->format : nullptr;
        if (!f || f->BytesPerPixel != 4 || f->Rmask != 0xFF0000u || f->Gmask != 0xFF00u || f->Bmask != 0xFFu ||
            SDL_MUSTLOCK(frame))
            return nullptr;
        return frame;
    }

    bool resizeFrame(int width, int height) override
    {
        if (width <= 0 || height <= 0)
            return false;
        // Full screen is left first: that step restores the old _windowed size, which the new size
        // then replaces. In the reverse order the old size would win.
        if (isFullscreen())
            setFullscreen(false);
        SDL_SetWindowSize(_window, width, height);
        _windowed = {float(width), float(height)};
        return true;
    }
    bool isFullscreen() const override
    {
        return (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
    }
    bool setFullscreen(bool on) override
    {
        if (on == isFullscreen())
            return true;
        // Must come before the switch: once in full screen, getWindowedSize() only returns this
        // stored value.
        if (on)
            _windowed = getWindowedSize();
        if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            return false;
        if (!on && _windowed.width > 0 && _windowed.height > 0)
            SDL_SetWindowSize(_window, int(_windowed.width), int(_windowed.height));
        return true;
    }
    Size getWindowedSize() const override
    {
        if (isFullscreen())
            return _windowed;
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        return {float(w), float(h)};
    }
    Vec2 windowToPixel(int x, int y) const override
    {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GetRendererOutputSize(_renderer, &pw, &ph);
        // Guards the divisions below; without usable sizes the position passes through unscaled.
        // With an 800x600 window and 1600x1200 output, (100, 50) becomes (200, 100).
        if (ww <= 0 || wh <= 0 || pw <= 0 || ph <= 0)
            return {float(x), float(y)};
        return {float(x) * float(pw) / float(ww), float(y) * float(ph) / float(wh)};
    }
    float pixelDensity() const override
    {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(_window, &ww, &wh);
        SDL_GetRendererOutputSize(_renderer, &pw, &ph);
        // Taken from the widths alone: 1600 output pixels over 800 window units give 2.
        return ww > 0 && pw > 0 ? float(pw) / float(ww) : 1.0f;
    }
    // The back buffer: valid after Director::drawScene() and before present().
    SDL_Surface *readFrame() override { return readBackBuffer(); }

private:
    // Copies the frame into a new surface that the caller must free; null when allocation or
    // reading fails.
    SDL_Surface *readBackBuffer()
    {
        Size s = getFrameSize();
        SDL_Surface *surf =
            SDL_CreateRGBSurfaceWithFormat(0, int(s.width), int(s.height), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf)
            return nullptr;
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) != 0) {
            SDL_FreeSurface(surf);
            return nullptr;
        }
        return surf;
    }

    SDL_Window *_window = nullptr;
    SDL_Renderer *_renderer = nullptr;
    bool _vsync = false;
    bool _software = false;
    Size _windowed;

public:
    bool hasVsync() const { return _vsync; }
};
} // namespace

std::unique_ptr<Backend> createWindowBackend(const BackendOptions &options, std::string *error)
{
    auto b = std::make_unique<WindowBackend>();
    // On failure the destructor of b releases whatever init() had already opened.
    if (!b->init(options, error))
        return nullptr;
    return b;
}

} // namespace zge
