// Offscreen backend: SDL's software renderer drawing into a surface; needs no display.
#include "zge/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

namespace zge {

namespace {
class OffscreenBackend : public Backend {
public:
    ~OffscreenBackend() override {
        if (_renderer) SDL_DestroyRenderer(_renderer);
        if (_surface) SDL_FreeSurface(_surface);
        IMG_Quit();
        SDL_Quit();
    }

    bool init(const BackendOptions &o, std::string *error) {
        _draw = o.kind != BackendKind::NoDraw;
        // No video subsystem: events only, so no display or video driver is involved.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            if (error) *error = std::string("SDL_Init failed: ") + SDL_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        _surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!_surface) {
            if (error) *error = std::string("cannot create the frame surface: ") + SDL_GetError();
            return false;
        }
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (!_renderer) {
            if (error) *error = std::string("cannot create the software renderer: ") + SDL_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    BackendKind kind() const override { return _draw ? BackendKind::Offscreen : BackendKind::NoDraw; }
    Size getFrameSize() const override { return {float(_surface->w), float(_surface->h)}; }
    SDL_Renderer *getSdlRenderer() const override { return _renderer; }
    SDL_Surface *getDirectTarget() const override { return _surface; }
    bool drawsFrames() const override { return _draw; }
    void present() override { SDL_RenderFlush(_renderer); }

    SDL_Surface *readFrame() override {
        SDL_RenderFlush(_renderer);
        return SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }

private:
    SDL_Surface *_surface = nullptr;
    SDL_Renderer *_renderer = nullptr;
    bool _draw = true;
};
} // namespace

std::unique_ptr<Backend> createOffscreenBackend(const BackendOptions &options, std::string *error) {
    auto b = std::make_unique<OffscreenBackend>();
    if (!b->init(options, error)) return nullptr;
    return b;
}

} // namespace zge
