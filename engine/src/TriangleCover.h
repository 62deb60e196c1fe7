// The pixels SDL's software renderer fills for one-coloured, untextured triangles, worked out
// row by row instead of testing every pixel of each triangle's bounding box.
//
// It follows the renderer's rules exactly: vertices cut to whole pixels, pixel centres tested
// against the edges with the top-left rule, the box clipped to the target, and each pair of
// triangles that SDL would fill as one rectangle reported instead of covered.
#ifndef ZGE_TRIANGLE_COVER_H
#define ZGE_TRIANGLE_COVER_H

#include <cstdint>
#include <vector>

namespace zge {

struct CoverMask
{
    int w = 0, h = 0;
    std::vector<uint8_t> bits; // w × h, 1 where covered
    std::vector<int> lo, hi;   // per row: the covered columns lie within [lo, hi)
    void reset(int width, int height);
};

// Marks the pixels covered by the triangles (consecutive triples of x, y pixel positions, as
// handed to SDL_RenderGeometry on a w × h target with no texture, in one colour, with no
// blending). False, with nothing marked, when SDL would fill some of them as a rectangle:
// the caller then lets SDL draw them.
bool coverTriangles(const std::vector<float> &xy, CoverMask &mask);
// The same through SDL itself (a software renderer on a surface of the mask's size); false
// when SDL cannot start one.
bool coverTrianglesWithSdl(const std::vector<float> &xy, CoverMask &mask);

} // namespace zge

#endif
