// The lazily seeded Mersenne Twister.
#include "LazyMt19937.h"

CLazyMt19937::CLazyMt19937(std::uint32_t seed) : m_nInit(1), m_nNext(0)
{
    m_x[0] = seed;
}

void CLazyMt19937::InitUpTo(int i)
{
    int n = m_nInit;
    std::uint32_t prev = m_x[n - 1];
    for (; n <= i; ++n) {
        prev = 1812433253u * (prev ^ (prev >> 30)) + static_cast<std::uint32_t>(n);
        m_x[n] = prev;
    }
    m_nInit = n;
}
