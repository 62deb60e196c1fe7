// Window backend: an SDL2 window and renderer; the mouse is the single touch.
#include "zge/Application.h"
#include "zge/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zge {

namespace {
class WindowBackend : public Backend {
public:
    ~WindowBackend() override {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_window) SDL_DestroyWindow(_window);
        IMG_Quit();
        SDL_Quit();
    }

    bool init(const BackendOptions &o, std::string *error) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            if (error) *error = std::string("cannot open the display: ") + SDL_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        SurfaceAttributes a = Application::getSurfaceAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
        Uint32 flags = SDL_WINDOW_SHOWN | (o.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        _window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
        if (!_window) {
            if (error) *error = std::string("cannot create the window: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
        if (!_renderer) {
            if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        _vsync = SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
        return true;
    }

    BackendKind kind() const override { return BackendKind::Window; }
    Size getFrameSize() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(_renderer, &w, &h);
        return {float(w), float(h)};
    }
    SDL_Renderer *getSdlRenderer() const override { return _renderer; }
    bool drawsFrames() const override { return true; }
    void present() override { SDL_RenderPresent(_renderer); }
    // The back buffer: valid after Director::drawScene() and before present().
    SDL_Surface *readFrame() override { return readBackBuffer(); }

private:
    SDL_Surface *readBackBuffer() {
        Size s = getFrameSize();
        SDL_Surface *surf = SDL_CreateRGBSurfaceWithFormat(0, int(s.width), int(s.height), 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf) return nullptr;
        if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) != 0) {
            SDL_FreeSurface(surf);
            return nullptr;
        }
        return surf;
    }

    SDL_Window *_window = nullptr;
    SDL_Renderer *_renderer = nullptr;
    bool _vsync = false;

public:
    bool hasVsync() const { return _vsync; }
};
} // namespace

std::unique_ptr<Backend> createWindowBackend(const BackendOptions &options, std::string *error) {
    auto b = std::make_unique<WindowBackend>();
    if (!b->init(options, error)) return nullptr;
    return b;
}

} // namespace zge
