// Direct drawing into an ARGB8888 surface, for the offscreen backend: nearest-neighbour
// scaling, mirroring, colour tint and opacity with source-over blending. SDL's software
// renderer takes a slow generic path for textures with an opacity below 255; this one
// keeps a fast path for opaque pixels and a packed-channel blend for the rest.
#ifndef ZGE_SOFTWARE_BLIT_H
#define ZGE_SOFTWARE_BLIT_H

#include "zge/PixelRuns.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace zge {

struct BlitParams
{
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

// A blit or fill with its clipping and sampling worked out, to be run a range of rows at a
// time (a frame is drawn in bands of rows that stay in cache).
struct DrawOp
{
    bool fill = false;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // clipped destination [x0, x1) × [y0, y1)
    uint32_t opacity = 255;             // fill: the colour's alpha
    // Blit: rows sample source row srcY + sample(i, uh, srcH), i = y - uy0 (uh - 1 - i if flipY);
    // columns start at srcCol0 (unscaled, unmirrored) or follow xmaps[xmap...].
    const SDL_Surface *source = nullptr;
    int uy0 = 0, uh = 0, srcY = 0, srcH = 0;
    bool flipY = false;
    int srcCol0 = 0;
    int xmap = -1;
    // The source's runs (unscaled, unmirrored columns only), or null.
    const uint32_t *runStart = nullptr, *runs = nullptr;
    uint8_t tintR = 255, tintG = 255, tintB = 255;
    uint32_t colour = 0; // fill: ARGB
};

// False when nothing would be drawn. Column maps are appended to xmaps. runs (optional) are
// the source's; they must outlive the op.
bool prepareBlit(const SDL_Surface *target, const SDL_Surface *source, const BlitParams &p, std::vector<int> &xmaps,
                 DrawOp &op, const PixelRuns *runs = nullptr);
bool prepareFill(const SDL_Surface *target, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a, DrawOp &op);
// Draws the op's rows within [rowBegin, rowEnd).
void runDrawOp(SDL_Surface *target, const DrawOp &op, const int *xmaps, int rowBegin, int rowEnd);

} // namespace zge

#endif
