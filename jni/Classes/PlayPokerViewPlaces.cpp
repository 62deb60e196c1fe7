// Where the table puts the seats' cards, numbers, bubbles and buttons: the rules' places on a
// wide screen, and the upright layout's (STablePortrait) on a tall one.
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "PlayPokerView.h"

#include "HandOrder.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// Width of a row of n cards w wide, step apart.
float RowWidth(int n, float step, float w)
{
    // Cards in a row overlap, so all but the last add only one step: 3 cards 100 wide at step 20
    // span 2 * 20 + 100 = 140. An empty row returns 0, since the formula would give w - step.
    return n > 0 ? (n - 1) * step + w : 0.0f;
}

} // namespace

// Gives the centre of the first card of a play of n cards, from which the row runs to the right.
// The seat is taken as p & 3 throughout, so it wraps into 0 to 3.
zge::Vec2 PlayPokerView::playFirst(int p, int n) const
{
    if (m_layout.bPortrait)
        return portraitPlayFirst(p, n);
    const float w = m_fCardWidth, h = m_fCardHeight, H = m_fHandCardHeight;
    const float xp = m_ptSeatPos[p & 3].x, yp = m_ptSeatPos[p & 3].y;
    const float d = m_fDeskStep, g = m_fDeskGap, r = m_fSelectRaise;
    const float T = d * (n - 1) + w;
    switch (p & 3) {
    case 0:
        // Centred over the seat, with the row's lower edge m_fSelectRaise above the hand's top, so
        // a raised hand card does not reach it.
        return {xp - T / 2 + w / 2, yp + H / 2 + r + h / 2};
    case 1:
        // The row's right edge stays g left of the seat card and longer plays grow leftwards. With
        // w = 100, g = 10, d = 30 and n = 3, T is 160, the first centre is xp - 170, the last xp -
        // 110, and the row ends at xp - 60.
        return {xp - w / 2 - g - T + w / 2, yp};
    default:
        return {xp + w / 2 + g + w / 2, yp};
    }
}

// Gives the bubble's centre. Dividing by 1.5 instead of 2 leaves a gap of a sixth of the bubble:
// one 90 wide is centred 60 from the card's edge, reaches back 45 and so stands 15 clear.
zge::Vec2 PlayPokerView::passBubblePos(int p, float bw, float bh) const
{
    if (m_layout.bPortrait)
        return portraitPassBubblePos(p, bw, bh);
    const float w = m_fCardWidth, H = m_fHandCardHeight;
    const float xp = m_ptSeatPos[p & 3].x, yp = m_ptSeatPos[p & 3].y;
    if ((p & 3) == 0)
        return {xp, yp + H / 2 + bh / 1.5f};
    if ((p & 3) == 1)
        return {xp - w / 2 - bw / 1.5f, yp};
    return {xp + w / 2 + bw / 1.5f, yp};
}

// The first call creates the seat's icon. Later calls only move and rescale it, so this can run
// again whenever the layout's sizes or seat positions change.
void PlayPokerView::placeSeatMoneyIcon(int p)
{
    NPC_UI_VIEWS &view = m_seatViews[p & 3];
    if (!m_pCoinIcon)
        return;
    const float w = m_layout.fSeatCardWidth, h = m_layout.fSeatCardHeight, s = m_layout.fSeatIconScale;
    const zge::Vec2 anchor = m_ptSeatPos[p & 3];
    const float iw = m_pCoinIcon->getContentSize().width * s, ih = m_pCoinIcon->getContentSize().height * s;
    float x = anchor.x - w / 2 + iw / 2;
    if (m_layout.bPortrait && (p & 3) == 1) // at the right edge: the number goes left of the icon
        x = anchor.x + w / 2 - iw / 2;
    const float y = anchor.y - h / 2 - ih / 2;
    if (!view.m_pMoneyIcon) {
        view.m_pMoneyIcon = DrawImageScaleForLayer(m_pCoinIcon, x, y, iw, ih, this, 0, 255);
        return;
    }
    const zge::Size px = view.m_pMoneyIcon->getContentSize();
    view.m_pMoneyIcon->setPosition(x, y);
    // The scale is worked from the icon's own unscaled size, so repeated calls do not compound. A
    // zero size falls back to 1 to avoid dividing by it.
    view.m_pMoneyIcon->setScale(px.width > 0 ? iw / px.width : 1, px.height > 0 ? ih / px.height : 1);
}

