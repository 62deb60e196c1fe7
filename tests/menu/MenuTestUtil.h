// Helpers for the menu tests: launching the application on the harness and finding the
// menu's parts.
#ifndef ZARN_TEST_MENU_TEST_UTIL_H
#define ZARN_TEST_MENU_TEST_UTIL_H

#include "UIMainMenu.h"

#include "zge/Harness.h"

namespace zarn_test {

// The menu layer of the running scene, or null.
UIMainMenu *RunningMenu(const zge::Harness &h);

} // namespace zarn_test

#endif
