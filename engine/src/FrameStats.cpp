#include "zge/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace zge {

namespace {
constexpr double kLowestMs = 0.001; // bin 0 holds everything up to 1 µs
constexpr double kGrowth = 1.01;    // each bin is 1 % wider than the one before
const double kLogGrowth = std::log(kGrowth);
constexpr size_t kBins = 2000; // 1 µs * 1.01^2000 > 100 s; the last bin takes the rest

size_t binOf(double ms)
{
    if (!(ms > kLowestMs))
        return 0;
    double i = std::ceil(std::log(ms / kLowestMs) / kLogGrowth);
    return i >= double(kBins - 1) ? kBins - 1 : size_t(i);
}

double upperEdge(size_t bin)
{
    return kLowestMs * std::pow(kGrowth, double(bin));
}
} // namespace

FrameStats::FrameStats() : _bins(kBins, 0) {}

void FrameStats::add(double ms)
{
    if (!(ms > 0))
        ms = 0;
    ++_bins[binOf(ms)];
    ++_count;
    _max = std::max(_max, ms);
}

void FrameStats::clear()
{
    std::fill(_bins.begin(), _bins.end(), 0u);
    _count = 0;
    _max = 0;
}

double FrameStats::percentileMs(double q) const
{
    if (_count == 0)
        return 0;
    q = std::clamp(q, 0.0, 1.0);
    // Nearest rank: the smallest value with at least q of the steps at or below it.
    uint64_t rank = std::max<uint64_t>(1, uint64_t(std::ceil(q * double(_count))));
    uint64_t seen = 0;
    for (size_t b = 0; b < kBins; ++b) {
        seen += _bins[b];
        if (seen >= rank)
            return std::min(upperEdge(b), _max);
    }
    return _max;
}

std::string FrameStats::line() const
{
    char buf[160];
    std::snprintf(buf, sizeof buf, "frame-steps: n %llu p50 %.3f p99 %.3f max %.3f ms", (unsigned long long)_count,
                  percentileMs(0.50), percentileMs(0.99), _max);
    return buf;
}

} // namespace zge
