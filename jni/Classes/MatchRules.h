// The engine-free rules of one match around the table: the shuffle, the deal, the arguments
// a computer seat is given, the sorted history of played cards and the settlement points.
#ifndef ZARN_MATCH_RULES_H
#define ZARN_MATCH_RULES_H

#include "LazyMt19937.h"
#include "Player.h"
#include "TidiedCard.h"

#include <cstdint>

// A seeded source of uniform integers that gives the same numbers on every platform
// (the mt19937 sequence, the same with every standard library, drawn from CLazyMt19937; the
// range reduction is our own, since std::uniform_int_distribution differs between libraries).
class CMatchRandom
{
public:
    explicit CMatchRandom(std::uint64_t seed);
    // A uniform value in [a, b]; a when b < a.
    int Uniform(int a, int b)
    {
        if (b <= a)
            return a;
        const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a) + 1;
        // The sums are taken modulo 2^32: a value in [a, b] whatever the sizes of a and the draw.
        if (span > 0xFFFFFFFFull) // every draw is in the range
            return static_cast<int>(static_cast<std::uint32_t>(a) + m_engine());
        // Reject the top partial block of the 2^32 draws so that every value is equally likely:
        // the block holds the top (2^32 mod span) draws.
        const std::uint32_t s = static_cast<std::uint32_t>(span);
        const std::uint32_t partial = (0u - s) % s;
        std::uint32_t x;
        do {
            x = m_engine();
        } while (partial != 0 && x >= 0u - partial);
        return static_cast<int>(static_cast<std::uint32_t>(a) + x % s);
    }
    // Initialises the generator for the next `draws` draws at once (the values stay the same).
    void Prepare(int draws) { m_engine.Prepare(draws); }

private:
    CLazyMt19937 m_engine;
};

// The seed of match `index` in a run started with `seed`; every match can be replayed alone.
std::uint64_t MatchSeed(std::uint64_t seed, std::uint64_t index);

// The 52 cards in shuffled order: from the ordered deck (suit 0..3, value 0..12) a uniformly
// drawn card at a time is moved to the end of the result.
VecCard ShuffleDeck(CMatchRandom &random);

// Deals the whole supply, taking cards from its back: the card arriving t-th (t = 0..51) goes
// to seat t % 4, so seat p receives supply[51 - p - 4j] for j = 0..12. Empties the supply.
void DealSupply(VecCard &supply, CPlayer *const seats[4]);

// The supply whose deal gives each seat the listed cards (13 each); the inverse of DealSupply.
VecCard SupplyForHands(const VecCard hands[4]);

// Appends a play to the history and keeps the history in card order.
void AppendToHistory(VecCard &history, const VecCard &cards);

// What the table tells the seat on turn about the other three seats.
struct STurnArgs
{
    int nFewest; // smallest hand among the others (10000 when there are none)
    int nExcess; // this seat's hand size minus the others' sum divided by 3 (integer division)
};
STurnArgs ComputeTurnArgs(CPlayer *const seats[4], const CPlayer *active);

// Settlement: a seat with n cards owes n, doubled at 10 cards or more and once more per 2 it
// holds; the winner (no cards) takes the sum, so the points add up to zero.
// Returns the winner's seat, or -1 when no seat is out of cards (then nobody collects).
int SettlePoints(const int cardCount[4], const int zarnCount[4], int points[4]);

#endif
