#include "zge/Renderer.h"

#include "zge/Texture.h"

#include <SDL.h>

namespace zge {

Renderer::Renderer(SDL_Renderer *sdl, float scaleX, float scaleY, float offsetX, float offsetY, float frameHeight)
    : _sdl(sdl), _scaleX(scaleX), _scaleY(scaleY), _offsetX(offsetX), _offsetY(offsetY), _frameHeight(frameHeight) {}

void Renderer::toPixels(const Vec2 &world, float &px, float &py) const {
    px = _offsetX + world.x * _scaleX;
    py = _frameHeight - (_offsetY + world.y * _scaleY);
}

void Renderer::drawTexture(Texture *texture, const Rect &src, const Rect &dst, bool flipX, bool flipY,
                           const Color3B &tint, uint8_t opacity) {
    if (!texture || !_sdl) return;
    SDL_Texture *t = texture->getSdlTexture(flipX, flipY);
    if (!t) return;
    // The mirrored copy holds the rectangle at the mirrored place.
    float sx = flipX ? float(texture->getPixelsWide()) - (src.origin.x + src.size.width) : src.origin.x;
    float sy = flipY ? float(texture->getPixelsHigh()) - (src.origin.y + src.size.height) : src.origin.y;
    SDL_Rect s{int(sx), int(sy), int(src.size.width), int(src.size.height)};
    float left, top;
    toPixels({dst.getMinX(), dst.getMaxY()}, left, top);
    SDL_FRect d{left, top, dst.size.width * _scaleX, dst.size.height * _scaleY};
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, opacity);
    SDL_RenderCopyF(_sdl, t, &s, &d);
    ++_drawCalls;
}

void Renderer::fillRect(const Rect &world, const Color4B &color) {
    if (!_sdl || color.a == 0) return;
    float left, top;
    toPixels({world.getMinX(), world.getMaxY()}, left, top);
    SDL_FRect d{left, top, world.size.width * _scaleX, world.size.height * _scaleY};
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_sdl, &d);
    ++_drawCalls;
}

void Renderer::fillTriangles(const std::vector<Vec2> &points, const Color4B &color) {
    if (!_sdl || color.a == 0 || points.size() < 3) return;
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    for (size_t i = 0; i < v.size(); ++i) {
        toPixels(points[i], v[i].position.x, v[i].position.y);
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    SDL_RenderGeometry(_sdl, nullptr, v.data(), int(v.size()), nullptr, 0);
    ++_drawCalls;
}

void Renderer::fillPolygon(const std::vector<Vec2> &outline, const Color4B &color) {
    if (outline.size() < 3) return;
    Vec2 c;
    for (const Vec2 &p : outline) c = c + p;
    c = c * (1.0f / float(outline.size()));
    std::vector<Vec2> tris;
    tris.reserve(outline.size() * 3);
    for (size_t i = 0; i < outline.size(); ++i) {
        tris.push_back(c);
        tris.push_back(outline[i]);
        tris.push_back(outline[(i + 1) % outline.size()]);
    }
    fillTriangles(tris, color);
}

} // namespace zge
