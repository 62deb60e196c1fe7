/*
 * Answers layout questions from classic mode, the display's pixel density and one shared touch
 * flag; the minimum sizes are point constants turned into frame pixels on each call.
 */
#include "ScreenFit.h"

#include "ClassicMode.h"

#include "zge/Director.h"

#include <algorithm>

namespace zarn {

namespace {
constexpr float kTouchPoints = 44.0f;
constexpr float kTextPoints = 12.0f;
constexpr float kCardIndexPoints = 16.0f;
bool g_touchScreen = false;
} // namespace

bool ScreensAdapt()
{
    return !IsClassicMode();
}

bool IsPortraitScreen(float width, float height)
{
    return ScreensAdapt() && height > width;
}

bool KeepsPhoneMinimums(float width, float height)
{
    if (IsPortraitScreen(width, height))
        return true;
    // Sides arrive in frame pixels: 1920 by 1080 at density 3 is 360 points on its short side and
    // keeps the minimums; at density 1 it needs the touch flag.
    return ScreensAdapt() && (g_touchScreen || std::min(width, height) / PointPx() < kPhoneSidePoints);
}

void SetTouchScreen(bool touch)
{
    g_touchScreen = touch;
}

bool IsTouchScreen()
{
    return g_touchScreen;
}

float PointPx()
{
    return zge::Director::getInstance()->getPixelDensity();
}

float MinTouchPx()
{
    return kTouchPoints * PointPx();
}

float MinTextPx()
{
    return kTextPoints * PointPx();
}

float MinCardIndexPx()
{
    return kCardIndexPoints * PointPx();
}

} // namespace zarn
