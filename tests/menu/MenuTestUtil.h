// Helpers for the menu tests: finding the menu and its buttons on the harness.
#ifndef ZARN_TEST_MENU_TEST_UTIL_H
#define ZARN_TEST_MENU_TEST_UTIL_H

#include "UIMainMenu.h"

#include "zge/Button.h"
#include "zge/Harness.h"

#include <string>
#include <vector>

namespace zarn_test {

// The menu layer of the running scene, or null.
UIMainMenu *RunningMenu(const zge::Harness &h);

// The image file name a node draws (a sprite or a nine-slice), "" for others.
std::string ImageOf(const zge::Node *node);

// The push button in the running scene whose normal background shows the image, or null.
zge::Button *FindButton(const zge::Harness &h, const std::string &image);

// Image names of every shown push button's normal background, in scene order.
std::vector<std::string> ShownButtonImages(const zge::Harness &h);

// Steps until the running scene holds a node of type T (at most maxFrames).
template <class T>
T *StepUntilShown(zge::Harness &h, int maxFrames)
{
    T *found = nullptr;
    h.stepUntil([&] { return (found = h.findFirstOf<T>()) != nullptr; }, maxFrames);
    return found;
}

} // namespace zarn_test

#endif
