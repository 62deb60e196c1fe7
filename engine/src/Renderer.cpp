#include "zge/Renderer.h"

#include "zge/Texture.h"

#include "SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace zge {

namespace {
// Rows drawn together: a band of a 1920-pixel frame (240 KB) stays in the core's cache while
// every queued op writes it.
constexpr int kBandRows = 32;
thread_local Renderer *t_active = nullptr;
} // namespace

Renderer::Renderer(SDL_Renderer *sdl, float scaleX, float scaleY, float offsetX, float offsetY, float frameHeight,
                   SDL_Surface *directTarget, bool areaFiltered)
    : _sdl(sdl), _scaleX(scaleX), _scaleY(scaleY), _offsetX(offsetX), _offsetY(offsetY), _frameHeight(frameHeight),
      _direct(directTarget), _areaFiltered(areaFiltered)
{
    if (_direct) {
        _outer = t_active;
        t_active = this;
    }
}

Renderer::~Renderer()
{
    flush();
    if (_direct)
        t_active = _outer;
}

// Outer renderers first: their queues were filled before the inner ones began.
void Renderer::flushActive()
{
    std::vector<Renderer *> chain;
    for (Renderer *r = t_active; r; r = r->_outer)
        chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->flush();
}

// SDL's queued commands must land before pixels are written directly.
void Renderer::syncDirect()
{
    if (_sdlPending && _sdl)
        SDL_RenderFlush(_sdl);
    _sdlPending = false;
}

void Renderer::flush()
{
    if (_ops.empty())
        return;
    syncDirect();
    const int rows = _direct->h;
    for (int b0 = 0; b0 < rows; b0 += kBandRows) {
        const int b1 = std::min(rows, b0 + kBandRows);
        for (const DrawOp &op : _ops) {
            if (op.y1 > b0 && op.y0 < b1)
                runDrawOp(_direct, op, _xmaps.data(), b0, b1);
        }
    }
    _ops.clear();
    _xmaps.clear();
}

void Renderer::clear(const Color4B &color)
{
    if (_prepareOnly)
        return;
    if (_direct) {
        _ops.clear(); // all covered
        _xmaps.clear();
        DrawOp op;
        if (color.a != 255) { // the whole target takes the colour as it is, alpha included
            syncDirect();
            SDL_FillRect(_direct, nullptr,
                         (uint32_t(color.a) << 24) | (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b);
        } else if (prepareFill(_direct, 0, 0, float(_direct->w), float(_direct->h), color.r, color.g, color.b, 255,
                               op)) {
            _ops.push_back(op);
        }
        return;
    }
    if (!_sdl)
        return;
    SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_sdl);
}

void Renderer::toPixels(const Vec2 &world, float &px, float &py) const
{
    px = _offsetX + world.x * _scaleX;
    py = _frameHeight - (_offsetY + world.y * _scaleY);
}

