#include "ImageScale.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zge {

namespace {
// For each of n target cells over m source cells: the run of source cells it covers (from
// first, count of them) and how much of each (weights sum to 1). Growing sides take the
// nearest cell.
struct Taps
{
    std::vector<int> first, count, at; // at: index of the cell's first weight
    std::vector<float> weight;
};

Taps taps(int m, int n)
{
    Taps t;
    t.first.resize(size_t(n));
    t.count.resize(size_t(n));
    t.at.resize(size_t(n));
    const double k = double(m) / double(n);
    for (int i = 0; i < n; ++i) {
        t.at[size_t(i)] = int(t.weight.size());
        if (k <= 1.0) {
            t.first[size_t(i)] = std::min(m - 1, int((i + 0.5) * k));
            t.count[size_t(i)] = 1;
            t.weight.push_back(1.0f);
            continue;
        }
        const double a = i * k, b = (i + 1) * k;
        int first = -1, count = 0;
        for (int s = int(a); s < m && s < b; ++s) {
            const double w = std::min(b, double(s + 1)) - std::max(a, double(s));
            if (w > 1e-9) {
                if (first < 0)
                    first = s;
                t.weight.push_back(float(w / k));
                ++count;
            }
        }
        t.first[size_t(i)] = std::max(first, 0);
        t.count[size_t(i)] = count;
    }
    return t;
}

// lround for a value that is not negative, clamped to a byte: the sum in double is exact for
// these magnitudes, so halves round up as lround rounds them.
inline uint32_t byteOf(float v)
{
    return v <= 0.0f ? 0u : uint32_t(std::min(255.0, double(v) + 0.5));
}

// One source row filtered across: per target column its alpha and premultiplied colours.
void filterRow(const uint32_t *in, const Taps &cols, int dw, float *line)
{
    const float *weights = cols.weight.data();
    for (int tx = 0; tx < dw; ++tx) {
        float a = 0, cr = 0, cg = 0, cb = 0;
        const uint32_t *p = in + cols.first[size_t(tx)];
        const float *w = weights + cols.at[size_t(tx)];
        for (int c = 0, n = cols.count[size_t(tx)]; c < n; ++c) {
            const uint32_t px = p[c];
            const float pa = float(px >> 24) * w[c];
            a += pa;
            cr += float((px >> 16) & 0xFFu) * pa;
            cg += float((px >> 8) & 0xFFu) * pa;
            cb += float(px & 0xFFu) * pa;
        }
        float *l = line + size_t(tx) * 4;
        l[0] = a, l[1] = cr, l[2] = cg, l[3] = cb;
    }
}
} // namespace

SDL_Surface *areaScaledCopy(const SDL_Surface *source, int x, int y, int w, int h, int dw, int dh)
{
    if (!source || dw <= 0 || dh <= 0)
        return nullptr;
    x = std::max(0, x);
    y = std::max(0, y);
    w = std::min(w, source->w - x);
    h = std::min(h, source->h - y);
    if (w <= 0 || h <= 0)
        return nullptr;
    SDL_Surface *out = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    const Taps cols = taps(w, dw), rows = taps(h, dh);
    const size_t n = size_t(dw) * 4;
    // A source row under two target rows is filtered once: the last one is kept.
    std::vector<float> line(n), sum(n);
    int lineRow = -1;
    for (int ty = 0; ty < dh; ++ty) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const float *rw = rows.weight.data() + rows.at[size_t(ty)];
        for (int r = 0, nr = rows.count[size_t(ty)]; r < nr; ++r) {
            const int src = rows.first[size_t(ty)] + r;
            if (src != lineRow) {
                const auto *in = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(source->pixels) +
                                                                    size_t(y + src) * size_t(source->pitch)) +
                                 x;
                filterRow(in, cols, dw, line.data());
                lineRow = src;
            }
            const float weight = rw[r];
            for (size_t i = 0; i < n; ++i)
                sum[i] += line[i] * weight;
        }
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + size_t(ty) * size_t(out->pitch));
        for (int tx = 0; tx < dw; ++tx) {
            const float *s = &sum[size_t(tx) * 4];
            const float a = s[0];
            o[tx] = a <= 0.0f
                        ? 0u
                        : (byteOf(a) << 24) | (byteOf(s[1] / a) << 16) | (byteOf(s[2] / a) << 8) | byteOf(s[3] / a);
        }
    }
    return out;
}

} // namespace zge
