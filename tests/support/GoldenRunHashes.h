// Golden "hash: N matches, D decisions, H" lines of prompt-seat runs, shared by the simulator's
// test and the headless runner's. To update on purpose after a meant change of a choice:
// zarn_sim --matches N --seed S --seat0 prompt --hash.
#ifndef ZARN_TEST_GOLDEN_RUN_HASHES_H
#define ZARN_TEST_GOLDEN_RUN_HASHES_H

#include "MatchDriver.h"

#include <cstdint>
#include <string>

namespace zarntest {

struct SGoldenRun
{
    int matches;
    std::uint64_t seed;
    const char *line;
};

constexpr SGoldenRun kGoldenRuns[] = {
    {5, 3, "hash: 5 matches, 252 decisions, fde137be786942c1"},
    {20, 7, "hash: 20 matches, 957 decisions, 29ec2df7bfcc6d27"},
};

// The run's line as the simulator plays it (seat 0 by the prompt seat's policy).
inline std::string SimulatedRunLine(const SGoldenRun &run, const SRuleOptions &options = SRuleOptions())
{
    CMatchDriver driver(options);
    driver.SetSeat0Mode(CMatchDriver::SEAT0_PROMPT);
    CRunHash hash;
    for (int k = 0; k < run.matches; ++k)
        hash.Add(driver.PlayMatch(MatchSeed(run.seed, static_cast<std::uint64_t>(k))));
    return hash.Line();
}

} // namespace zarntest

#endif
