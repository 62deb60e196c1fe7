// The lazily seeded Mersenne Twister.
#include "LazyMt19937.h"

CLazyMt19937::CLazyMt19937(std::uint32_t seed) : m_nInit(1), m_nNext(0)
{
    m_x[0] = seed;
}

namespace {
inline std::uint32_t InitStep(std::uint32_t prev, int n)
{
    return 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(n);
}
} // namespace

void CLazyMt19937::InitUpTo(int i)
{
    int n = m_nInit;
    std::uint32_t prev = m_x[n - 1];
    // Four words a round: the chain is serial, the loop's own steps need not be.
    for (; n + 3 <= i; n += 4) {
        m_x[n] = prev = InitStep(prev, n);
        m_x[n + 1] = prev = InitStep(prev, n + 1);
        m_x[n + 2] = prev = InitStep(prev, n + 2);
        m_x[n + 3] = prev = InitStep(prev, n + 3);
    }
    for (; n <= i; ++n)
        m_x[n] = prev = InitStep(prev, n);
    m_nInit = n;
}
