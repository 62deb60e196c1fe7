// Helpers for driving the game table through the harness.
#ifndef ZARN_TEST_TABLE_UTIL_H
#define ZARN_TEST_TABLE_UTIL_H

#include "PlayPokerView.h"

#include "zge/Harness.h"

#include <cstdint>
#include <functional>

namespace zarn_test {

// Runs a new table scene of the mode on the harness; null when none was built.
PlayPokerView *StartTable(zge::Harness &h, int mode);

// The same with every match dealt from `seed`; null also when the harness did not start.
PlayPokerView *StartSeededTable(zge::Harness &h, std::uint64_t seed, int mode);

// Plays the human's turn through its buttons (see HumanDriver.h). Does nothing outside state 2.
void ActForHuman(zge::Harness &h, PlayPokerView *table);

// When the human leads holding a dragon, taps all thirteen cards and play. False otherwise.
bool PlayDragonIfHeld(zge::Harness &h, PlayPokerView *table);

// Steps frames (acting for the human on its turns) until a match has started and the table
// is back in state 4; `onFrame` sees the table after every frame. False when maxFrames pass first.
bool PlayToSettlement(zge::Harness &h, PlayPokerView *table, int maxFrames, const std::function<void()> &onFrame = {});

// Hands 0..3 given as card strings, turned into the supply that deals them.
VecCard SupplyFor(const char *hand0, const char *hand1, const char *hand2, const char *hand3);

// A deal where the human holds 3D and leads; in ascending order its hand reads
// 3D 3C 4D 4C 5D 6D 7D 8D 9D 10H JH QH KS.
VecCard HumanLeadsSupply();

} // namespace zarn_test

#endif
