// The ways a person takes besides playing on, for the runner's --paths all: leaving the table
// through its exit dialog, entering it again from the main menu (a new or a continued chip
// match), and the settings view opened at the table (auto-pass, language). Each works through
// the screens' own buttons and waits for the screens by condition, with a bound.
#ifndef ZARN_HEADLESS_DETOURS_H
#define ZARN_HEADLESS_DETOURS_H

#include "MatchRules.h"
#include "PlayPokerView.h"

#include "zge/Harness.h"

#include <cstdint>
#include <string>

namespace zarn_headless {

// From the main menu to a table of the mode: free mode, or the chip panel's start (a new chip
// match) or continue (when `continueChip` and a chip match is in progress). The table in *table.
bool EnterTable(zge::Harness &h, int mode, bool continueChip, PlayPokerView *&table, std::string &why);

// The table's exit button (after the game-over panel's return, when it is open), then OK in
// the dialog; back on the main menu.
bool LeaveTable(zge::Harness &h, PlayPokerView *table, std::string &why);

// Opens the settings at the table, flips the auto-pass switch when asked, picks `language` (0 to 2;
// -1 leaves it) and closes the view with the back key.
bool VisitSettings(zge::Harness &h, PlayPokerView *table, bool flipAutoPass, int language, std::string &why);

// What the human does besides playing, drawn from the run's seed.
class DetourChooser
{
public:
    explicit DetourChooser(std::uint64_t seed) : m_random(MatchSeed(seed, 0x70617468ull)) {}
    // True once in n draws on average.
    bool oneIn(int n) { return m_random.Uniform(0, n - 1) == 0; }
    int pick(int a, int b) { return m_random.Uniform(a, b); }

private:
    CMatchRandom m_random;
};

// Counts of the detours a run took.
struct DetourCounts
{
    int settings = 0;
    int autoPassFlips = 0;
    int languageChanges = 0;
    int leftMidMatch = 0;
    int leftBetweenMatches = 0;
    int continuedChipMatches = 0;
    int newChipMatches = 0;
};

} // namespace zarn_headless

#endif
