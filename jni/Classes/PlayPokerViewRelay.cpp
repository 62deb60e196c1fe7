// The running table laid out again for a new frame size, outside classic mode (a phone turned
// on its side, a resized window): every card, number, bubble and button goes where the new
// layout puts it, and nothing the match holds changes. It waits for a moment at rest: no deal
// or slide under way, nothing fading, no dialog or settings view open.
#include "ConfirmView.h"
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "ScreenFit.h"
#include "TableCues.h"

#include "zge/Director.h"
#include "zge/Label.h"
#include "zge/Scene.h"
#include "zge/View.h"

namespace {

constexpr float kRetrySeconds = 0.1f;
const char *const kRelayout = "PlayPokerView::relayout";

// A number layer made anew at another scale (the scale is the layer's for good).
void RemakeNumberLayer(ImageNumberLayer *&layer, const std::vector<zge::Sprite *> &digits, float scale)
{
    if (!layer)
        return;
    layer->removeFromParent();
    layer->release();
    layer = ImageNumberLayer::create(digits, scale, 255);
    if (layer)
        layer->retain();
}

void Resize(zge::Node *node, float w, float h)
{
    if (!node)
        return;
    const zge::Size px = node->getContentSize();
    node->setScale(px.width > 0 ? w / px.width : 1, px.height > 0 ? h / px.height : 1);
}

bool AnyRunningActions(const zge::Node *node)
{
    for (const zge::Node *child : node->getChildren()) {
        if (child->getNumberOfRunningActions() > 0 || AnyRunningActions(child))
            return true;
    }
    return false;
}

} // namespace

void PlayPokerView::relayoutSoon()
{
    if (!zarn::ScreensAdapt())
        return; // the rules' table stays as it was made until it is left
    unschedule(kRelayout);
    scheduleOnce([this](float) { relayoutWhenAtRest(); }, 0.25f, kRelayout);
}

bool PlayPokerView::layoutIsStale() const
{
    const zge::View *view = zge::Director::getInstance()->getView();
    if (!view || !view->designFollowsFrame())
        return false;
    const zge::Size frame = view->getFrameSize();
    return frame.width != m_fWinWidth || frame.height != m_fWinHeight;
}

bool PlayPokerView::isAtRestForLayout() const
{
    if (m_bLeaving || getOpacity() != 255 || m_nFrameState == FRAME_DEALING || (m_pCues && m_pCues->isSliding()))
        return false;
    zge::Director *director = zge::Director::getInstance();
    if (director->getRunningScene() != getParent() || director->getNextScene())
        return false;
    for (zge::Node *child : getChildren())
        if (dynamic_cast<OptionView *>(child))
            return false;
    for (zge::Node *child : getParent()->getChildren())
        if (dynamic_cast<ConfirmView *>(child))
            return false;
    return !AnyRunningActions(this);
}

void PlayPokerView::relayoutWhenAtRest()
{
    if (!layoutIsStale())
        return;
    if (!isAtRestForLayout()) {
        unschedule(kRelayout);
        scheduleOnce([this](float) { relayoutWhenAtRest(); }, kRetrySeconds, kRelayout);
        return;
    }
    relayoutForFrame();
}

