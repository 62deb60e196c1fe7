// Where a program playing the human's seat taps: shared by the headless runner's driver and the
// browser test's driver, which tap through different input paths.
#ifndef ZARN_HEADLESS_TAP_POINTS_H
#define ZARN_HEADLESS_TAP_POINTS_H

#include "PlayPokerView.h"

#include "zge/Button.h"

#include <string>
#include <vector>

namespace zarn_headless {

// A world point that hits the card's sprite where it is not covered by a card above it (the
// middle of the largest part left showing); (-1, -1) when the card has no sprite.
zge::Vec2 CardTapPoint(const PlayPokerView *table, const SCard &card);

// The largest square inside `box` that none of `covers` overlaps (zero-sized when none).
zge::Rect LargestFreeSquare(const zge::Rect &box, const std::vector<zge::Rect> &covers);

// Whether the button's normal image file name starts with `imagePrefix` ("freemode_btn_up"):
// how a person tells the menus' buttons apart.
bool ShowsImage(zge::Button *button, const std::string &imagePrefix);

} // namespace zarn_headless

#endif
