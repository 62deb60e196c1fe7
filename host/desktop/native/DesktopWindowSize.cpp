/*
 * Picks the size the window opens at: a size asked for comes first, then a remembered one, then a
 * 16:9 default. The first two pass through FitWindowSize, which shrinks but never enlarges.
 */
#include "DesktopWindowSize.h"

#include <algorithm>

namespace zarn {
namespace desktop {
namespace {

constexpr int kDefaultSteps = 80; // 1280×720 = 80 × (16×9)

} // namespace

WindowSize DefaultWindowSize(int usableWidth, int usableHeight)
{
    int steps = kDefaultSteps;
    // Integer division keeps whole 16 by 9 steps: an area of 1024x700 gives min(80, 64, 77) = 64,
    // so 1024x576.
    if (usableWidth > 0 && usableHeight > 0)
        steps = std::max(1, std::min({kDefaultSteps, usableWidth / 16, usableHeight / 9}));
    return {16 * steps, 9 * steps};
}

WindowSize FitWindowSize(WindowSize want, int usableWidth, int usableHeight)
{
    if (usableWidth <= 0 || usableHeight <= 0 || want.width <= 0 || want.height <= 0)
        return want;
    if (want.width <= usableWidth && want.height <= usableHeight)
        return want;
    // Whole-number arithmetic: the result never exceeds the area on either side.
    const long long w = want.width, h = want.height;
    WindowSize out;
    // Compares the two aspects by cross-multiplying, to find the side that limits. For 1600x900 in
    // 1280x700, 1120000 is less than 1152000, so the height limits: 700 high and 1600 * 700 / 900
    // = 1244 wide.
    if (w * usableHeight >= h * usableWidth) {
        out.width = usableWidth;
        out.height = static_cast<int>(h * usableWidth / w);
    } else {
        out.height = usableHeight;
        out.width = static_cast<int>(w * usableHeight / h);
    }
    // An extreme shape can divide down to nothing: 10000x1 in 1000x1000 gives a height of 0,
    // raised to 1 here.
    out.width = std::max(1, out.width);
    out.height = std::max(1, out.height);
    return out;
}

WindowSize ChooseWindowSize(const WindowRequest &r, std::string *notice)
{
    const WindowSize standard = DefaultWindowSize(r.usableWidth, r.usableHeight);
    if (r.width > 0 || r.height > 0) {
        // A missing side comes from the default size, not from an aspect: a width of 800 alone on
        // a large display asks for 800x720.
        const WindowSize asked{r.width > 0 ? r.width : standard.width, r.height > 0 ? r.height : standard.height};
        const WindowSize fitted = FitWindowSize(asked, r.usableWidth, r.usableHeight);
        if (!(fitted == asked) && notice)
            *notice = "zarn: the window size " + std::to_string(asked.width) + "x" + std::to_string(asked.height) +
                      " is larger than the display's usable area " + std::to_string(r.usableWidth) + "x" +
                      std::to_string(r.usableHeight) + "; using " + std::to_string(fitted.width) + "x" +
                      std::to_string(fitted.height);
        return fitted;
    }
    if (r.rememberedWidth > 0 && r.rememberedHeight > 0)
        return FitWindowSize({r.rememberedWidth, r.rememberedHeight}, r.usableWidth, r.usableHeight);
    return standard;
}

} // namespace desktop
} // namespace zarn
