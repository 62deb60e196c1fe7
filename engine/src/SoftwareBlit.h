// Direct drawing into an ARGB8888 surface, for the offscreen backend: nearest-neighbour
// scaling, mirroring, colour tint and opacity with source-over blending. SDL's software
// renderer takes a slow generic path for textures with an opacity below 255; this one
// keeps a fast path for opaque pixels and a packed-channel blend for the rest.
#ifndef ZGE_SOFTWARE_BLIT_H
#define ZGE_SOFTWARE_BLIT_H

#include <cstdint>

struct SDL_Surface;

namespace zge {

struct BlitParams {
    // Source rectangle in the source surface (pixels, top-left origin).
    int srcX, srcY, srcW, srcH;
    // Destination rectangle in target pixels (may reach outside the target: clipped).
    float dstX, dstY, dstW, dstH;
    bool flipX, flipY;
    uint8_t tintR, tintG, tintB, opacity;
};

// Pixel columns (or rows) covered by [pos, pos + len): first and count, before clipping.
void pixelSpan(float pos, float len, int &first, int &count);

// Both surfaces must be SDL_PIXELFORMAT_ARGB8888.
void blitArgb(SDL_Surface *target, const SDL_Surface *source, const BlitParams &p);
// A new ARGB8888 surface with the rectangle of source scaled to w × h (nearest sample, the
// same one blitArgb takes), mirrored in x if asked; null when it cannot be allocated.
SDL_Surface *scaledCopy(const SDL_Surface *source, int srcX, int srcY, int srcW, int srcH, int w, int h, bool flipX);

// Source-over fill of a rectangle (target pixels) with a colour.
void fillArgb(SDL_Surface *target, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

} // namespace zge

#endif
