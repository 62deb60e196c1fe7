// The lazily seeded Mersenne Twister.
#include "LazyMt19937.h"

namespace {
constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
} // namespace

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

CLazyMt19937::result_type CLazyMt19937::operator()()
{
    const int i = m_nNext;
    const int next = i + 1 == kWords ? 0 : i + 1;
    const int far = i + kShift < kWords ? i + kShift : i + kShift - kWords;
    if (m_nInit < kWords)
        InitUpTo(far > next ? far : next);
    // The twist of word i in place, as the whole-state twist does it in this order: word i+1 and
    // (for i < 227) word i+397 still hold the previous round, word i-227 already this one.
    const std::uint32_t y = (m_x[i] & 0x80000000u) | (m_x[next] & 0x7FFFFFFFu);
    m_x[i] = m_x[far] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    m_nNext = next;

    std::uint32_t z = m_x[i];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9D2C5680u;
    z ^= (z << 15) & 0xEFC60000u;
    z ^= z >> 18;
    return z;
}
