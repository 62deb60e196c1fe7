/*
 * Draws 32-bit ARGB images and solid rectangles into a surface in two steps. prepareBlit() and
 * prepareFill() clip a draw and put its geometry into a DrawOp, with column maps appended to a
 * shared vector; runDrawOp() then writes the op's pixels within a given range of rows, so a queue
 * can be drawn band by band. blitArgb() does both at once. Rows are blended by a pair of functions
 * picked once for the processor, or by the scalar code where SSE2 is not built in. PixelRuns
 * records clear, opaque and mixed stretches, which lets draws at the source's own width skip or
 * copy pixels instead of blending them.
 */
#include "SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace zge {

namespace {

// Divides by 255 without a division, rounding down: 254 gives 0, 255 gives 1 and 65025 (255 * 255)
// gives 255. The blend sums stay within that range.
inline uint32_t div255(uint32_t x)
{
    return (x + 1 + (x >> 8)) >> 8;
}

// src over dst, with a = source alpha already including the opacity (1..254). Every channel,
// alpha too (as 255 over the destination's), is div255(s a + d (255 - a)): the same sums as the
// SIMD path, so a pixel comes out the same wherever it falls in a row.
inline uint32_t blend(uint32_t src, uint32_t dst, uint32_t a)
{
    // The two weights add up to 255, so a sum is at most 65025. A channel of 200 over 100 at alpha
    // 128 sums to 25600 + 12700 = 38300 and gives 150.
    const uint32_t ia = 255 - a;
    auto mix = [a, ia](uint32_t s, uint32_t d) { return div255((s & 0xFFu) * a + (d & 0xFFu) * ia); };
    return (mix(255u, dst >> 24) << 24) | (mix(src >> 16, dst >> 16) << 16) | (mix(src >> 8, dst >> 8) << 8) |
           mix(src, dst);
}

// Scales each colour channel by its tint and keeps alpha: 200 with a tint of 128 gives 100, and a
// tint of 255 changes nothing.
inline uint32_t tint(uint32_t px, uint32_t tr, uint32_t tg, uint32_t tb)
{
    uint32_t r = div255(((px >> 16) & 0xFFu) * tr);
    uint32_t g = div255(((px >> 8) & 0xFFu) * tg);
    uint32_t b = div255((px & 0xFFu) * tb);
    return (px & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// out[k] = src[k] over out[k] with the source alpha scaled by op (0..255).
void blendRowScalar(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    for (int k = 0; k < n; ++k) {
        uint32_t px = src[k];
        // Below full opacity the product is at most 254, so the plain copy is reached only by
        // opaque pixels at opacity 255. A product that comes out as 0 leaves the target as it is.
        uint32_t a = op == 255 ? px >> 24 : div255((px >> 24) * op);
        if (a >= 255)
            out[k] = px | 0xFF000000u;
        else if (a != 0)
            out[k] = blend(px, out[k], a);
    }
}

// out[k] = src[k] (opaque) over out[k] at opacity op (1..254): blendRowScalar's sums with the
// source alpha already known (div255(255 op) = op).
void blendOpaqueRowScalar(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    for (int k = 0; k < n; ++k)
        out[k] = blend(src[k], out[k], op);
}

#if defined(__SSE2__)
inline __m128i div255x8(__m128i x)
{
    // For lanes up to 65025 the sum peaks at 65280, so 16 bits hold it without wrapping. The
    // shifts must be logical, as large lanes have their top bit set.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes: src over dst with alpha a (lanes replicated per pixel).
inline __m128i blend2(__m128i s, __m128i d, __m128i a)
{
    __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    // Keeping the low 16 bits of each product loses nothing: the products, and their sum, are at
    // most 65025.
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

void blendRowSse2(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i opv = _mm_set1_epi16(short(op));
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k));
        __m128i sa = _mm_and_si128(s, alphaBits);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF)
            continue; // all transparent
        if (op == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(sa, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), s); // all opaque
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(out + k));
        // The alpha channel blends as 255 over the destination's: a + da (1 - a).
        __m128i s1 = _mm_or_si128(s, alphaBits);
        __m128i slo = _mm_unpacklo_epi8(s1, zero), shi = _mm_unpackhi_epi8(s1, zero);
        __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
        __m128i alo = _mm_unpacklo_epi8(s, zero), ahi = _mm_unpackhi_epi8(s, zero);
        // 0xFF picks lane 3 of each group of four, the pixel's alpha, and spreads it over the
        // pixel's four lanes. It is taken from s, not s1, where alpha has been forced to 255.
        alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(alo, 0xFF), 0xFF);
        ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ahi, 0xFF), 0xFF);
        if (op != 255) {
            alo = div255x8(_mm_mullo_epi16(alo, opv));
            ahi = div255x8(_mm_mullo_epi16(ahi, opv));
        }
        __m128i rlo = blend2(slo, dlo, alo), rhi = blend2(shi, dhi, ahi);
        // Lanes are at most 255 here, so the saturating pack only narrows them.
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(rlo, rhi));
    }
    // The last 0 to 3 pixels, which do not fill a vector.
    blendRowScalar(out + k, src + k, n - k, op);
}

