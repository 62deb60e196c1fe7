// Command line of the headless runner.
#ifndef ZARN_HEADLESS_OPTIONS_H
#define ZARN_HEADLESS_OPTIONS_H

#include <cstdint>
#include <string>
#include <vector>

namespace zarn_headless {

struct Options
{
    int matches = 1;        // --autoplay N
    int mode = 0;           // --mode free|chip
    bool seedGiven = false; // --seed S
    std::uint64_t seed = 0;
    float speed = 1.0f; // --speed X, 1 to 4
    int width = 1280;   // --size WxH
    int height = 720;
    bool draw = true;          // --no-draw turns drawing off
    std::string screenshotDir; // --screenshot DIR
    bool classic = false;      // --classic: the table without the desktop's extra cues
    bool frameStats = false;   // --frame-stats
    bool checkRedraws = false; // --check-redraws
    bool help = false;         // --help
    bool check = false;        // --check: the match invariants after every turn
    bool hash = false;         // --hash: print one line over every choice of the run
    bool allPaths = false;     // --paths all: the human also leaves, continues, changes settings
    bool levelGiven = false;   // --level L: the opponents' level, chosen before the table opens
    int level = 1;             // as ESeatLevel (0 easy, 1 classic, 2 hard, 3 expert)
    int think = 2;             // --think: 0 thread, 1 slices, 2 now (CLevelChooser::EMode)
    bool dealGiven = false;    // --deal CODE: the first match deals the code's deal
    std::uint32_t dealKey = 0;
    bool codes = false; // --codes: print every match's deal code, decisions and hash
    int quitAtTurn = 0; // --quit-at-turn N: the game is closed once a deal reaches N turns
};

// Parses argv[1..]; false with a reason in *error on anything it does not accept.
bool ParseOptions(const std::vector<std::string> &args, Options &out, std::string *error);

const char *Usage();

} // namespace zarn_headless

#endif
