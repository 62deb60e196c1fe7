// The human's seat played by a program (the simulator's prompt seat and the headless runner's
// human): the cards it selects on its turn.
#ifndef ZARN_SEAT0_POLICY_H
#define ZARN_SEAT0_POLICY_H

#include "Npc.h"

// Leading (an empty desk): the lowest value of the hand, as many of its cards as make a single,
// a pair or a three (at the first lead this holds the 3 of diamonds); a dragon goes out whole.
// Following: the prompt's suggestion, or nothing (a pass) when the prompt cannot follow.
VecCard Seat0Selection(CNpc &seat, const VecCard &desk);

#endif