void blendOpaqueRowSse2(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u));
    const __m128i a = _mm_set1_epi16(short(op));
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        // Alpha is forced to 255 because it is blended as a colour channel here; the weight of the
        // source is op alone.
        __m128i s = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(src + k)), alphaBits);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(out + k));
        __m128i rlo = blend2(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a);
        __m128i rhi = blend2(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + k), _mm_packus_epi16(rlo, rhi));
    }
    blendOpaqueRowScalar(out + k, src + k, n - k, op);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZGE_HAVE_AVX2_PATH 1
// The target attribute enables AVX2 for this function alone, so the rest still runs on processors
// without it. Such functions may be called only after the check in pickBlendRows().
__attribute__((target("avx2"))) inline __m256i div255x16(__m256i x)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

// The SSE2 row with eight pixels a step: the same sums, lane by lane, so the same bytes.
__attribute__((target("avx2"))) void blendRowAvx2(uint32_t *__restrict out, const uint32_t *__restrict src, int n,
                                                  uint32_t op)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i opv = _mm256_set1_epi16(short(op));
    const __m256i full = _mm256_set1_epi16(255);
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + k));
        __m256i sa = _mm256_and_si256(s, alphaBits);
        const int clear = _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero));
        // Eight pixels give 32 mask bits, so a full match reads as -1 where the four-pixel loop
        // compares with 0xFFFF.
        if (clear == -1)
            continue; // all transparent
        if (op == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alphaBits)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k), s); // all opaque
            continue;
        }
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(out + k));
        __m256i s1 = _mm256_or_si256(s, alphaBits);
        // These unpacks work within each 128-bit half: the low results hold pixels 0, 1, 4 and 5,
        // the high ones 2, 3, 6 and 7. The pack at the end works by halves too, which restores the
        // order without a permute.
        __m256i slo = _mm256_unpacklo_epi8(s1, zero), shi = _mm256_unpackhi_epi8(s1, zero);
        __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
        __m256i alo = _mm256_unpacklo_epi8(s, zero), ahi = _mm256_unpackhi_epi8(s, zero);
        alo = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(alo, 0xFF), 0xFF);
        ahi = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ahi, 0xFF), 0xFF);
        if (op != 255) {
            alo = div255x16(_mm256_mullo_epi16(alo, opv));
            ahi = div255x16(_mm256_mullo_epi16(ahi, opv));
        }
        __m256i rlo = div255x16(
            _mm256_add_epi16(_mm256_mullo_epi16(slo, alo), _mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, alo))));
        __m256i rhi = div255x16(
            _mm256_add_epi16(_mm256_mullo_epi16(shi, ahi), _mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, ahi))));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k), _mm256_packus_epi16(rlo, rhi));
    }
    // Up to seven pixels are left for the SSE2 row, which hands its own rest to the scalar one: a
    // row of 15 goes as 8, 4 and 3.
    blendRowSse2(out + k, src + k, n - k, op);
}

__attribute__((target("avx2"))) void blendOpaqueRowAvx2(uint32_t *__restrict out, const uint32_t *__restrict src, int n,
                                                        uint32_t op)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(int(0xFF000000u));
    // Opacity is the only weight for opaque pixels, so both factors are fixed for the whole row.
    const __m256i a = _mm256_set1_epi16(short(op)), ia = _mm256_set1_epi16(short(255 - op));
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        __m256i s = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(src + k)), alphaBits);
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(out + k));
        __m256i rlo = div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), a),
                                                 _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), ia)));
        __m256i rhi = div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), a),
                                                 _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ia)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + k), _mm256_packus_epi16(rlo, rhi));
    }
    blendOpaqueRowSse2(out + k, src + k, n - k, op);
}
#endif

