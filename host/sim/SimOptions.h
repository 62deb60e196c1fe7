// Command line of the match simulator.
#ifndef ZARN_SIM_OPTIONS_H
#define ZARN_SIM_OPTIONS_H

#include "MatchDriver.h"
#include "SeatLevel.h"

#include <cstdint>
#include <string>

struct SSimOptions
{
    std::uint64_t nMatches = 10;
    std::uint64_t nFirst = 0; // number of the first match played
    std::uint64_t uSeed = 1;
    bool bCheck = false;
    bool bSignature = false;
    bool bTrace = false;
    bool bHash = false;
    bool bHelp = false;
    bool bFlushBySuit = false; // two flushes compared by the suit of their highest card first
    int nThreads = 1;          // matches played at once; the output is that of one thread
    CMatchDriver::Seat0Mode eSeat0 = CMatchDriver::SEAT0_PROMPT;
    bool bSeat0Given = false;
    // The arena: the level of every seat (--seats), each deal played four times with the levels
    // moved one seat along (--rotate), the search budget's multiplier (--budget).
    ESeatLevel aSeats[4] = {ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic, ESeatLevel::Classic};
    bool bSeatsGiven = false;
    bool bRotate = false;
    double dBudget = 1.0;
    std::string sAssetsDir; // empty: $ZARN_ASSETS_DIR, else the source tree's assets
};

// Fills out from the arguments (argv[0] is skipped); false with a one-line reason on bad input.
bool ParseSimOptions(int argc, const char *const *argv, SSimOptions &out, std::string &error);

// True when the run is an arena: levels given, seats rotated or the budget changed; it then
// prints one line per level.
bool IsArena(const SSimOptions &opt);
// The seat-0 mode of the run: an arena plays every seat as a computer seat of its level unless
// --seat0 prompt was given (a Classic seat 0 then plays the prompt).
CMatchDriver::Seat0Mode Seat0ModeOf(const SSimOptions &opt);

const char *SimUsage();

// The fixed run behind --signature.
const std::uint64_t kSignatureSeed = 1;
const std::uint64_t kSignatureMatches = 2000;

// The most threads --threads takes.
const int kMaxSimThreads = 256;

#endif
