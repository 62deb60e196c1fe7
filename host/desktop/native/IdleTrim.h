// Gives the heap's free memory back to the system once the game has stopped drawing for a
// while: images decoded for one screen and let go leave free pages in the C heap that the
// allocator keeps otherwise (the game thread's arena is not trimmed on its own).
#ifndef ZARN_DESKTOP_IDLE_TRIM_H
#define ZARN_DESKTOP_IDLE_TRIM_H

#include <functional>

namespace zarn {
namespace desktop {

class IdleTrim
{
public:
    // Seconds without a drawn frame after which the heap is trimmed (once per drawing spell).
    static constexpr double kQuietSeconds = 1.0;

    // `trim` gives the memory back (default: malloc_trim where the C library has it).
    explicit IdleTrim(std::function<void()> trim = {});

    // Called after each loop pass with the count of drawn frames and the monotonic time.
    void step(unsigned drawnFrames, double now);

    unsigned trims() const { return _trims; }

private:
    std::function<void()> _trim;
    unsigned _seenDrawn = 0; // drawn frames at the last pass
    double _lastDrawAt = 0;  // when that count last moved
    unsigned _trimmedAt = 0; // drawn frames when last trimmed
    bool _started = false;
    unsigned _trims = 0;
};

} // namespace desktop
} // namespace zarn

#endif