using BlendRowFn = void (*)(uint32_t *__restrict, const uint32_t *__restrict, int, uint32_t);

struct BlendRows
{
    BlendRowFn any, opaque;
};

BlendRows pickBlendRows()
{
#if defined(ZGE_HAVE_AVX2_PATH)
    __builtin_cpu_init(); // this runs from a static initialiser, maybe before the library's own
    if (__builtin_cpu_supports("avx2"))
        return {blendRowAvx2, blendOpaqueRowAvx2};
#endif
    return {blendRowSse2, blendOpaqueRowSse2};
}

// Picked once, so a row costs an indirect call and no processor check.
const BlendRows blendRowsBest = pickBlendRows();

inline void blendRow(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    blendRowsBest.any(out, src, n, op);
}

// src all opaque, op 1..254.
inline void blendOpaqueRow(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    blendRowsBest.opaque(out, src, n, op);
}
#else
void blendRow(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    blendRowScalar(out, src, n, op);
}

void blendOpaqueRow(uint32_t *__restrict out, const uint32_t *__restrict src, int n, uint32_t op)
{
    blendOpaqueRowScalar(out, src, n, op);
}
#endif

// A span wholly outside the target comes out with d0 >= d1: position -20 and length 10 give [0,
// -10). Callers must test for that before using it.
struct Span
{
    int d0, d1; // clipped destination range [d0, d1)
};

// Integer destination span of [pos, pos + len) clipped to [0, limit).
Span span(float pos, float len, int limit, int &unclipped0, int &unclippedLen)
{
    // The unclipped start and length are handed back because sampling has to use the whole image's
    // geometry; an image partly off the target would otherwise be squeezed into its visible part.
    pixelSpan(pos, len, unclipped0, unclippedLen);
    return {std::max(unclipped0, 0), std::min(unclipped0 + unclippedLen, limit)};
}

// Source index sampled by destination index i of n, for a source of m (centre sampling).
inline int sample(int i, int n, int m)
{
    // The centre of destination pixel i, (i + 0.5) / n, scaled to m and kept in integers.
    // Shrinking 10 to 4 picks 1, 3, 6 and 8; enlarging 2 to 4 picks 0, 0, 1 and 1; equal sizes
    // give i itself. The 64-bit products keep large sizes from overflowing, and n must not be 0.
    int s = int((int64_t(i) * 2 + 1) * m / (int64_t(n) * 2));
    return std::min(std::max(s, 0), m - 1);
}

// The first column from x on (or w) whose pixel is not of the kind (PixelRuns::Kind).
int kindEnd(const uint32_t *row, int x, int w, uint32_t kind)
{
#if defined(__SSE2__)
    const __m128i alphaBits = _mm_set1_epi32(int(0xFF000000u)), zero = _mm_setzero_si128();
    for (; x + 4 <= w; x += 4) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(row + x)), alphaBits);
        const int clear = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, zero)));
        const int opaque = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(a, alphaBits)));
        // One bit for each of four pixels, set where the kind matches. The lowest unset bit is the
        // first pixel that differs: looking for clear in clear, clear, opaque, clear gives binary
        // 1011, so the result is x + 2.
        const int same = kind == PixelRuns::Clear ? clear : kind == PixelRuns::Opaque ? opaque : ~(clear | opaque) & 15;
        if (same != 15)
            return x + __builtin_ctz(unsigned(~same & 15));
    }
#endif
    for (; x < w; ++x) {
        const uint32_t a = row[x] >> 24;
        if ((a == 0 ? PixelRuns::Clear : a == 255 ? PixelRuns::Opaque : PixelRuns::Mixed) != kind)
            break;
    }
    return x;
}

} // namespace

