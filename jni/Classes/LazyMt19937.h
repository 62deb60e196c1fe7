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

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }
    result_type operator()();

private:
    // Initialises the seeded state up to and including word i (first round only).
    void InitUpTo(int i);

    std::uint32_t m_x[kWords];
    int m_nInit; // words of the seeded state written so far
    int m_nNext; // the word the next output twists and reads
};

#endif
