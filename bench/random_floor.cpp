// bench_random_floor: the floor for the simulator's speed. Four seats make legal random plays on
// the simulator's own deals (the same seeds, shuffle and deal), with no strategy: each turn every
// legal play is listed (singles, pairs, threes, straights, flushes, three-with-a-pair,
// four-with-a-single, straight flushes, the dragon; the first lead holds 3D) and one is drawn
// uniformly, a pass being one more choice when following. Timed as a whole process beside
// zarn_sim with the same --matches and --seed.
//
//   bench_random_floor [--matches N] [--seed S]
#include "MatchRules.h"
#include "Player.h"
#include "TidiedCard.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

typedef std::vector<VecCard> Moves;

// Every k-combination of cards (in their order), appended to moves as one set each.
void Combinations(const VecCard &cards, std::size_t k, Moves &moves)
{
    if (cards.size() < k)
        return;
    std::vector<std::size_t> at(k);
    for (std::size_t i = 0; i < k; ++i)
        at[i] = i;
    for (;;) {
        VecCard pick;
        for (std::size_t i : at)
            pick.push_back(cards[i]);
        moves.push_back(pick);
        std::size_t i = k;
        while (i > 0 && at[i - 1] == cards.size() - k + i - 1)
            --i;
        if (i == 0)
            return;
        ++at[i - 1];
        for (std::size_t j = i; j < k; ++j)
            at[j] = at[j - 1] + 1;
    }
}

bool IsStraightRow(const VecCard &five)
{
    for (const auto &row : STRAIGHT_VALUE) {
        bool all = true;
        for (int v : row) {
            bool found = false;
            for (const SCard &c : five)
                found = found || c._value == v;
            all = all && found;
        }
        if (all)
            return true;
    }
    return false;
}

// Every legal play of a sorted hand, each in its type's arrangement.
Moves LegalPlays(const VecCard &hand)
{
    Moves moves;
    VecCard byValue[CARD_VALUE_COUNT];
    VecCard bySuit[CARD_TYPE_COUNT];
    for (const SCard &c : hand) {
        byValue[c._value].push_back(c);
        bySuit[c._type].push_back(c);
    }
    // Singles, pairs and threes.
    for (const VecCard &same : byValue) {
        for (std::size_t k = 1; k <= 3; ++k)
            Combinations(same, k, moves);
    }
    // Straights and straight flushes: one card of each value of a row, in row order.
    for (const auto &row : STRAIGHT_VALUE) {
        bool all = true;
        for (int v : row)
            all = all && !byValue[v].empty();
        if (!all)
            continue;
        for (const SCard &a : byValue[row[0]])
            for (const SCard &b : byValue[row[1]])
                for (const SCard &c : byValue[row[2]])
                    for (const SCard &d : byValue[row[3]])
                        for (const SCard &e : byValue[row[4]])
                            moves.push_back(VecCard{a, b, c, d, e});
    }
    // Flushes that are not straights, ascending.
    for (const VecCard &suit : bySuit) {
        Moves fives;
        Combinations(suit, 5, fives);
        for (const VecCard &five : fives) {
            if (!IsStraightRow(five))
                moves.push_back(five);
        }
    }
    // Three with a pair, four with a single.
    for (int v = 0; v < CARD_VALUE_COUNT; ++v) {
        Moves threes;
        Combinations(byValue[v], 3, threes);
        for (const VecCard &three : threes) {
            for (int w = 0; w < CARD_VALUE_COUNT; ++w) {
                if (w == v)
                    continue;
                Moves pairs;
                Combinations(byValue[w], 2, pairs);
                for (const VecCard &pair : pairs)
                    moves.push_back(VecCard{three[0], three[1], three[2], pair[0], pair[1]});
            }
        }
        if (byValue[v].size() == 4) {
            for (const SCard &kicker : hand) {
                if (kicker._value != v)
                    moves.push_back(VecCard{byValue[v][0], byValue[v][1], byValue[v][2], byValue[v][3], kicker});
            }
        }
    }
    return moves;
}

struct SRun
{
    unsigned long long nMatches = 0;
    unsigned long long nDecisions = 0;
    unsigned long long uHash = 0xCBF29CE484222325ull;
};

void Mix(SRun &run, int x)
{
    run.uHash ^= static_cast<std::uint32_t>(x);
    run.uHash *= 0x100000001B3ull;
}

// One match; false when it did not end.
bool PlayMatch(std::uint64_t matchSeed, SRun &run)
{
    CMatchRandom deal(matchSeed);
    VecCard supply = ShuffleDeck(deal);
    CPlayer s0(0), s1(1), s2(2), s3(3);
    CPlayer *seats[4] = {&s0, &s1, &s2, &s3};
    DealSupply(supply, seats);
    CMatchRandom choice(matchSeed ^ 0x5DEECE66Dull);

    int seat = 0;
    while (!seats[seat]->HasDiamond3())
        seat = (seat + 1) % 4;
    const SCard diamond3(0, 0);
    const CTidiedCard rules;
    VecCard desk;
    int lastPlay = seat;
    bool first = true;
    for (int turn = 0; turn < 4000; ++turn) {
        CPlayer &p = *seats[seat];
        if (seat == lastPlay)
            desk.clear(); // everyone else passed: a new trick
        Moves options;
        if (p.isHandDragon())
            options.push_back(p.GetHandCard());
        for (const VecCard &m : LegalPlays(p.GetHandCard())) {
            if (first && !IsItemInVector(m, diamond3, SCardEqual()))
                continue;
            if (desk.empty() || (m.size() == desk.size() && rules.IsTypeCardsGreatAnother(m, desk)))
                options.push_back(m);
        }
        const int passes = desk.empty() ? 0 : 1;
        const int pick = choice.Uniform(0, static_cast<int>(options.size()) + passes - 1);
        ++run.nDecisions;
        Mix(run, seat);
        if (pick < static_cast<int>(options.size())) {
            const VecCard &play = options[pick];
            p.HandCardOut(play);
            Mix(run, static_cast<int>(play.size()));
            for (const SCard &c : play)
                Mix(run, c._type * 16 + c._value);
            first = false;
            if (p.GetHandCardNum() == 0) {
                ++run.nMatches;
                return true;
            }
            desk = play;
            lastPlay = seat;
        } else {
            Mix(run, 0);
        }
        seat = (seat + 1) % 4;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    unsigned long long matches = 10;
    unsigned long long seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        char *end = nullptr;
        if ((arg == "--matches" || arg == "--seed") && i + 1 < argc) {
            const unsigned long long v = std::strtoull(argv[++i], &end, 10);
            if (!*argv[i] || *end) {
                std::fprintf(stderr, "bench_random_floor: %s wants a whole number\n", arg.c_str());
                return 2;
            }
            (arg == "--matches" ? matches : seed) = v;
        } else {
            std::fprintf(stderr, "usage: bench_random_floor [--matches N] [--seed S]\n");
            return arg == "--help" ? 0 : 2;
        }
    }
    SRun run;
    for (unsigned long long m = 0; m < matches; ++m) {
        if (!PlayMatch(MatchSeed(seed, m), run)) {
            std::fprintf(stderr, "bench_random_floor: match %llu did not end\n", m);
            return 1;
        }
    }
    std::printf("random floor: %llu matches, %llu decisions, hash %016llx\n", run.nMatches, run.nDecisions, run.uHash);
    return 0;
}
