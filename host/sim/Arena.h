// The simulator's arena: matches between seats of chosen levels (each deal played four times
// with the levels moved one seat along, when rotated), and the line per level it prints.
#ifndef ZARN_SIM_ARENA_H
#define ZARN_SIM_ARENA_H

#include "MatchDriver.h"
#include "SeatLevel.h"
#include "SimOptions.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// How one seat fared in one match.
struct SSeatOutcome
{
    ESeatLevel eLevel = ESeatLevel::Classic;
    std::vector<float> vDecisionMs; // processor time of each of its decisions
};

// The deal of match `index` of a run and the number of seats its levels are moved along.
struct SArenaDeal
{
    std::uint64_t uDealSeed = 0;
    int nRotation = 0;
};
SArenaDeal ArenaDeal(const SSimOptions &opt, std::uint64_t seed, std::uint64_t index);

// Plays arena matches on one thread; observers of the match see every turn.
class CArenaTable
{
public:
    explicit CArenaTable(const SSimOptions &opt);
    CArenaTable(const CArenaTable &) = delete;
    CArenaTable &operator=(const CArenaTable &) = delete;

    CMatch &Match() { return m_driver.Match(); }
    // Plays match `index` of the run; out receives every seat's level and decision times.
    SMatchResult Play(std::uint64_t seed, std::uint64_t index, SSeatOutcome out[4]);

private:
    CLevelSeat &SeatFor(ESeatLevel level, int pos);

    const SSimOptions &m_opt;
    const CMatchDriver::Seat0Mode m_eSeat0;
    CMatchDriver m_driver;
    std::unique_ptr<CLevelSeat> m_apSeats[kSeatLevelCount][4];
};

// The totals per level and the lines printed for them.
class CLevelTotals
{
public:
    void Add(const SMatchResult &result, const SSeatOutcome seats[4]);
    // One line per level present, easy first.
    std::vector<std::string> Lines() const;

private:
    struct SLevel
    {
        int nSeats = 0; // seats of the level in one match
        std::uint64_t nSeatMatches = 0;
        std::uint64_t nWins = 0;
        long long nPoints = 0;
        std::uint64_t nLosses = 0;
        long long nCardsLeft = 0;
        std::vector<float> vMs;
    };
    std::uint64_t m_nMatches = 0;
    SLevel m_aLevels[kSeatLevelCount];
};

#endif
