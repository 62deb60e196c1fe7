// The desktop window's size: the default for a display, and a requested size made to fit it.
#ifndef ZARN_DESKTOP_WINDOW_SIZE_H
#define ZARN_DESKTOP_WINDOW_SIZE_H

#include <string>

namespace zarn {
namespace desktop {

struct WindowSize
{
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize &o) const { return width == o.width && height == o.height; }
};

// The largest 16:9 size up to 1280×720 that fits the usable area (at least 16×9).
WindowSize DefaultWindowSize(int usableWidth, int usableHeight);

// The size reduced, keeping its aspect, to fit the usable area; unchanged when it fits or when
// the area is unknown (zero).
WindowSize FitWindowSize(WindowSize want, int usableWidth, int usableHeight);

// What the window opens at. A size asked for on the command line that does not fit is reduced
// and *notice tells so in one line; a remembered size that no longer fits is reduced silently.
struct WindowRequest
{
    int width = 0, height = 0;                     // asked on the command line; 0: not given
    int rememberedWidth = 0, rememberedHeight = 0; // from the preferences; 0: none
    int usableWidth = 0, usableHeight = 0;         // the display's usable area; 0: unknown
};
WindowSize ChooseWindowSize(const WindowRequest &request, std::string *notice);

} // namespace desktop
} // namespace zarn

#endif
