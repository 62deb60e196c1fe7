// What a screen must keep for a person to read and touch it on a phone, and whether it is laid
// out upright: the rules every screen follows outside classic mode (in classic mode no screen
// asks, and every size keeps its one layout).
//
// Sizes are counted in screen points (CSS pixels in a browser): a touch target at least 44
// points square, text at least 12 points, a card's index glyph at least 16 points.
#ifndef ZARN_SCREEN_FIT_H
#define ZARN_SCREEN_FIT_H

namespace zarn {

// Outside classic mode: screens lay out upright when tall, and keep the minimum sizes on a
// phone.
bool ScreensAdapt();
// A screen taller than wide, outside classic mode: the upright layout.
bool IsPortraitScreen(float width, float height);
// Outside classic mode, a screen upright or of a phone's size (its shorter side under
// kPhoneSidePoints) keeps the minimums; a wider one (a desktop window, a tablet on its side)
// keeps the rules' sizes, which are large enough there.
constexpr float kPhoneSidePoints = 600.0f;
bool KeepsPhoneMinimums(float width, float height);
// A host whose screen is touched (a browser on a phone or tablet) says so: every screen then
// keeps the minimum sizes, whatever its size.
void SetTouchScreen(bool touch);
bool IsTouchScreen();

// Frame pixels per screen point (1 on a plain display, 3 on many phones).
float PointPx();
float MinTouchPx();
float MinTextPx();
float MinCardIndexPx();

// The smallest text drawn in the game's images, in each image's own pixels
// (tools/art/text-sizes.txt; a test keeps these in step with it).
namespace image_text {
constexpr float kPanelLabel = 45.8f;    // win_%d, lost_%d, topScore_%d
constexpr float kMoneyDigit = 65.5f;    // jinqian_num_*
constexpr float kCountDigit = 130.9f;   // pai_num_*
constexpr float kResultDigit = 153.6f;  // cal_num_*
constexpr float kPassText = 94.8f;      // pass_%d
constexpr float kActionButton = 134.6f; // prompt_, reselect_, pass_, play_ (up, down, gray)
constexpr float kReadyButton = 140.0f;  // ready_up_%d, ready_down_%d
constexpr float kGameOver = 94.2f;      // gameover_*_%d, new_record_%d
constexpr float kDialog = 112.3f;       // inquiry_*, quit_ and clear_inquiry_msg_%d
constexpr float kMenuButton = 126.2f;   // the menu's and the chip panel's text buttons
constexpr float kLogo = 108.3f;         // game_logo_%d
// A card face's rank glyph is this high, against the face's height (360 pixels).
constexpr float kRankInkHeight = 58.7f;
constexpr float kFaceHeight = 360.0f;
} // namespace image_text

} // namespace zarn

#endif