// Replaces whatever m_vBackSprite holds with the seat's cards face up. The faces go into the same
// list, so the next call removes them too.
void PlayPokerView::revealSeatHand(int p)
{
    NPC_UI_VIEWS &view = m_seatViews[p & 3];
    for (zge::Sprite *s : view.m_vBackSprite)
        removeNode(s);
    view.m_vBackSprite.clear();
    const int n = m_pPlayer[p & 3]->GetHandCardNum();
    if (n == 0)
        return;
    const float w = m_fCardWidth, h = m_fCardHeight, rs = m_fRevealStep;
    const float T = (n - 1) * rs + w;
    zge::Vec2 a = m_ptSeatPos[p & 3];
    // Seat 1's last card lands on the seat's own position and the row reaches left from there;
    // seat 2's row is centred on its position; otherwise the first card lies on it and the row
    // runs right.
    float firstX = p == 1 ? a.x - T + w : (p == 2 ? a.x - T / 2 + w / 2 : a.x);
    int z = 0;
    if (m_layout.bPortrait) {
        const zge::Vec2 first = portraitRevealFirst(p);
        firstX = first.x;
        // A hand dropped below the other lies over it, its indices showing.
        if (first.y < a.y && first.y < m_layout.portrait.fRowB)
            z = CARD_VALUE_COUNT;
        // Set only after the test above, which compares the row with the seat's original height.
        a.y = first.y;
    }
    const VecCard &hand = m_pPlayer[p & 3]->GetHandCard();
    for (int i = 0; i < n; ++i) {
        zge::Sprite *s = NewSpriteFrom(m_vCardFaceSprite[getPokerImgIndexByCard(hand[i])]);
        // The rising order lays each card over the one before it, leaving a strip rs wide of the
        // covered card in view.
        if (s && DrawImageScaleForLayer(s, firstX + i * rs, a.y, w, h, this, z + i, 255))
            view.m_vBackSprite.push_back(s);
    }
}

// Upright, seats 0 and 2 are centred in the window on rows of their own. Seats 1 and 3 share
// fRowB, pinned to opposite edges and growing towards each other.
zge::Vec2 PlayPokerView::portraitPlayFirst(int p, int n) const
{
    const STablePortrait &q = m_layout.portrait;
    const float w = m_fCardWidth, T = RowWidth(n, m_fDeskStep, w);
    switch (p & 3) {
    case 0:
        return {m_fWinWidth / 2 - T / 2 + w / 2, q.fHumanRow};
    case 1:
        return {q.fRight - T + w / 2, q.fRowB};
    case 2:
        return {m_fWinWidth / 2 - T / 2 + w / 2, q.fRowA};
    default:
        return {q.fLeft + w / 2, q.fRowB};
    }
}

zge::Vec2 PlayPokerView::portraitPassBubblePos(int p, float bw, float bh) const
{
    const STablePortrait &q = m_layout.portrait;
    // Where the seat's play would lie, a little towards its edge for the side seats.
    switch (p & 3) {
    case 0:
        return {m_fWinWidth / 2, q.fHumanRow};
    case 1:
        return {q.fRight - bw / 2 - 0.5f * m_fCardWidth, q.fRowB};
    case 2:
        return {m_fWinWidth / 2, q.fRowA};
    default:
        return {q.fLeft + bw / 2 + 0.5f * m_fCardWidth, q.fRowB};
    }
}

