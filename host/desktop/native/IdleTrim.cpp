/*
 * Watches the drawn-frame count from pass to pass and calls the trim function once when it has
 * stood still for kQuietSeconds.
 */
#include "IdleTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zarn {
namespace desktop {
namespace {

void TrimHeap()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace

IdleTrim::IdleTrim(std::function<void()> trim) : _trim(trim ? std::move(trim) : std::function<void()>(TrimHeap)) {}

void IdleTrim::step(unsigned drawnFrames, double now)
{
    if (!_started || drawnFrames != _seenDrawn) {
        _started = true;
        _seenDrawn = drawnFrames;
        _lastDrawAt = now;
        return;
    }
    // _trimmedAt starts at 0, so nothing is trimmed before the first drawn frame.
    if (drawnFrames == _trimmedAt || now - _lastDrawAt < kQuietSeconds)
        return;
    _trimmedAt = drawnFrames;
    ++_trims;
    _trim();
}

} // namespace desktop
} // namespace zarn
