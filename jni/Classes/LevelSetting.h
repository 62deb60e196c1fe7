// The level of the computer opponents the player chose, kept in a small text file of our own
// beside the records ("zarn_level.prefs": one line "level expert"). It is read tolerantly (a
// missing file is Classic; a file not understood is Classic, said in one line, and kept aside
// before the next save) and saved the atomic way the records are.
#ifndef ZARN_LEVEL_SETTING_H
#define ZARN_LEVEL_SETTING_H

#include "SeatLevel.h"

#include <string>

namespace zarn {

extern const char kLevelSettingFile[];

// The text of the file for a level, and the level a text names (false: not understood).
std::string FormatLevelSetting(ESeatLevel level);
bool ParseLevelSetting(const std::string &text, ESeatLevel &level);

// The level chosen: the last one saved in this run, else the file's (read once).
ESeatLevel ChosenSeatLevel();
// Chooses a level: kept for ChosenSeatLevel and saved.
void ChooseSeatLevel(ESeatLevel level);
// The level's name in the statistics' keys: "" for Classic (as the statistics written before the
// levels count their deals), else the level's own name ("easy", "hard", "expert").
std::string StatisticsLevelName(ESeatLevel level);

// Forgets what was read or chosen, so that the file is read again (a new data folder; tests).
void ForgetChosenSeatLevel();

} // namespace zarn

#endif
