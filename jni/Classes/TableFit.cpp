// The table's layout outside classic mode: the upright layout of a tall screen, and on a wide
// one the rules' layout with every part kept at its minimum size for reading and touching.
#include "PlayPokerView.h"
#include "ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace {

namespace text = zarn::image_text;

constexpr float kTouchPoints = 44.0f;
constexpr float kTextPoints = 12.0f;
constexpr float kIndexPoints = 16.0f;
constexpr float kRoundButtonPx = 210.0f; // exit, settings and sound images, square
constexpr float kPassBubblePx = 300.0f;  // bubble_you.png's height
constexpr float kActionButtonPx = 400.0f;
constexpr float kGameOverButtonPx = 220.0f; // gameover_return_up_%d, gameover_newgame_up_%d
constexpr float kGameOverPanelPx[2] = {1400.0f, 1300.0f};
constexpr float kMoneyDigitPx = 72.0f;  // jinqian_num_*'s height
constexpr float kCountDigitPx = 150.0f; // pai_num_*'s and cal_num_*'s height

// Sizes every layout keeps outside classic mode, in frame pixels.
struct SMinimums
{
    float touch, text, index;
};

SMinimums Minimums(const STableLayoutInput &in)
{
    const float pt = in.fPointPx > 0 ? in.fPointPx : 1;
    return {kTouchPoints * pt, kTextPoints * pt, kIndexPoints * pt};
}

// The game-over panel at least as large as its buttons need, and never larger than the screen.
float GameOverScale(float s, const SMinimums &m, float W, float H)
{
    const float fit = std::min(0.96f * W / kGameOverPanelPx[0], 0.96f * H / kGameOverPanelPx[1]);
    const float least = std::max(m.touch / kGameOverButtonPx, m.text / text::kGameOver);
    return std::min(std::max(s, least), fit);
}

// The rules' layout with each part at least at its minimum size.
void KeepMinimums(STableLayout &l, const STableLayoutInput &in)
{
    const SMinimums m = Minimums(in);
    const float s = l.fUIScale;
    l.fIconScale = std::max(s, m.touch / kRoundButtonPx);
    l.fPanelScale = std::max(s, m.text / (1.36f * text::kPanelLabel));
    l.fCountScale = std::max(1.2f * s, m.text / text::kCountDigit);
    l.fMoneyScale = std::max(1.36f * s, m.text / text::kMoneyDigit);
    l.fSeatIconScale = l.fMoneyScale / 1.36f;
    l.fBubbleScale = std::max(s, m.text / text::kPassText);
    l.fResultScale = std::max(s, m.text / text::kResultDigit);
    l.fGameOverScale = GameOverScale(s, m, in.fWidth, in.fHeight);
    l.fMsgFontSize = std::max(100 * s, m.text);
    const float least = std::max(m.touch, in.fPromptHeight * m.text / text::kActionButton);
    if (l.fBtnHeight < least && in.fPromptHeight > 0) {
        l.fBtnHeight = least;
        l.fBtnScale = least / in.fPromptHeight;
    }
}

