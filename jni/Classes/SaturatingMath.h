// Integer arithmetic of the progress counters that stops at the type's limits instead of
// overflowing.
#ifndef ZARN_SATURATING_MATH_H
#define ZARN_SATURATING_MATH_H

#include <cstdint>
#include <limits>

namespace zarn {

inline int32_t SaturatingAdd(int32_t a, int32_t b)
{
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace zarn

#endif
