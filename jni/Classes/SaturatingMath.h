// Integer arithmetic that stops at the type's limits instead of overflowing: the progress
// counters, and the scores' running sums.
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

// A running score sum as an int, truncated toward zero: nan gives 0, sums beyond int clamp.
inline int SaturatingTrunc(double x)
{
    if (x != x)
        return 0;
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(x);
}

} // namespace zarn

#endif
