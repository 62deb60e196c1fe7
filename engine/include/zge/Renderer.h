// Renderer: draws in world coordinates (y up, layout units) through an SDL_Renderer.
// Nodes call it from draw(); it maps world rectangles to pixels through the view.
#ifndef ZGE_RENDERER_H
#define ZGE_RENDERER_H

#include "zge/Types.h"

#include <vector>

struct SDL_Renderer;

namespace zge {

class Texture;

class Renderer {
public:
    // scale: pixels per layout unit; offset: pixel position of the world origin's x and of
    // the top edge; frameHeight: the target's height in pixels.
    Renderer(SDL_Renderer *sdl, float scaleX, float scaleY, float offsetX, float offsetY, float frameHeight);

    // Draws the texture rectangle src (texture pixels, top-left origin) into the world
    // rectangle dst, mirrored as asked, tinted and with the given opacity.
    void drawTexture(Texture *texture, const Rect &src, const Rect &dst, bool flipX, bool flipY,
                     const Color3B &tint, uint8_t opacity);
    void fillRect(const Rect &world, const Color4B &color);
    // A convex or simple polygon given by its outline, filled as a triangle fan from its centroid.
    void fillPolygon(const std::vector<Vec2> &outline, const Color4B &color);
    // Triangles given as consecutive triples of world points.
    void fillTriangles(const std::vector<Vec2> &points, const Color4B &color);

    // World point to pixel coordinates of the target (y down).
    void toPixels(const Vec2 &world, float &px, float &py) const;
    SDL_Renderer *sdl() const { return _sdl; }
    unsigned drawCalls() const { return _drawCalls; }

private:
    SDL_Renderer *_sdl;
    float _scaleX, _scaleY, _offsetX, _offsetY, _frameHeight;
    unsigned _drawCalls = 0;
};

} // namespace zge

#endif