// Splits each row into runs stored as the end column shifted left by two, with the kind in the low
// two bits; a run begins where the one before it ended. The width limit keeps the shifted end
// within 32 bits. A null surface or another pixel format gives an empty result, which
// prepareBlit() ignores.
PixelRuns PixelRuns::of(const SDL_Surface *surface)
{
    PixelRuns out;
    if (!surface || !surface->format || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || surface->w <= 0 ||
        surface->w >= (1 << 29))
        return out;
    // Clear or opaque stretches shorter than this are left inside mixed runs.
    constexpr int kMinRun = 8;
    auto kindOf = [](uint32_t px) {
        const uint32_t a = px >> 24;
        return a == 0 ? Clear : a == 255 ? Opaque : Mixed;
    };
    const int w = surface->w;
    out.rowStart.reserve(size_t(surface->h) + 1);
    for (int y = 0; y < surface->h; ++y) {
        const size_t first = out.runs.size();
        out.rowStart.push_back(uint32_t(first));
        const uint32_t *row = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(surface->pixels) +
                                                                 size_t(y) * size_t(surface->pitch));
        for (int x = 0; x < w;) {
            uint32_t kind = kindOf(row[x]);
            const int end = kindEnd(row, x + 1, w, kind);
            // Mixed suits every pixel, as it blends by each one's alpha, so short stretches can
            // join it and spare the cost of many tiny runs. A row that is a single short run keeps
            // its kind: five opaque pixels across a five-pixel image stay opaque.
            if (kind != Mixed && end - x < kMinRun && !(x == 0 && end == w))
                kind = Mixed;
            // A mixed run to column 10 followed by a three-pixel clear gap, now mixed, becomes one
            // run to 13. The size test keeps a row from merging into the row above.
            if (out.runs.size() > first && (out.runs.back() & 3u) == kind)
                out.runs.pop_back(); // extends it
            out.runs.push_back((uint32_t(end) << 2) | kind);
            x = end;
        }
    }
    // One closing entry, so that rowStart[y + 1] ends the last row's runs too.
    out.rowStart.push_back(uint32_t(out.runs.size()));
    return out;
}

// Rounds both edges rather than the length, so that images which touch share an edge without gap
// or overlap: 0.4 with length 10.3 covers 0 to 10, and a neighbour at 10.7 begins at 11. The count
// can therefore change by one with the position, and is 0 for something thin that falls between
// pixel centres.
void pixelSpan(float pos, float len, int &first, int &count)
{
    int a = int(std::floor(pos + 0.5f));
    int b = int(std::floor(pos + len + 0.5f));
    first = a;
    count = b - a;
}

// Makes a nearest-sampled copy with the same sample() rule as direct drawing, mirrored left to
// right if asked. The caller owns the surface. Null comes back for an empty size, a source
// rectangle with nothing inside the image, or a failed allocation. Pixels are read as 32-bit
// values, so the source must have that depth.
SDL_Surface *scaledCopy(const SDL_Surface *source, int srcX, int srcY, int srcW, int srcH, int w, int h, bool flipX)
{
    if (!source || w <= 0 || h <= 0)
        return nullptr;
    srcX = std::max(0, srcX);
    srcY = std::max(0, srcY);
    srcW = std::min(srcW, source->w - srcX);
    srcH = std::min(srcH, source->h - srcY);
    if (srcW <= 0 || srcH <= 0)
        return nullptr;
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    // Columns are worked out once and reused for each row.
    std::vector<int> xmap(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        int i = sample(x, w, srcW);
        xmap[size_t(x)] = srcX + (flipX ? srcW - 1 - i : i);
    }
    for (int y = 0; y < h; ++y) {
        // Rows are found in bytes through the pitch, which may be larger than the width times
        // four.
        const uint32_t *in = reinterpret_cast<const uint32_t *>(
            static_cast<const uint8_t *>(source->pixels) + size_t(srcY + sample(y, h, srcH)) * size_t(source->pitch));
        uint32_t *row =
            reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + size_t(y) * size_t(out->pitch));
        for (int x = 0; x < w; ++x)
            row[x] = in[xmap[size_t(x)]];
    }
    return out;
}

