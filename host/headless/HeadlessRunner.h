// The headless runner: starts the application on the offscreen backend, enters the table through
// the main menu's buttons and plays matches with the human's seat driven through its own
// buttons, checking each match.
#ifndef ZARN_HEADLESS_RUNNER_H
#define ZARN_HEADLESS_RUNNER_H

#include "Detours.h"
#include "HeadlessOptions.h"

#include <ostream>
#include <string>
#include <vector>

namespace zarn_headless {

struct Summary
{
    int matches = 0;
    int wins[4] = {0, 0, 0, 0};
    int money[4] = {0, 0, 0, 0}; // coins or chips at the end
    int chipBase = 0;
    int chipMatches = 0; // chip matches finished
    unsigned frames = 0;
    unsigned drawnFrames = 0; // frames drawn (the others showed no change)
    double seconds = 0;
    std::string hashLine;               // "hash: N matches, D decisions, H" (--hash)
    bool dataFolderBusy = false;        // another game holds the data folder: nothing was played
    DetourCounts detours;               // --paths all
    std::string frameSteps;             // the frame-steps line over every step of the run
    std::string computerSteps;          // the same over the steps of the computer seats' turns
    std::string searchWaits;            // the table's waits for a searching seat, beyond its frame
    int stopSignal = 0;                 // SIGINT or SIGTERM when the run was stopped by one
    bool cannotGoOn = false;            // a packaged file, a texture or memory failed the game
    std::vector<std::string> dealCodes; // every match's deal code, decisions and hash, in order
    int quitInMatch = -1;               // --quit-at-turn: the match the game was closed in, and its turns
    int quitAfterTurns = 0;
    int resumedAfterTurns = -1; // the first table came back to a kept deal after these turns
};

// Exit status when another running game holds the data folder.
constexpr int kExitAlreadyRunning = 3;
// A packaged file missing or unreadable, a texture that cannot be made, out of memory.
constexpr int kExitCannotGoOn = 4;
// Stopped by a signal: this + the signal (130 for SIGINT, 143 for SIGTERM).
constexpr int kExitSignalBase = 128;

// Sends the standard output (the table's per-pass trace lines) to /dev/null while it lives,
// so that a run prints only its summary and is not bound by the terminal or a pipe.
class QuietStdout
{
public:
    QuietStdout();
    ~QuietStdout();
    QuietStdout(const QuietStdout &) = delete;
    QuietStdout &operator=(const QuietStdout &) = delete;

private:
    int m_saved = -1;
};

// Plays the matches; false with the failed invariant in *failure (naming seed and match), or
// with summary.stopSignal or summary.cannotGoOn set and *failure saying why.
bool RunMatches(const Options &options, Summary &summary, std::string *failure);

// The whole program: arguments without the program name; returns the exit status
// (0 done, 1 a failed invariant or a start-up failure, 2 bad options, 3 another game is
// running on the same data folder, 4 kExitCannotGoOn, kExitSignalBase + the signal that
// stopped it). Uncaught exceptions end it with a message and kExitCannotGoOn.
int RunMain(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace zarn_headless

#endif
