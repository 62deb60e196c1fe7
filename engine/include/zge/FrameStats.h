// Durations of frame steps (the logic and the draw of one pass of the frame loop), kept as a
// histogram of 1 % wide bins from 1 µs to 100 s, so a run of any length costs the same memory.
//
//   zge::FrameStats s;  s.add(0.42);  ...  std::cout << s.line();
//   // "frame-steps: n 3187 p50 0.412 p99 3.905 max 22.310 ms"
//
// Percentiles are nearest-rank, reported as the upper edge of their bin (within 1 %); the
// maximum is exact.
#ifndef ZGE_FRAME_STATS_H
#define ZGE_FRAME_STATS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zge {

class FrameStats
{
public:
    FrameStats();
    // One step that took `ms` milliseconds (negative counts as 0).
    void add(double ms);
    void clear();
    uint64_t count() const { return _count; }
    double maxMs() const { return _max; }
    // The duration at or below which a fraction q (0..1) of the steps fall; 0 with no steps.
    double percentileMs(double q) const;
    // "frame-steps: n N p50 X p99 Y max Z ms" (milliseconds with three decimals).
    std::string line() const;

private:
    std::vector<uint32_t> _bins;
    uint64_t _count = 0;
    double _max = 0;
};

} // namespace zge

#endif
