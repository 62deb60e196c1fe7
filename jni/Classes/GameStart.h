// The one start-up sequence every host runs: hold the data folder, check the packaged files,
// open the host's screen, launch the application. Each host says what it prints and which exit
// status each outcome gives; the order and the checks are the same everywhere.
#ifndef ZARN_GAME_START_H
#define ZARN_GAME_START_H

#include <functional>
#include <string>

namespace zarn {

class DataFolderLock;

enum class StartStatus {
    kStarted,       // the first screen is up
    kFolderBusy,    // another game holds the data folder
    kFolderBlocked, // something that is not a lock file stands at its "zarn.lock"
    kNoScreen,      // the host cannot show anything (no display, no window)
    kBrokenAssets,  // a packaged file the game needs is missing or damaged
    kNotLaunched,   // the application did not start (its first screen, memory)
};

struct StartSteps
{
    // The data folder's lock; null when the host keeps one game per folder otherwise (the
    // browser holds its origin's Web Lock before it starts the game).
    DataFolderLock *lock = nullptr;
    // Before the check: whether a screen can be had at all (false with *why: kNoScreen).
    std::function<bool(std::string *why)> canShow;
    // Each warning of the check (a sound that cannot be played).
    std::function<void(const std::string &line)> warn;
    // After the check: opens the screen (false with *why: kNoScreen).
    std::function<bool(std::string *why)> openScreen;
    // Launches the application on it (false with *why: kNotLaunched). Without it the application
    // object made at library load is launched.
    std::function<bool(std::string *why)> launch;
};

struct StartOutcome
{
    StartStatus status = StartStatus::kStarted;
    std::string line; // what went wrong, one line without the program's name
};

StartOutcome StartGame(const StartSteps &steps);

} // namespace zarn

#endif
