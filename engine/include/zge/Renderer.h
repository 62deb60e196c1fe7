// Renderer: draws in world coordinates (y up, layout units) through an SDL_Renderer.
// Nodes call it from draw(); it maps world rectangles to pixels through the view.
#ifndef ZGE_RENDERER_H
#define ZGE_RENDERER_H

#include "zge/Types.h"

#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace zge {

class Texture;
struct DrawOp;

class Renderer
{
public:
    // scale: pixels per layout unit; offsetX / offsetY: pixel distance of the world origin
    // from the target's left / bottom edge; frameHeight: the target's height in pixels.
    // directTarget: the ARGB8888 surface the SDL renderer draws into, when the engine may
    // write it directly (offscreen backend); textures and rectangles then bypass SDL.
    // With a direct target, textures and rectangles are queued and written at flush() (or at
    // the next SDL drawing, or on destruction), a band of rows at a time.
    // areaFiltered: images shown well below their size are drawn from area-filtered copies, as
    // drawing through SDL does (a window's frame drawn directly), instead of nearest-sampled.
    Renderer(SDL_Renderer *sdl, float scaleX, float scaleY, float offsetX, float offsetY, float frameHeight,
             SDL_Surface *directTarget = nullptr, bool areaFiltered = false);
    ~Renderer();
    Renderer(const Renderer &) = delete;
    Renderer &operator=(const Renderer &) = delete;

    // Writes everything queued into the direct target (and SDL's queued commands before it).
    void flush();
    // Flushes the renderer drawing directly on this thread, if any: pixels about to be freed
    // (a texture or one of its scaled copies) must not be left in a queue.
    static void flushActive();

    // Clears the whole target.
    void clear(const Color4B &color);
    // Draws the texture rectangle src (texture pixels, top-left origin) into the world
    // rectangle dst, mirrored as asked, tinted and with the given opacity.
    void drawTexture(Texture *texture, const Rect &src, const Rect &dst, bool flipX, bool flipY, const Color3B &tint,
                     uint8_t opacity);
    void fillRect(const Rect &world, const Color4B &color);
    // A convex or simple polygon given by its outline, filled as a triangle fan from its centroid.
    void fillPolygon(const std::vector<Vec2> &outline, const Color4B &color);
    // Triangles given as consecutive triples of world points.
    void fillTriangles(const std::vector<Vec2> &points, const Color4B &color);

    // World point to pixel coordinates of the target (y down).
    void toPixels(const Vec2 &world, float &px, float &py) const;
    // The SDL renderer, for drawing the engine does not offer. Use it only inside draw();
    // the renderer keeps SDL's queued commands and its own direct writes in order.
    SDL_Renderer *sdl()
    {
        flush();
        _sdlPending = true;
        return _sdl;
    }
    unsigned drawCalls() const { return _drawCalls; }
    // Prepare-only: drawing a texture makes and keeps the area-filtered copy drawing it would
    // take (a window's frame), and nothing is drawn (work done ahead of the frame that shows it).
    void setPrepareOnly(bool prepareOnly) { _prepareOnly = prepareOnly; }
    bool prepareOnly() const { return _prepareOnly; }

private:
    void syncDirect();
    SDL_Renderer *_sdl;
    float _scaleX, _scaleY, _offsetX, _offsetY, _frameHeight;
    SDL_Surface *_direct;
    bool _areaFiltered;
    bool _prepareOnly = false;
    bool _sdlPending = false;
    unsigned _drawCalls = 0;
    std::vector<DrawOp> _ops;
    std::vector<int> _xmaps;
    Renderer *_outer = nullptr; // the renderer that was active before this one
};

} // namespace zge

#endif