// Returns false when there is nothing to draw, leaving op and xmaps untouched. The op points at
// the source and at the runs' arrays without copying them, so both must stay alive and unchanged
// until runDrawOp() has finished with it.
bool prepareBlit(const SDL_Surface *target, const SDL_Surface *source, const BlitParams &p, std::vector<int> &xmaps,
                 DrawOp &op, const PixelRuns *runs)
{
    if (!target || !source || p.opacity == 0 || p.srcW <= 0 || p.srcH <= 0)
        return false;
    int ux0, uw, uy0, uh;
    Span sx = span(p.dstX, p.dstW, target->w, ux0, uw);
    Span sy = span(p.dstY, p.dstH, target->h, uy0, uh);
    if (uw <= 0 || uh <= 0 || sx.d0 >= sx.d1 || sy.d0 >= sy.d1)
        return false;
    // Source rectangle clipped to the source surface.
    int srcX = std::max(0, p.srcX), srcY = std::max(0, p.srcY);
    int srcW = std::min(p.srcW, source->w - srcX), srcH = std::min(p.srcH, source->h - srcY);
    if (srcW <= 0 || srcH <= 0)
        return false;
    op = DrawOp{};
    op.x0 = sx.d0;
    op.x1 = sx.d1;
    op.y0 = sy.d0;
    op.y1 = sy.d1;
    op.opacity = p.opacity;
    op.source = source;
    // Unclipped, as runDrawOp() samples rows against the image's full height on the target.
    op.uy0 = uy0;
    op.uh = uh;
    op.srcY = srcY;
    op.srcH = srcH;
    op.flipY = p.flipY;
    op.tintR = p.tintR;
    op.tintG = p.tintG;
    op.tintB = p.tintB;
    // At equal width, unmirrored, source columns follow one another and need no map; the height
    // may still be scaled. An image starting at column -3 has its first visible column read from
    // srcX + 3.
    if (!p.flipX && uw == srcW) {
        op.srcCol0 = srcX + (sx.d0 - ux0);
        // Runs whose row count does not fit this source are left out, and the row is then blended
        // pixel by pixel.
        if (runs && !runs->empty() && int(runs->rowStart.size()) == source->h + 1) {
            op.runStart = runs->rowStart.data();
            op.runs = runs->runs.data();
        }
    } else {
        // An index and not a pointer, because later ops may grow the vector and move its contents.
        // The map has one entry for each visible column, the first for x0.
        op.xmap = int(xmaps.size());
        for (int dx = sx.d0; dx < sx.d1; ++dx) {
            int i = sample(dx - ux0, uw, srcW);
            xmaps.push_back(srcX + (p.flipX ? srcW - 1 - i : i));
        }
    }
    return true;
}

