// Plays the human's seat of a table through its own buttons and cards, as a person would, by the
// same policy as the simulator's prompt seat (Seat0Selection): leading, it taps the cards of the
// lowest value (a single, pair or three; the 3 of diamonds at the first lead; a dragon whole) and
// then play; following, it taps prompt and play, or pass when prompt is inactive or the
// suggestion cannot be played.
#ifndef ZARN_HEADLESS_HUMAN_DRIVER_H
#define ZARN_HEADLESS_HUMAN_DRIVER_H

#include "PlayPokerView.h"
#include "TapPoints.h"

#include "zge/Harness.h"

#include <string>

namespace zarn_headless {

enum class HumanTurn {
    NotOurTurn, // the table is not waiting for the human
    Led,
    Followed,
    Passed,
    Stuck, // a tap had no effect; the table is still waiting
};

// Taps the card's sprite (one frame). False when the card has no sprite.
bool TapCard(zge::Harness &h, const PlayPokerView *table, const SCard &card);

// Taps action button 0 prompt, 1 reselect, 2 pass, 3 play (one frame). False when absent.
bool TapAction(zge::Harness &h, const PlayPokerView *table, int index);

// Whether action button `index` is shown and active.
bool IsActionActive(const PlayPokerView *table, int index);

// Taps the shown push button whose normal image file name starts with `imagePrefix`
// ("freemode_btn_up"): how a person finds a button on the menus. False when none is shown.
bool TapButtonByImage(zge::Harness &h, const std::string &imagePrefix);

// Plays one turn when the table waits for the human (FRAME_HUMAN_TURN with its buttons shown).
HumanTurn PlayHumanTurn(zge::Harness &h, PlayPokerView *table);

} // namespace zarn_headless

#endif
