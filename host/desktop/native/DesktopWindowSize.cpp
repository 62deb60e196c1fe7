/*
 * Works out the size a desktop window opens at. A size asked for goes before a remembered one, and
 * that before the default; the first two pass through the same shrinking step. The shared limit is
 * the room left once the frame is taken off, where negative borders count as zero.
 */
#include "DesktopWindowSize.h"

#include <algorithm>

namespace zarn {
namespace desktop {
namespace {

constexpr int kUnknownSteps = 80; // 1280×720 = 80 × (16×9)

// The area left for the window itself once its frame is drawn (at least 1×1).
void Room(int usableWidth, int usableHeight, const WindowBorders &b, int *width, int *height)
{
    *width = std::max(1, usableWidth - std::max(0, b.left) - std::max(0, b.right));
    *height = std::max(1, usableHeight - std::max(0, b.top) - std::max(0, b.bottom));
}

std::string Text(int w, int h)
{
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

WindowSize DefaultWindowSize(int usableWidth, int usableHeight, WindowBorders borders)
{
    int steps = kUnknownSteps;
    if (usableWidth > 0 && usableHeight > 0) {
        int roomW = 0, roomH = 0;
        Room(usableWidth, usableHeight, borders, &roomW, &roomH);
        // Whole-number arithmetic: 4/5 of the area, in steps of 16×9.
        const long long w = usableWidth, h = usableHeight;
        // The smallest count wins. A usable 1920×1040 with a 30-pixel title bar gives 96 and 92
        // steps for the 80 % limits and 120 and 112 for the room, so 92 steps: 1472×828.
        steps = static_cast<int>(std::min({w * 4 / (5 * 16), h * 4 / (5 * 9), static_cast<long long>(roomW / 16),
                                           static_cast<long long>(roomH / 9)}));
        // A tiny area gives 0 steps; one step is the floor, even if 16×9 is then larger than the
        // room.
        steps = std::max(1, steps);
    }
    return {16 * steps, 9 * steps};
}

WindowSize FitWindowSize(WindowSize want, int usableWidth, int usableHeight, WindowBorders borders)
{
    if (usableWidth <= 0 || usableHeight <= 0 || want.width <= 0 || want.height <= 0)
        return want;
    int roomW = 0, roomH = 0;
    Room(usableWidth, usableHeight, borders, &roomW, &roomH);
    if (want.width <= roomW && want.height <= roomH)
        return want;
    // Whole-number arithmetic: the result never exceeds the room on either side.
    const long long w = want.width, h = want.height;
    WindowSize out;
    // Compares the aspects without dividing; the tighter side takes the room's full length.
    // 1600×1200 into 1920×1010 compares 1616000 with 2304000, so the height becomes 1010 and the
    // width 1346, rounded down.
    if (w * roomH >= h * roomW) {
        out.width = roomW;
        out.height = static_cast<int>(h * roomW / w);
    } else {
        out.height = roomH;
        out.width = static_cast<int>(w * roomH / h);
    }
    // Rounding down can reach 0: 5000×1 into a room 1000 wide gives a height of 1000 / 5000 = 0,
    // raised to 1 here.
    out.width = std::max(1, out.width);
    out.height = std::max(1, out.height);
    return out;
}

WindowSize ChooseWindowSize(const WindowRequest &r, std::string *notice)
{
    const WindowSize standard = DefaultWindowSize(r.usableWidth, r.usableHeight, r.borders);
    if (r.width > 0 || r.height > 0) {
        // A side that was not given comes from the default, so a width of 1000 beside a default of
        // 1472×828 asks for 1000×828; the aspect is not kept.
        const WindowSize asked{r.width > 0 ? r.width : standard.width, r.height > 0 ? r.height : standard.height};
        const WindowSize fitted = FitWindowSize(asked, r.usableWidth, r.usableHeight, r.borders);
        // With an unknown area the fitted size equals the asked one, so no notice is written and
        // *notice keeps what it held.
        if (!(fitted == asked) && notice) {
            const WindowBorders &b = r.borders;
            const bool framed = b.top > 0 || b.left > 0 || b.bottom > 0 || b.right > 0;
            const std::string frame =
                framed
                    ? " (" + Text(asked.width + b.left + b.right, asked.height + b.top + b.bottom) + " with its frame)"
                    : "";
            *notice = "zarn: the window size " + Text(asked.width, asked.height) + frame +
                      " is larger than the display's usable area " + Text(r.usableWidth, r.usableHeight) + "; using " +
                      Text(fitted.width, fitted.height);
        }
        return fitted;
    }
    // Both remembered sides are needed; one alone falls through to the default.
    if (r.rememberedWidth > 0 && r.rememberedHeight > 0)
        return FitWindowSize({r.rememberedWidth, r.rememberedHeight}, r.usableWidth, r.usableHeight, r.borders);
    return standard;
}

} // namespace desktop
} // namespace zarn
