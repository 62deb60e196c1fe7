#include "MatchRules.h"

#include "CardMask.h"

#include <algorithm>
#include <cstring>

CMatchRandom::CMatchRandom(std::uint64_t seed) : m_engine(static_cast<std::uint32_t>(seed ^ (seed >> 32))) {}

std::uint64_t MatchSeed(std::uint64_t seed, std::uint64_t index)
{
    // splitmix64 of the pair.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (index + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

VecCard ShuffleDeck(CMatchRandom &random)
{
    // The ordered deck as card numbers suit * 13 + value; a drawn card is erased from it by
    // moving the rest down as whole 64-byte blocks (the list keeps room past its end for them).
    constexpr int kDeck = CARD_TYPE_COUNT * CARD_VALUE_COUNT;
    unsigned char ordered[kDeck + 64] = {};
    for (int k = 0; k < kDeck; ++k)
        ordered[k] = static_cast<unsigned char>(k);
    VecCard supply;
    // One draw per card but the last (a one-card range takes none); a rejected draw takes one more.
    random.Prepare(kDeck - 1);
    for (int n = kDeck; n > 0; --n) {
        const int r = random.Uniform(0, n - 1);
        const int k = ordered[r];
        supply.push_back(SCard(k / CARD_VALUE_COUNT, k % CARD_VALUE_COUNT));
        unsigned char rest[64];
        std::memcpy(rest, ordered + r + 1, sizeof rest);
        std::memcpy(ordered + r, rest, sizeof rest);
    }
    return supply;
}

void DealSupply(VecCard &supply, CPlayer *const seats[4])
{
    // Each seat's hand ends sorted, as HandCardIn keeps it. The card arriving t-th is
    // supply[n - 1 - t], for seat t % 4. Distinct cards come out of their set in card order;
    // otherwise they are appended and the hand is sorted once.
    const int n = static_cast<int>(supply.size());
    for (int p = 0; p < 4; ++p) {
        VecCard &hand = seats[p]->m_vHandCard;
        std::uint64_t set = 0;
        bool distinct = true;
        auto add = [&](const SCard &c) {
            if (!IsValidCard(c) || (set & CardBit(c)))
                distinct = false;
            else
                set |= CardBit(c);
        };
        for (const SCard &c : hand)
            add(c);
        for (int t = p; t < n; t += 4)
            add(supply[n - 1 - t]);
        if (distinct) {
            hand.clear();
            for (; set; set &= set - 1) {
                const int bit = __builtin_ctzll(set);
                hand.push_back(SCard(bit % CARD_TYPE_COUNT, bit / CARD_TYPE_COUNT));
            }
        } else {
            for (int t = p; t < n; t += 4)
                hand.push_back(supply[n - 1 - t]);
            seats[p]->SortHandCard();
        }
    }
    supply.clear();
}

VecCard SupplyForHands(const VecCard hands[4])
{
    VecCard supply(52);
    for (int p = 0; p < 4; ++p) {
        // Seat 1's card j = 2 lands at 42, which the deal takes at t = 9, and 9 % 4 is 1. Shorter
        // hands leave default cards in their places.
        for (int j = 0; j < 13 && j < static_cast<int>(hands[p].size()); ++j)
            supply[51 - p - 4 * j] = hands[p][j];
    }
    return supply;
}

void AppendToHistory(VecCard &history, const VecCard &cards)
{
    // The play sorted, then merged into the sorted history from the back.
    if (cards.empty())
        return;
    if (cards.size() == 1) {
        history.insert(std::upper_bound(history.begin(), history.end(), cards[0], SCardSort()), cards[0]);
        return;
    }
    VecCard play = cards;
    std::sort(play.begin(), play.end(), SCardSort());
    const std::size_t old = history.size();
    history.resize(old + play.size());
    std::size_t i = old;
    std::size_t j = play.size();
    for (std::size_t out = history.size(); j > 0;) {
        if (i > 0 && play[j - 1] < history[i - 1])
            history[--out] = history[--i];
        else
            history[--out] = play[--j];
    }
}

STurnArgs ComputeTurnArgs(CPlayer *const seats[4], const CPlayer *active)
{
    int fewest = 10000;
    int sum = 0;
    int mine = 0;
    for (int p = 0; p < 4; ++p) {
        const int n = seats[p]->GetHandCardNum();
        if (seats[p] == active) {
            mine = n;
            continue;
        }
        fewest = std::min(fewest, n);
        sum += n;
    }
    return STurnArgs{fewest, mine - sum / 3};
}

int SettlePoints(const int cardCount[4], const int zarnCount[4], int points[4])
{
    int winner = -1;
    int total = 0;
    for (int p = 0; p < 4; ++p) {
        const int n = cardCount[p];
        int multiplier = 1;
        if (n >= 10)
            multiplier *= 2;
        for (int z = 0; z < zarnCount[p]; ++z)
            multiplier *= 2;
        // Ten cards with one 2 cost 10 * 2 * 2 = 40.
        points[p] = n * multiplier;
        total += points[p];
        // If several seats are empty, the lowest one wins.
        if (n == 0 && winner < 0)
            winner = p;
    }
    for (int p = 0; p < 4; ++p)
        points[p] = -points[p];
    if (winner >= 0)
        points[winner] = total;
    return winner;
}