zge::Vec2 PlayPokerView::portraitRevealFirst(int p) const
{
    const STablePortrait &q = m_layout.portrait;
    const float w = m_fCardWidth, rs = m_fRevealStep;
    const float T = RowWidth(m_pPlayer[p & 3] ? m_pPlayer[p & 3]->GetHandCardNum() : 0, rs, w);
    if ((p & 3) == 2)
        return {m_fWinWidth / 2 - T / 2 + w / 2, q.fRowA};
    if ((p & 3) == 3)
        return {q.fLeft + w / 2, q.fRowB};
    // The right seat's hand beside the left seat's when both fit, below it otherwise.
    const float left = RowWidth(m_pPlayer[3] ? m_pPlayer[3]->GetHandCardNum() : 0, rs, w);
    // With left = 200, T = 250 and a gap of 20, 470 fits a span of 480 and both hands share the
    // row. At a step of 20, one more card makes 490, and the right hand drops by fStackStep.
    const bool beside = left + T + m_fDeskGap <= q.fRight - q.fLeft;
    return {q.fRight - T + w / 2, beside ? q.fRowB : q.fRowB - q.fStackStep};
}

void PlayPokerView::drawResult(int p, bool again)
{
    NPC_UI_VIEWS &view = m_seatViews[p & 3];
    if (!view.m_pResultLayer)
        return;
    // An empty hand marks the winner; a missing player counts as a loser. Here this only selects
    // which digit set the spacing is measured from.
    const bool won = m_pPlayer[p & 3] && m_pPlayer[p & 3]->GetHandCardNum() == 0;
    const std::vector<zge::Sprite *> &digits = won ? m_vWinResultDigit : m_vLoseResultDigit;
    const float s = m_layout.fResultScale;
    const float dh = digits[0] ? digits[0]->getContentSize().height * s : 0;
    const float dw = digits[0] ? digits[0]->getContentSize().width * s : 0;
    float x = 0, y = 0;
    if (m_layout.bPortrait) {
        const STablePortrait &q = m_layout.portrait;
        const zge::Vec2 a = m_ptSeatPos[p & 3];
        const float w = m_layout.fSeatCardWidth, h = m_layout.fSeatCardHeight;
        if ((p & 3) == 0) {
            x = q.fLeft + dw;
            y = q.fHumanRow;
        } else if ((p & 3) == 1) {
            // Left of the card, ending a digit's width before it.
            const int n = std::max(1, static_cast<int>(std::to_string(std::abs(m_nLastPoints[1])).size()) + 1);
            // One place is added to the digit count and abs drops the sign, so 250 and -250 both
            // give n = 4. With dw = 10, x is then 45 left of the card's edge.
            x = a.x - w / 2 - dw / 2 - n * dw;
            y = a.y + h / 4;
        } else {
            x = a.x + w / 2 + dw;
            y = a.y + h / 4;
        }
    } else if ((p & 3) == 0) {
        const float iw = m_pCoinIcon ? m_pCoinIcon->getContentSize().width * m_fUIScale : 0;
        x = m_ptSeatPos[0].x - m_fCardWidth / 2 + iw / 2;
        y = m_ptSeatPos[0].y + m_fHandCardHeight / 2 + dh / 1.5f;
    } else if (view.m_pMoneyIcon) {
        // This hangs off the money icon, so placeSeatMoneyIcon must have run for the seat first.
        x = view.m_pMoneyIcon->getPositionX();
        y = view.m_pMoneyIcon->getPositionY() - 1.3f * dh;
    }
    view.m_pResultLayer->DrawNumberAtLeft(m_nLastPoints[p & 3], x, y, this);
    if (again)
        view.m_pResultLayer->setLocalZOrder(p == 0 ? 0 : CARD_VALUE_COUNT + 1);
}

zge::Vec2 PlayPokerView::readyButtonPos(float bh) const
{
    if (m_layout.bPortrait)
        return {m_fWinWidth / 2, m_layout.portrait.fButtonsY};
    // Subtracting half of bh fixes the button's top edge at 0.8 of a card height above the hand,
    // whatever the button's height.
    return {m_ptSeatPos[0].x, m_ptSeatPos[0].y + m_fHandCardHeight / 2 + 0.8f * m_fCardHeight - bh / 2};
}

zge::Vec2 PlayPokerView::actionButtonPos(int i, float e, float bh) const
{
    if (m_layout.bPortrait)
        return {m_fWinWidth / 2 + (i - 1.5f) * m_layout.portrait.fButtonPitch, m_layout.portrait.fButtonsY};
    const float y = m_ptSeatPos[0].y + m_fHandCardHeight / 2 + m_fSelectRaise;
    // Indices 0 to 3 lie evenly about the seat, at -2.25e, -0.75e, 0.75e and 2.25e. Adding bh / 2
    // rests the buttons' lower edges at the height of a raised card's top.
    return {m_ptSeatPos[0].x - 2.25f * e + 1.5f * e * i, y + bh / 2};
}

