#include "ImageScale.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zge {

namespace {
struct Tap
{
    int src;
    float weight;
};

// For each of n target cells over m source cells: the source cells it covers and how much of
// each (weights sum to 1). Growing sides take the nearest cell.
std::vector<std::vector<Tap>> taps(int m, int n)
{
    std::vector<std::vector<Tap>> out(static_cast<size_t>(n));
    const double k = double(m) / double(n);
    for (int i = 0; i < n; ++i) {
        if (k <= 1.0) {
            int s = std::min(m - 1, int((i + 0.5) * k));
            out[size_t(i)].push_back({s, 1.0f});
            continue;
        }
        const double a = i * k, b = (i + 1) * k;
        for (int s = int(a); s < m && s < b; ++s) {
            const double w = std::min(b, double(s + 1)) - std::max(a, double(s));
            if (w > 1e-9)
                out[size_t(i)].push_back({s, float(w / k)});
        }
    }
    return out;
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
    const auto cols = taps(w, dw), rows = taps(h, dh);
    std::vector<float> line(size_t(dw) * 4), sum(size_t(dw) * 4);
    for (int ty = 0; ty < dh; ++ty) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap &r : rows[size_t(ty)]) {
            const auto *in = reinterpret_cast<const uint32_t *>(static_cast<const uint8_t *>(source->pixels) +
                                                                size_t(y + r.src) * size_t(source->pitch)) +
                             x;
            for (int tx = 0; tx < dw; ++tx) {
                float a = 0, cr = 0, cg = 0, cb = 0;
                for (const Tap &c : cols[size_t(tx)]) {
                    const uint32_t px = in[c.src];
                    const float pa = float(px >> 24) * c.weight;
                    a += pa;
                    cr += float((px >> 16) & 0xFFu) * pa;
                    cg += float((px >> 8) & 0xFFu) * pa;
                    cb += float(px & 0xFFu) * pa;
                }
                float *l = &line[size_t(tx) * 4];
                l[0] = a, l[1] = cr, l[2] = cg, l[3] = cb;
            }
            for (size_t i = 0; i < sum.size(); ++i)
                sum[i] += line[i] * r.weight;
        }
        auto *o = reinterpret_cast<uint32_t *>(static_cast<uint8_t *>(out->pixels) + size_t(ty) * size_t(out->pitch));
        for (int tx = 0; tx < dw; ++tx) {
            const float *s = &sum[size_t(tx) * 4];
            const float a = s[0];
            if (a <= 0.0f) {
                o[tx] = 0;
                continue;
            }
            auto channel = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
            o[tx] = (channel(a) << 24) | (channel(s[1] / a) << 16) | (channel(s[2] / a) << 8) | channel(s[3] / a);
        }
    }
    return out;
}

} // namespace zge
