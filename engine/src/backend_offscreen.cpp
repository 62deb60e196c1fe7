// Offscreen backend: SDL's software renderer drawing into a surface; needs no display.
// resizeFrame gives it a new surface and renderer; the old renderers are kept until the end,
// so textures uploaded to them stay valid (frames here are drawn from the images' pixels).
#include "zge/Backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>
#include <vector>

namespace zge {

namespace {
// Renders frames in memory through one surface and the software renderer that writes into it.
// createOffscreenBackend constructs the object and runs init, which starts SDL and has makeTarget
// build the pair; the accessors rely on that having succeeded, since getFrameSize reads the
// surface unchecked. Draw commands may wait in the renderer's queue, so present and readFrame
// flush it before the pixels count as finished.
class OffscreenBackend : public Backend
{
public:
    // Also runs after a failed init, hence the null checks. Each renderer goes before the surface
    // it draws into, and SDL shuts down last.
    ~OffscreenBackend() override
    {
        if (_renderer)
            SDL_DestroyRenderer(_renderer);
        if (_surface)
            SDL_FreeSurface(_surface);
        for (auto &r : _retired) {
            SDL_DestroyRenderer(r.first);
            SDL_FreeSurface(r.second);
        }
        IMG_Quit();
        SDL_Quit();
    }

    bool init(const BackendOptions &o, std::string *error)
    {
        _draw = o.kind != BackendKind::NoDraw;
        // Zero or negative density falls back to 1.
        _density = o.density > 0 ? o.density : 1.0f;
        // No video subsystem: events only, so no display or video driver is involved.
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            if (error)
                *error = std::string("SDL_Init failed: ") + SDL_GetError();
            return false;
        }
        IMG_Init(IMG_INIT_PNG);
        return makeTarget(o.width, o.height, &_surface, &_renderer, error);
    }

    // Builds the new pair in locals first, so a failure returns false with the current frame still
    // in use.
    bool resizeFrame(int width, int height) override
    {
        if (width <= 0 || height <= 0)
            return false;
        SDL_Surface *surface = nullptr;
        SDL_Renderer *renderer = nullptr;
        std::string error;
        if (!makeTarget(width, height, &surface, &renderer, &error))
            return false;
        // Retired pairs add up with each resize: a 1920 × 1080 surface at 4 bytes a pixel holds
        // about 8 MB until destruction.
        _retired.emplace_back(_renderer, _surface);
        _surface = surface;
        _renderer = renderer;
        return true;
    }

    BackendKind kind() const override { return _draw ? BackendKind::Offscreen : BackendKind::NoDraw; }
    Size getFrameSize() const override { return {float(_surface->w), float(_surface->h)}; }
    SDL_Renderer *getSdlRenderer() const override { return _renderer; }
    SDL_Surface *getDirectTarget() const override { return _surface; }
    bool drawsFrames() const override { return _draw; }
    float pixelDensity() const override { return _density; }
    void present() override { SDL_RenderFlush(_renderer); }

    SDL_Surface *readFrame() override
    {
        SDL_RenderFlush(_renderer);
        // The result is a separate copy that later drawing won't change; the caller must free it,
        // and it is null if the conversion fails.
        return SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ARGB8888, 0);
    }

private:
    // On failure both outputs are null, so nothing is left for the caller to free.
    static bool makeTarget(int w, int h, SDL_Surface **surface, SDL_Renderer **renderer, std::string *error)
    {
        *surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!*surface) {
            if (error)
                *error = std::string("cannot create the frame surface: ") + SDL_GetError();
            return false;
        }
        *renderer = SDL_CreateSoftwareRenderer(*surface);
        if (!*renderer) {
            if (error)
                *error = std::string("cannot create the software renderer: ") + SDL_GetError();
            SDL_FreeSurface(*surface);
            *surface = nullptr;
            return false;
        }
        // Applies to fills and lines; textures carry their own blend mode.
        SDL_SetRenderDrawBlendMode(*renderer, SDL_BLENDMODE_BLEND);
        return true;
    }

    std::vector<std::pair<SDL_Renderer *, SDL_Surface *>> _retired;
    SDL_Surface *_surface = nullptr;
    SDL_Renderer *_renderer = nullptr;
    bool _draw = true;
    float _density = 1.0f;
};
} // namespace

std::unique_ptr<Backend> createOffscreenBackend(const BackendOptions &options, std::string *error)
{
    auto b = std::make_unique<OffscreenBackend>();
    if (!b->init(options, error))
        return nullptr;
    return b;
}

} // namespace zge
