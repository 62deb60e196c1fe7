// Which spans of each row of an image are fully transparent, fully opaque or mixed: lets the
// offscreen blitter skip clear pixels and copy opaque ones without blending.
#ifndef ZGE_PIXEL_RUNS_H
#define ZGE_PIXEL_RUNS_H

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace zge {

struct PixelRuns
{
    enum Kind : uint32_t { Clear = 0, Opaque = 1, Mixed = 2 };
    // Row y's runs are runs[rowStart[y] .. rowStart[y + 1]), each (end column << 2) | kind,
    // in order, covering the whole row.
    std::vector<uint32_t> rowStart;
    std::vector<uint32_t> runs;

    bool empty() const { return rowStart.empty(); }
    // Built from an ARGB8888 surface; empty for anything else.
    static PixelRuns of(const SDL_Surface *surface);
};

} // namespace zge

#endif
