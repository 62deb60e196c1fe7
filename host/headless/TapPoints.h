// Where a program playing the human's seat taps: shared by the headless runner's driver and the
// browser test's driver, which tap through different input paths.
#ifndef ZARN_HEADLESS_TAP_POINTS_H
#define ZARN_HEADLESS_TAP_POINTS_H

#include "PlayPokerView.h"

#include "zge/Button.h"

#include <string>

namespace zarn_headless {

// A world point that hits the card's sprite where it is not covered by a card above it;
// (-1, -1) when the card has no sprite.
zge::Vec2 CardTapPoint(const PlayPokerView *table, const SCard &card);

// Whether the button's normal image file name starts with `imagePrefix` ("freemode_btn_up"):
// how a person tells the menus' buttons apart.
bool ShowsImage(zge::Button *button, const std::string &imagePrefix);

} // namespace zarn_headless

#endif
