// Whether a hand holds any legal play against the desk, by trying every selection of the
// desk's size (at most 1,287 five-card selections of thirteen cards), and the whole hand
// when it is a dragon.
#ifndef ZARN_BEAT_SEARCH_H
#define ZARN_BEAT_SEARCH_H

#include "Player.h"

// True when some selection of the seat's hand passes its own play check against desk. The
// hand is not changed. An empty desk has nothing to beat: false.
bool CanBeatDesk(CPlayer &seat, const VecCard &desk);

#endif