int PlayPokerView::handBottomRowCards(int n) const
{
    const int row = m_layout.bPortrait ? m_layout.portrait.nHandRowCards : n;
    // A hand too long for one row is halved, the odd card going to the bottom: with 10 to a row,
    // 17 cards split into 9 and 8. On a wide screen row equals n, so there is no split.
    return n <= row ? n : (n + 1) / 2;
}

float PlayPokerView::handRowBaseY(int index, int n) const
{
    if (index < handBottomRowCards(n))
        return m_ptSeatPos[0].y;
    return m_ptSeatPos[0].y + m_layout.portrait.fHandRowStep;
}

// Finds the sprite's index by counting only cards that have a sprite, as placeHandCardsUpright
// does; the two must count alike or a card would be given the wrong row. A sprite not found gets
// the bottom row's height.
float PlayPokerView::handRowBaseY(const zge::Sprite *sprite) const
{
    if (!m_layout.bPortrait)
        return m_ptSeatPos[0].y;
    const VecCard &hand = m_pPlayer[0]->GetHandCard();
    const auto &sprites = m_seatViews[0].m_mapHandSprite;
    int n = 0, index = -1;
    for (int place : HandLayoutOrder(hand, getHandOrder())) { // as laid out (by value: the hand's order)
        const SCard &c = hand[static_cast<size_t>(place)];
        auto it = sprites.find(c);
        if (it == sprites.end())
            continue;
        // The loop runs on after a match because the split into rows depends on the full count n.
        if (it->second == sprite)
            index = n;
        ++n;
    }
    return index < 0 ? m_ptSeatPos[0].y : handRowBaseY(index, n);
}

void PlayPokerView::placeHandCardsUpright()
{
    auto &sprites = m_seatViews[0].m_mapHandSprite;
    const VecCard &hand = m_pPlayer[0]->GetHandCard();
    std::vector<zge::Sprite *> shown;
    for (int place : HandLayoutOrder(hand, getHandOrder())) { // as laid out (by value: the hand's order)
        auto it = sprites.find(hand[static_cast<size_t>(place)]);
        if (it != sprites.end())
            shown.push_back(it->second);
    }
    const int n = static_cast<int>(shown.size());
    const int bottom = handBottomRowCards(n);
    const float s = m_fHandCardStep, w = m_fHandCardWidth;
    for (int i = 0; i < n; ++i) {
        // The bottom row holds the first cards of the hand (drawn from the right); the top row the rest.
        const bool top = i >= bottom;
        const int inRow = top ? n - bottom : bottom, j = top ? i - bottom : i;
        // Centre of the row's rightmost card, each row being centred by itself. Nine cards 100
        // wide at step 40 span 420, so centres run from 160 right of the middle to 160 left of it.
        const float x0 = m_fWinWidth / 2 + RowWidth(inRow, s, w) / 2 - w / 2;
        zge::Sprite *sprite = shown[i];
        const float base = handRowBaseY(i, n);
        // The raised tag is kept through a new layout, so selected cards stay lifted from their
        // own row.
        sprite->setPosition(x0 - j * s, sprite->getTag() == kTagRaised ? base + m_fSelectRaise : base);
        // Falling order puts each card over its left neighbour and the whole bottom row over the
        // top one.
        sprite->setLocalZOrder(n - i);
    }
}

// Lower edge and height of the strip the resting hand covers. It counts sprites, not cards held,
// and a second row adds only fHandRowStep because the rows overlap or stack by that step.
HandBand PlayPokerView::handBand() const
{
    const float bottom = m_ptSeatPos[0].y - m_fHandCardHeight / 2;
    float height = m_fHandCardHeight;
    const int n = static_cast<int>(m_seatViews[0].m_mapHandSprite.size());
    if (m_layout.bPortrait && handBottomRowCards(n) < n)
        height += m_layout.portrait.fHandRowStep;
    return {bottom, height};
}