void Renderer::drawTexture(Texture *texture, const Rect &src, const Rect &dst, bool flipX, bool flipY,
                           const Color3B &tint, uint8_t opacity)
{
    if (!texture || opacity == 0)
        return;
    float left, top;
    toPixels({dst.getMinX(), dst.getMaxY()}, left, top);
    const float pixelW = dst.size.width * _scaleX, pixelH = dst.size.height * _scaleY;
    if (_direct) {
        BlitParams p{int(src.origin.x),
                     int(src.origin.y),
                     int(src.size.width),
                     int(src.size.height),
                     left,
                     top,
                     pixelW,
                     pixelH,
                     flipX,
                     flipY,
                     tint.r,
                     tint.g,
                     tint.b,
                     opacity};
        const SDL_Surface *pixels = nullptr;
        const PixelRuns *runs = nullptr;
        // Images shown smaller than they are are drawn from a kept copy at the exact pixel size
        // (the image itself may go once the copies are much smaller); the others straight from
        // the image. Both give the same pixels.
        int x0, w, y0, h;
        pixelSpan(p.dstX, p.dstW, x0, w);
        pixelSpan(p.dstY, p.dstH, y0, h);
        // Shrunk well below its size, drawing through SDL takes an area-filtered copy (below).
        const int fw = int(std::lround(pixelW)), fh = int(std::lround(pixelH));
        if (_areaFiltered && fw > 0 && fh > 0 && (fw * 8 < p.srcW * 7 || fh * 8 < p.srcH * 7)) {
            if (const SDL_Surface *copy =
                    texture->getAreaScaledPixels(p.srcX, p.srcY, p.srcW, p.srcH, fw, fh, _prepareOnly)) {
                pixels = copy;
                p.srcX = p.srcY = 0;
                p.srcW = fw;
                p.srcH = fh;
            }
        }
        // Nearest-sampled copies are cheap and give the image's own pixels: made on the frame.
        if (_prepareOnly)
            return;
        if (!pixels && w > 0 && h > 0 && int64_t(w) * h < int64_t(p.srcW) * p.srcH) {
            if (const SDL_Surface *copy =
                    texture->getScaledPixels(p.srcX, p.srcY, p.srcW, p.srcH, w, h, flipX, &runs, pixelW, pixelH)) {
                pixels = copy;
                p.srcX = p.srcY = 0;
                p.srcW = w;
                p.srcH = h;
                p.flipX = false;
            }
        }
        if (!pixels) {
            pixels = texture->getPixels();
            if (!pixels)
                return;
            // Only drawing at the image's own width, unmirrored, reads the runs.
            if (!flipX && w == std::min(p.srcW, pixels->w - std::max(0, p.srcX)))
                runs = &texture->getPixelRuns();
        }
        DrawOp op;
        if (prepareBlit(_direct, pixels, p, _xmaps, op, runs))
            _ops.push_back(op);
        ++_drawCalls;
        return;
    }
    if (!_sdl)
        return;
    // Images shown well below their size are drawn from a copy shrunk with an area filter
    // (sharper than the GPU's sampling); the others from the whole image.
    SDL_Texture *t = nullptr;
    SDL_Rect s{int(src.origin.x), int(src.origin.y), int(src.size.width), int(src.size.height)};
    const int dw = int(std::lround(pixelW)), dh = int(std::lround(pixelH));
    if (dw > 0 && dh > 0 && (dw * 8 < s.w * 7 || dh * 8 < s.h * 7)) {
        t = texture->getSizedSdlTexture(s.x, s.y, s.w, s.h, dw, dh, _prepareOnly);
        if (t)
            s = SDL_Rect{0, 0, dw, dh};
    }
    if (_prepareOnly)
        return;
    if (!t)
        t = texture->getSdlTexture();
    if (!t)
        return;
    SDL_Renderer *sdlr = sdl(); // in order with what is queued
    SDL_FRect d{left, top, pixelW, pixelH};
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, opacity);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyExF(sdlr, t, &s, &d, 0.0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopyF(sdlr, t, &s, &d);
    ++_drawCalls;
}

void Renderer::fillRect(const Rect &world, const Color4B &color)
{
    if (color.a == 0 || _prepareOnly)
        return;
    float left, top;
    toPixels({world.getMinX(), world.getMaxY()}, left, top);
    if (_direct) {
        DrawOp op;
        if (prepareFill(_direct, left, top, world.size.width * _scaleX, world.size.height * _scaleY, color.r, color.g,
                        color.b, color.a, op))
            _ops.push_back(op);
        ++_drawCalls;
        return;
    }
    if (!_sdl)
        return;
    SDL_FRect d{left, top, world.size.width * _scaleX, world.size.height * _scaleY};
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(_sdl, &d);
    ++_drawCalls;
}

void Renderer::fillTriangles(const std::vector<Vec2> &points, const Color4B &color)
{
    if (!_sdl || color.a == 0 || points.size() < 3 || _prepareOnly)
        return;
    std::vector<SDL_Vertex> v(points.size() - points.size() % 3);
    for (size_t i = 0; i < v.size(); ++i) {
        toPixels(points[i], v[i].position.x, v[i].position.y);
        v[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        v[i].tex_coord = SDL_FPoint{0, 0};
    }
    SDL_RenderGeometry(sdl(), nullptr, v.data(), int(v.size()), nullptr, 0); // sdl(): in order with the queue
    ++_drawCalls;
}

void Renderer::fillPolygon(const std::vector<Vec2> &outline, const Color4B &color)
{
    if (outline.size() < 3)
        return;
    Vec2 c;
    for (const Vec2 &p : outline)
        c = c + p;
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