// Clips the rectangle and packs its colour. As in prepareBlit(), a false return leaves op
// untouched and means that nothing is visible.
bool prepareFill(const SDL_Surface *target, float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a, DrawOp &op)
{
    if (!target || a == 0)
        return false;
    int ux0, uw, uy0, uh;
    Span sx = span(x, w, target->w, ux0, uw);
    Span sy = span(y, h, target->h, uy0, uh);
    if (sx.d0 >= sx.d1 || sy.d0 >= sy.d1)
        return false;
    op = DrawOp{};
    op.fill = true;
    op.x0 = sx.d0;
    op.x1 = sx.d1;
    op.y0 = sy.d0;
    op.y1 = sy.d1;
    op.opacity = a;
    // Written as it stands at full opacity. For less, runDrawOp() sets its alpha to 255 and blends
    // with op.opacity, so that the opacity is not applied twice.
    op.colour = (uint32_t(a) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    return true;
}

// Draws the part of the op within rows [rowBegin, rowEnd). Each row is worked out from its own
// position, so drawing in bands gives the same pixels as drawing at once. xmaps must be the start
// of the vector that prepareBlit() appended to.
void runDrawOp(SDL_Surface *target, const DrawOp &op, const int *xmaps, int rowBegin, int rowEnd)
{
    const int y0 = std::max(op.y0, rowBegin), y1 = std::min(op.y1, rowEnd);
    const int n = op.x1 - op.x0;
    if (y0 >= y1 || n <= 0)
        return;
    auto targetRow = [target](int y) {
        return reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(target->pixels) + size_t(y) * size_t(target->pitch));
    };
    // Scratch space for one row, kept per thread so that it is not allocated for each op and band.
    thread_local std::vector<uint32_t> rowbuf;
    rowbuf.resize(size_t(n));
    uint32_t *__restrict row = rowbuf.data();
    if (op.fill) {
        if (op.opacity == 255) {
            for (int y = y0; y < y1; ++y)
                std::fill(targetRow(y) + op.x0, targetRow(y) + op.x1, op.colour);
            return;
        }
        // One row of the colour serves for the whole rectangle, as blendRow() only reads it.
        std::fill(row, row + n, op.colour | 0xFF000000u);
        for (int y = y0; y < y1; ++y)
            blendRow(targetRow(y) + op.x0, row, n, op.opacity);
        return;
    }
    const SDL_Surface *source = op.source;
    const bool tinted = op.tintR != 255 || op.tintG != 255 || op.tintB != 255;
    const int *__restrict xm = op.xmap >= 0 ? xmaps + op.xmap : nullptr;
    // Tinting keeps alpha, so the runs hold for tinted pixels too.
    const bool byRuns = op.runs && !xm;
    int rowOf = -1; // the source row whose sampled (and tinted) pixels are in row
    for (int dy = y0; dy < y1; ++dy) {
        // Mirrored rows sample as the unmirrored image drawn upside down: the same rows as a
        // scaled copy turned over, so drawing from a copy or from the image gives one result.
        const int i = dy - op.uy0;
        const int srow = op.srcY + sample(op.flipY ? op.uh - 1 - i : i, op.uh, op.srcH);
        const uint32_t *__restrict in = reinterpret_cast<const uint32_t *>(
            static_cast<const uint8_t *>(source->pixels) + size_t(srow) * size_t(source->pitch));
        if (byRuns) {
            // Source columns [c0, c1) land on target columns from x0.
            const int c0 = op.srcCol0, c1 = op.srcCol0 + n;
            // Moved back by c0 so that source column a lands at out[a], and one index serves both
            // rows.
            uint32_t *out = targetRow(dy) + op.x0 - c0;
            int start = 0;
            // Runs are walked from the row's start and cut to [c0, c1). With c0 2, c1 10, a clear
            // run to 4 and an opaque one to 20, the first is skipped and columns 4 to 9 are drawn
            // from the second.
            for (uint32_t r = op.runStart[srow], e = op.runStart[srow + 1]; r < e && start < c1; ++r) {
                const int end = int(op.runs[r] >> 2);
                const uint32_t kind = op.runs[r] & 3u;
                const int a = std::max(start, c0), b = std::min(end, c1);
                start = end;
                if (a >= b || kind == PixelRuns::Clear)
                    continue;
                const uint32_t *from = in + a;
                // Tinted into the scratch row, because the source image must stay unchanged for
                // later draws.
                if (tinted) {
                    for (int k = 0; k < b - a; ++k)
                        row[k] = tint(in[a + k], op.tintR, op.tintG, op.tintB);
                    from = row;
                }
                // Opaque pixels at full opacity already have alpha 255 and can be copied as they
                // are. At lower opacity they need no alpha of their own, and mixed ones do.
                if (kind == PixelRuns::Opaque && op.opacity == 255)
                    std::copy(from, from + (b - a), out + a);
                else if (kind == PixelRuns::Opaque)
                    blendOpaqueRow(out + a, from, b - a, op.opacity);
                else
                    blendRow(out + a, from, b - a, op.opacity);
            }
            continue;
        }
        const uint32_t *src;
        if (!xm) {
            // Without a map the row is read in place, and copied only if it has to be tinted.
            src = in + op.srcCol0;
        } else if (srow == rowOf) {
            blendRow(targetRow(dy) + op.x0, row, n, op.opacity); // an enlarged image repeats rows
            continue;
        } else {
            for (int k = 0; k < n; ++k)
                row[k] = in[xm[k]];
            src = row;
            // Noted before tinting, which happens in the same buffer, so a repeated row reuses the
            // tinted pixels.
            rowOf = srow;
        }
        if (tinted) {
            // Pixels read in place are copied first, so that tinting does not write into the
            // source. Mapped ones are in row already.
            if (src != row)
                std::copy(src, src + n, row);
            for (int k = 0; k < n; ++k)
                row[k] = tint(row[k], op.tintR, op.tintG, op.tintB);
            src = row;
        }
        blendRow(targetRow(dy) + op.x0, src, n, op.opacity);
    }
}

// Prepares and draws one image at once, over its full range of rows. The map vector is kept per
// thread and emptied for each call, so its storage is reused.
void blitArgb(SDL_Surface *target, const SDL_Surface *source, const BlitParams &p)
{
    thread_local std::vector<int> xmaps;
    xmaps.clear();
    DrawOp op;
    if (prepareBlit(target, source, p, xmaps, op))
        runDrawOp(target, op, xmaps.data(), op.y0, op.y1);
}

} // namespace zge
