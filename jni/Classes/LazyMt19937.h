// The 32-bit Mersenne Twister (the sequence of std::mt19937 for the same seed), seeded lazily:
// the state is initialised and twisted one word at a time as outputs are drawn, so a few dozen
// draws cost a few hundred steps instead of the 624-word set-up and twist.
#ifndef ZARN_LAZY_MT19937_H
#define ZARN_LAZY_MT19937_H

#include <cstdint>

class CLazyMt19937
{
public:
    typedef std::uint32_t result_type;
    static constexpr int kWords = 624;

    explicit CLazyMt19937(std::uint32_t seed);

    // Initialises at once the words that the next `draws` outputs read (for a caller that knows
    // how many it takes); the outputs stay the same.
    void Prepare(int draws)
    {
        const int last = m_nNext + draws - 1 + kShift; // the far word of the last draw
        if (m_nInit < kWords && last >= m_nInit)
            InitUpTo(last < kWords ? last : kWords - 1);
    }

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()()
    {
        const int i = m_nNext;
        const int next = i + 1 == kWords ? 0 : i + 1;
        const int far = i + kShift < kWords ? i + kShift : i + kShift - kWords;
        const int need = far > next ? far : next;
        if (need >= m_nInit)
            InitUpTo(need);
        // The twist of word i in place, as the whole-state twist does it in this order: word i+1
        // and (for i < 227) word i+397 still hold the previous round, word i-227 already this one.
        const std::uint32_t y = (m_x[i] & 0x80000000u) | (m_x[next] & 0x7FFFFFFFu);
        m_x[i] = m_x[far] ^ (y >> 1) ^ ((y & 1u) ? 0x9908B0DFu : 0u);
        m_nNext = next;

        std::uint32_t z = m_x[i];
        z ^= z >> 11;
        z ^= (z << 7) & 0x9D2C5680u;
        z ^= (z << 15) & 0xEFC60000u;
        z ^= z >> 18;
        return z;
    }

private:
    static constexpr int kShift = 397;

    // Initialises the seeded state up to and including word i (first round only).
    void InitUpTo(int i);

    std::uint32_t m_x[kWords];
    int m_nInit; // words of the seeded state written so far
    int m_nNext; // the word the next output twists and reads
};

#endif
