// The texts of the table's cues in the three languages (0 English, 1 traditional Chinese,
// 2 simplified Chinese; anything else reads as English).
#ifndef ZARN_TABLE_CUE_TEXTS_H
#define ZARN_TABLE_CUE_TEXTS_H

#include "PlayRefusal.h"
#include "TidiedCard.h"

#include <string>

// Why Play is inactive, for the message bubble. `desk` is the play to beat (empty when leading);
// None gives "".
std::string RefusalText(EPlayRefusal reason, const VecCard &desk, int language);

// The settlement banner: who won and what the human gained or paid; `mode` 0 free (coins),
// 1 chip (chips).
std::string SettlementText(int winner, int humanPoints, int mode, int language);

#endif
