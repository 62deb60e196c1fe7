// Shrinking an image with an area filter: each target pixel is the coverage-weighted mean of
// the source pixels under it (in premultiplied alpha, so clear pixels add no dark fringe).
#ifndef ZGE_IMAGE_SCALE_H
#define ZGE_IMAGE_SCALE_H

struct SDL_Surface;

namespace zge {

// A new ARGB8888 surface with the rectangle (x, y, w, h) of the ARGB8888 source at dw × dh;
// for a side that grows instead, the nearest source pixel is taken. Null when the rectangle is
// empty or the surface cannot be allocated.
SDL_Surface *areaScaledCopy(const SDL_Surface *source, int x, int y, int w, int h, int dw, int dh);

} // namespace zge

#endif
