// The words the game shows for the opponents' levels, in the three languages (0 English,
// 1 traditional Chinese, 2 simplified Chinese).
#ifndef ZARN_LEVEL_TEXTS_H
#define ZARN_LEVEL_TEXTS_H

#include "SeatLevel.h"

#include <string>

// "Easy", "Classic", "Hard", "Expert".
const char *SeatLevelCaption(ESeatLevel level, int language);
// The settings row: "Opponents".
const char *OpponentsRowText(int language);
// The table's caption: "Opponents: Expert".
std::string OpponentsCaption(ESeatLevel level, int language);

#endif