void PlayPokerView::relayoutForFrame()
{
    zge::Director *director = zge::Director::getInstance();
    director->getView()->adoptFrameSize();
    const zge::Size visible = director->getVisibleSize();
    m_fWinWidth = visible.width;
    m_fWinHeight = visible.height;
    setContentSize(visible);
    computeLayout();

    // The felt, the score panel with its labels, and the corner buttons.
    removeNode(m_pJifenPannel);
    removeNode(m_pCoinIcon);
    for (zge::Sprite *label : {m_pWinLabel, m_pLostLabel, m_pTopScoreLabel})
        removeNode(label);
    dressTable();
    const float panelDigits = 1.36f * m_layout.fPanelScale;
    RemakeNumberLayer(m_seatViews[0].m_pMoneyLayer, m_vMoneyDigit, panelDigits);
    RemakeNumberLayer(m_pWinNumLayer, m_vMoneyDigit, panelDigits);
    RemakeNumberLayer(m_pLostNumLayer, m_vMoneyDigit, panelDigits);
    RemakeNumberLayer(m_pTopScoreNumLayer, m_vMoneyDigit, panelDigits);
    refreshJifenPannel();
    for (zge::Button *corner : {m_pExitBtn, m_pSetBtn, m_pSoundBtn})
        removeNode(corner);
    createFixedButtons();

    const bool settled = m_nFrameState == FRAME_MATCH_OVER;
    for (int p = 1; p < 4; ++p) {
        NPC_UI_VIEWS &view = m_seatViews[p];
        const bool counted = view.m_pCardNumLayer && view.m_pCardNumLayer->getParent();
        RemakeNumberLayer(view.m_pCardNumLayer, m_vCardNumDigit, m_layout.fCountScale);
        RemakeNumberLayer(view.m_pMoneyLayer, m_vMoneyDigit, m_layout.fMoneyScale);
        // A revealed hand, or the face-down card with its count.
        if (settled && !view.m_vBackSprite.empty() &&
            view.m_vBackSprite.front()->getTexture() != m_pPokerBack->getTexture()) {
            revealSeatHand(p);
        } else {
            for (zge::Sprite *back : view.m_vBackSprite) {
                back->setPosition(m_ptSeatPos[p]);
                Resize(back, m_layout.fSeatCardWidth, m_layout.fSeatCardHeight);
            }
            if (counted && view.m_pCardNumLayer)
                view.m_pCardNumLayer->DrawNumberAtCenter(m_pPlayer[p]->GetHandCardNum(), m_ptSeatPos[p].x,
                                                         m_ptSeatPos[p].y, this);
        }
        if (view.m_pMoneyIcon) {
            placeSeatMoneyIcon(p);
            drawSeatMoney(p);
        }
    }

    // The plays on the desk and the pass bubbles.
    for (int p = 0; p < 4; ++p) {
        NPC_UI_VIEWS &view = m_seatViews[p];
        const int n = static_cast<int>(view.m_vOutSprite.size());
        const zge::Vec2 first = playFirst(p, n);
        for (int i = 0; i < n; ++i) {
            view.m_vOutSprite[i]->setPosition(first.x + i * m_fDeskStep, first.y);
            Resize(view.m_vOutSprite[i], m_fCardWidth, m_fCardHeight);
        }
        if (view.m_pPassBubble) {
            const float s = m_layout.fBubbleScale;
            zge::Sprite *b = view.m_pPassBubble;
            b->setScale(s);
            b->setPosition(passBubblePos(p, b->getContentSize().width * s, b->getContentSize().height * s));
            if (view.m_pPassText) {
                view.m_pPassText->setScale(s);
                view.m_pPassText->setPosition(b->getPositionX(), b->getPositionY() + 25 * s);
            }
        }
    }

    // The hand, its raised cards kept raised.
    for (auto &entry : m_seatViews[0].m_mapHandSprite) {
        Resize(entry.second, m_fHandCardWidth, m_fHandCardHeight);
        const float base = m_ptSeatPos[0].y;
        entry.second->setPositionY(entry.second->getTag() == kTagRaised ? base + m_fSelectRaise : base);
    }
    refreshPlayer0HandCardViewPos();

    // The action buttons, the ready button and the points of a settled match.
    reskinActionButtons();
    for (size_t i = 0; i < m_vActionBtn.size(); ++i) {
        auto *look = dynamic_cast<zge::NineSlice *>(m_vActionBtn[i]->getBackgroundForState(zge::ButtonState::Normal));
        const zge::Size px = look ? look->getOriginalSize() : zge::Size();
        m_vActionBtn[i]->setPosition(
            actionButtonPos(static_cast<int>(i), px.width * m_fBtnScale, px.height * m_fBtnScale));
    }
    for (zge::Node *child : getChildren()) {
        auto *ready = dynamic_cast<zge::Button *>(child);
        if (!ready || child->getTag() != kReadyBtnTag)
            continue;
        for (zge::ButtonState state : {zge::ButtonState::Normal, zge::ButtonState::Highlighted})
            if (zge::Node *look = ready->getBackgroundForState(state))
                look->setScale(m_fBtnScale);
        if (auto *look = dynamic_cast<zge::NineSlice *>(ready->getBackgroundForState(zge::ButtonState::Normal)))
            ready->setPosition(readyButtonPos(look->getOriginalSize().height * m_fBtnScale));
        ready->setPreferredSize(zge::Size());
    }
    for (int p = 0; p < 4; ++p) {
        NPC_UI_VIEWS &view = m_seatViews[p];
        if (!view.m_pResultLayer)
            continue;
        const bool won = m_pPlayer[p]->GetHandCardNum() == 0;
        RemakeNumberLayer(view.m_pResultLayer, won ? m_vWinResultDigit : m_vLoseResultDigit, m_layout.fResultScale);
        drawResult(p, true);
    }
    if (settled) // the numbers over the revealed hands, as the settlement leaves them
        for (int p = 1; p < 4; ++p)
            for (zge::Node *n : {static_cast<zge::Node *>(m_seatViews[p].m_pMoneyIcon),
                                 static_cast<zge::Node *>(m_seatViews[p].m_pMoneyLayer)})
                if (n && n->getParent())
                    n->setLocalZOrder(CARD_VALUE_COUNT + 1);

    // The chip match's game-over panel, and the message bubble, shown again at their new places.
    if (m_pGameoverPannel) {
        removeNode(m_pGameoverPannel);
        m_pGameoverPannel = nullptr;
        showGameoverPannel();
    }
    if (zge::Node *bubble = getChildByTag(kMsgViewTag)) {
        std::string text;
        for (zge::Node *part : bubble->getChildren())
            if (auto *label = dynamic_cast<zge::Label *>(part))
                text = label->getString();
        removeNode(bubble);
        if (!text.empty() && m_vActionBtn.size() == 4) {
            zge::Button *play = m_vActionBtn[kPlayButton];
            addMsgView(text, play->getPositionY() + play->getContentSize().height);
        }
    }
    relayoutPlayerFeatures();
    if (m_pCues)
        m_pCues->relayout();
    prepareCardFacesAgain();
    prepareTemplateShownAt(m_pPokerBack, m_fCardWidth, m_fCardHeight, false);
}
