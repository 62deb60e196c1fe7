// The desktop window's size: the default for a display, and a requested size made to fit it,
// frame included.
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

// The decorations a window manager puts round the window (title bar, edges), in pixels; all 0
// when there are none or they are not known yet.
struct WindowBorders
{
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The largest 16:9 size within 80 % of the usable area whose frame fits the area (at least
// 16×9); 1280×720 when the area is unknown (zero).
WindowSize DefaultWindowSize(int usableWidth, int usableHeight, WindowBorders borders = {});

// The size reduced, keeping its aspect, so that it fits the usable area with its frame;
// unchanged when it fits or when the area is unknown (zero).
WindowSize FitWindowSize(WindowSize want, int usableWidth, int usableHeight, WindowBorders borders = {});

// What the window opens at. A size asked for on the command line that does not fit is reduced
// and *notice tells so in one line; a remembered size that no longer fits is reduced silently.
struct WindowRequest
{
    int width = 0, height = 0;                     // asked on the command line; 0: not given
    int rememberedWidth = 0, rememberedHeight = 0; // from the preferences; 0: none
    int usableWidth = 0, usableHeight = 0;         // the display's usable area; 0: unknown
    WindowBorders borders;                         // the window's frame, once known
};
WindowSize ChooseWindowSize(const WindowRequest &request, std::string *notice);

} // namespace desktop
} // namespace zarn

#endif