// The upright layout. From the bottom: the hand (one row, or two when a row cannot hold it
// with every card wide enough to touch), the action buttons above it, the human's own play
// where they stand; from the top: the score panel and the corner buttons, the three seats'
// cards side by side, the top seat's play, then the side seats' plays side by side.
STableLayout Portrait(const STableLayoutInput &in)
{
    const SMinimums m = Minimums(in);
    const float W = in.fWidth, H = in.fHeight, A = in.fAdHeight;
    const float aspect = in.fBackWidth > 0 && in.fBackHeight > 0 ? in.fBackWidth / in.fBackHeight : 0.7f;
    STableLayout l;
    l.bPortrait = true;
    STablePortrait &p = l.portrait;

    const float margin = std::max(0.02f * W, 0.1f * m.touch);
    const float bottom = std::max(in.fInsetBottom, margin);
    p.fLeft = std::max(in.fInsetLeft, margin);
    p.fRight = W - std::max(in.fInsetRight, margin);
    const float width = p.fRight - p.fLeft;
    const float top = H - A;

    // The corner buttons and the score panel across the top.
    const float E = std::max(m.touch, std::min(0.12f * W, 0.07f * H));
    l.fIconScale = E / (in.fIconWidth > 0 ? in.fIconWidth : kRoundButtonPx);
    const float panelLeast = m.text / (1.36f * text::kPanelLabel);
    const float panelRoom = width - 3.3f * E;
    l.fPanelScale = std::max(panelLeast, std::min(0.45f * W, panelRoom) / in.fPanelWidth);
    const float barBottom = top - std::max(in.fPanelHeight * l.fPanelScale, E * 1.25f) - 0.3f * margin;

    // The hand: cards tall enough for their index; a second row when one would crowd them.
    const float handLeast = m.index * text::kFaceHeight / text::kRankInkHeight * aspect;
    float handW, step;
    if (12 * m.touch + handLeast <= width) {
        p.nHandRowCards = 13;
        handW = std::max(handLeast, std::min(width / 7.5f, 0.2f * H * aspect));
        step = std::min((width - handW) / 12, 0.66f * handW);
        p.fHandRowStep = 0;
    } else {
        p.nHandRowCards = 7;
        handW = std::max(handLeast, std::min({width / 4.5f, width - 6 * m.touch, 0.17f * H * aspect}));
        step = std::min((width - handW) / 6, 0.66f * handW);
    }
    l.fHandCardWidth = handW;
    l.fHandCardHeight = handW / aspect;
    l.fHandCardStep = step;
    l.fSelectRaise = l.fHandCardHeight / 5;
    // The back row's strip stays tall enough to touch under a raised card of the front row.
    if (p.nHandRowCards < 13)
        p.fHandRowStep = std::max(m.touch + l.fSelectRaise, 0.5f * l.fHandCardHeight);
    l.ptSeatPos[0] = {W / 2, bottom + l.fHandCardHeight / 2};
    // The top of the hand with its top row's cards raised.
    const float handTop = l.ptSeatPos[0].y + p.fHandRowStep + l.fHandCardHeight / 2 + l.fSelectRaise;

    // The action buttons in one row above the raised cards.
    const float promptW = in.fPromptWidth > 0 ? in.fPromptWidth : 640;
    const float promptH = in.fPromptHeight > 0 ? in.fPromptHeight : kActionButtonPx;
    const float gap = 0.25f * margin + 0.02f * width;
    float bh = std::max({m.touch, in.fPromptHeight * m.text / text::kActionButton, std::min(0.06f * H, 0.2f * width)});
    bh = std::min(bh, std::max(m.touch, (width - 3 * gap) / 4 * promptH / promptW));
    l.fBtnHeight = bh;
    l.fBtnScale = bh / promptH;
    const float bw = promptW * l.fBtnScale;
    p.fButtonPitch = std::min((width - bw) / 3, 1.5f * bw);
    p.fButtonsY = handTop + gap + bh / 2;

    // Table cards: the index readable, five of each side seat's play side by side.
    const float deskShare = 0.36f;
    const float cardLeast = m.index * text::kFaceHeight / text::kRankInkHeight;
    const float byWidth = (width - 2 * gap) / (2 * (4 * deskShare + 1)) / aspect;
    // Above the hand's raise (the hand shows no raised card while the human's play lies there).
    const float humanBase = handTop - l.fSelectRaise + gap;
    const float seatCardShare = 0.55f;
    // Vertically: the seats' row (their card and money under it), two rows of plays, the human's play.
    l.fMoneyScale = 1.1f * m.text / text::kMoneyDigit;
    l.fSeatIconScale = l.fMoneyScale / 1.36f;
    const float moneyRow = 1.2f * kMoneyDigitPx * l.fMoneyScale;
    const float rows = barBottom - humanBase - 5 * gap - moneyRow;
    const float byHeight = rows / (3 + seatCardShare);
    l.fCardHeight = std::max(cardLeast, std::min(byWidth, byHeight));
    l.fCardWidth = l.fCardHeight * aspect;
    l.fDeskStep = deskShare * l.fCardWidth;
    l.fDeskGap = gap;
    l.fRevealStep = std::min((width - l.fCardWidth) / 12, l.fCardWidth / 3);
    l.fSeatCardHeight = seatCardShare * l.fCardHeight;
    l.fSeatCardWidth = l.fSeatCardHeight * aspect;

    // The seats just under the top bar; what is left spread between the rows of plays, so that
    // the desk stands in the middle.
    const float seatY = barBottom - gap - l.fSeatCardHeight / 2;
    const float used = l.fSeatCardHeight + moneyRow + 3 * l.fCardHeight + 2 * gap;
    const float spare = std::max(0.0f, barBottom - humanBase - used) / 3;
    p.fHumanRow = humanBase + l.fCardHeight / 2;
    p.fRowB = p.fHumanRow + l.fCardHeight + spare;
    p.fRowA = p.fRowB + l.fCardHeight + spare;
    p.fStackStep = 0.45f * l.fCardHeight;

    l.ptSeatPos[1] = {p.fRight - l.fSeatCardWidth / 2, seatY};
    l.ptSeatPos[2] = {W / 2, seatY};
    l.ptSeatPos[3] = {p.fLeft + l.fSeatCardWidth / 2, seatY};
    l.fDeckY = (p.fRowA + p.fRowB) / 2;

    // Scales of the smaller parts: each at least its minimum, else in proportion to the cards.
    l.fUIScale = 1.2f * l.fCardWidth / (in.fBackWidth > 0 ? in.fBackWidth : 756);
    l.fCountScale = std::max(m.text / text::kCountDigit, 0.35f * l.fSeatCardHeight / kCountDigitPx);
    l.fBubbleScale = std::max(m.text / text::kPassText, 0.5f * l.fCardHeight / kPassBubblePx);
    l.fResultScale = std::max(m.text / text::kResultDigit, 0.4f * l.fSeatCardHeight / kCountDigitPx);
    l.fGameOverScale = GameOverScale(l.fUIScale, m, W, H);
    l.fMsgFontSize = std::max(m.text, 0.16f * l.fCardHeight);
    l.fMsgMaxWidth = 0.9f * W;
    return l;
}

} // namespace

STableLayout ComputeFittedTableLayout(const STableLayoutInput &in)
{
    if (!in.bFit)
        return ComputeTableLayout(in);
    if (in.fHeight > in.fWidth)
        return Portrait(in);
    STableLayout l = ComputeTableLayout(in);
    const float pt = in.fPointPx > 0 ? in.fPointPx : 1;
    if (in.bTouch || std::min(in.fWidth, in.fHeight) / pt < zarn::kPhoneSidePoints)
        KeepMinimums(l, in);
    return l;
}
