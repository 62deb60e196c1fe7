// The screen tour: the real application on the offscreen backend, walked through every screen a
// player meets (first start, main menu, help, chip panel, settings, the clear-data and the
// leave-the-table dialogs, the table in free and chip mode, their settlements, the table's
// settings) through the screens' own buttons and keys, saving one PNG per screen. With
// --features it goes on through what the desktop adds outside classic mode: the statistics and
// its reset, the deal-code panel (typing, a mistyped code, playing a deal), the player's options,
// the hand sorted by suit, the hint to lead, the four-colour deck, the settlement's deal code and
// replay button, and the chip-match summary.
#ifndef ZARN_HEADLESS_SCREEN_TOUR_H
#define ZARN_HEADLESS_SCREEN_TOUR_H

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace zarn_headless {

struct TourOptions
{
    std::string outDir; // --out DIR (required)
    int width = 1280;   // --size WxH
    int height = 720;
    int language = 0;        // --language 0|1|2
    bool classic = false;    // --classic
    bool features = false;   // --features: then the screens of the player's features
    std::uint64_t seed = 1;  // --seed S: the deals of the two tables
    float density = 1;       // --density D: frame pixels per screen point
    bool gameOver = false;   // --gameover: also end a chip match and save its game-over panel
    bool measure = false;    // --measure: print each screen's smallest touch target, text, card index
    bool checkSizes = false; // --check-sizes: fail when a screen falls short of a phone's minimums
    std::string textSizes;   // --text-sizes FILE (default: the source tree's tools/art/text-sizes.txt)
    bool help = false;
};

bool ParseTourOptions(const std::vector<std::string> &args, TourOptions &out, std::string *error);
const char *TourUsage();

// Walks the screens; the names of the saved files (in tour order) go to *saved, and with
// --measure one "measure: FILE: ..." line per screen to *measures. False with the step that
// failed in *failure.
bool RunTour(const TourOptions &options, std::vector<std::string> *saved, std::string *failure,
             std::vector<std::string> *measures = nullptr);

// The whole program: returns 0 done, 1 a step failed, 2 bad options.
int TourMain(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

} // namespace zarn_headless

#endif
