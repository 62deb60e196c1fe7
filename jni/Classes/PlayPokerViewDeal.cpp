// Shuffling, the animated deal, and the flow between matches (ready button, game-over panel).
#include "PlayPokerView.h"

#include "ClassicMode.h"
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "MatchRules.h"
#include "ZarnAssert.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"

namespace {
const char *const kFile = "jni/Classes/PlayPokerView.cpp";
constexpr int kDeckSize = CARD_TYPE_COUNT * CARD_VALUE_COUNT;
} // namespace

// Each call advances m_nMatchIndex, so one extra call would shift the seeds of the matches after
// it. The same m_uSeed gives the same run of matches.
std::uint64_t PlayPokerView::nextMatchSeed()
{
    return MatchSeed(m_uSeed, static_cast<std::uint64_t>(m_nMatchIndex++));
}

// Shuffle calls this right after the match is reset, so a changed flush rule takes hold at the
// start of a match. Without game data the match keeps the options it has.
void PlayPokerView::applyRuleOptions()
{
    if (!m_pGameData)
        return;
    SRuleOptions options;
    options.bFlushBySuit = m_pGameData->isFiveSameSuitCompareBySuit();
    if (options != m_match.RuleOptions())
        m_match.SetRuleOptions(options);
}

// Prepares the match and its supply without showing a card; NewRound starts the animation. The
// seed is drawn even when m_vNextSupply replaces the shuffle.
void PlayPokerView::Shuffle()
{
    m_vSupplyCard.clear();
    // Empty hands, desk and history; the seats' levels are set.
    m_match.Reset();
    applyRuleOptions();

    // Every match draws its own seed, so that a supply set for a test does not shift the rest.
    const std::uint64_t seed = takeDealSeed();
    applySeatLevel(seed);
    if (m_vNextSupply.size() == static_cast<size_t>(kDeckSize)) {
        m_vSupplyCard = m_vNextSupply;
    } else {
        m_vSupplyCard = CMatch::ShuffledSupply(seed);
    }
    // The prepared supply serves one match. It is cleared even when its size was not 52 and the
    // shuffle was used instead.
    m_vNextSupply.clear();
    ZARN_ASSERT_MSG(m_vSupplyCard.size() == static_cast<size_t>(kDeckSize), kFile, "void PlayPokerView::Shuffle()",
                    "m_vSupplyCard.size() == CARD_TYPE_COUNT*CARD_VALUE_COUNT");
    keepNewDeal(seed);
}

// Starts a deal of four cards per tick: 52 cards take 13 ticks of 0.16 s, about 2.1 s, and the
// last cards then still fly for 0.6 s.
void PlayPokerView::NewRound()
{
    changeFrameState(FRAME_DEALING);
    // The deck lies at z 1, above the flying cards at z 0, so they appear to slide out from under
    // it.
    DrawImageScaleForLayer(m_pPokerBack, m_fWinWidth / 2, m_fDeckY, m_fCardWidth, m_fCardHeight, this, 1, 255);
    schedule([this](float dt) { dealPokerAni(dt); }, 0.16f, "PlayPokerView::dealPokerAni");
}

void PlayPokerView::dealPokerAni(float)
{
    if (m_nDealtCount >= kDeckSize || !m_pPokerBack)
        return;
    for (int p = 0; p < 4; ++p) {
        zge::Sprite *card = NewSpriteFrom(m_pPokerBack);
        if (!card)
            return; // the game ends
        // The tag is the place in the deal, and its remainder by 4 names the seat: tag 6 is the
        // third card of the second tick and goes to seat 2. The count moves on only once a sprite
        // exists.
        card->setTag(m_nDealtCount++);
        DrawImageScaleForLayer(card, m_fWinWidth / 2, m_fDeckY, m_fCardWidth, m_fCardHeight, this, 0, 55);
        card->runAction(
            zge::Sequence::create(zge::MoveTo::create(0.6f, m_ptSeatPos[p]),
                                  zge::CallFuncN::create([this](zge::Node *n) { dealPokerSpriteMoveFinish(n); })));
    }
}

// Runs when a flying back lands. The card's identity is settled here, by taking the last card of
// the supply; the sprite itself carries nothing but its tag.
void PlayPokerView::dealPokerSpriteMoveFinish(zge::Node *sprite)
{
    const int p = sprite->getTag() % 4;
    CPlayer *seat = m_pPlayer[p];
    if (!m_vSupplyCard.empty()) {
        m_match.GiveCard(p, m_vSupplyCard.back());
        m_vSupplyCard.pop_back();
    }
    if (p != 0) {
        laySeatStack(p);
    } else {
        // The hand now includes the new card. Taking away the cards that already have a sprite
        // leaves those still to be drawn, so no card gets two sprites.
        VecCard fresh = seat->GetHandCard();
        RemoveVectorItem(fresh, getPlay0CardInDesk(), SCardEqual());
        layHandCards(fresh);
        refreshPlayer0HandCardViewPos();
    }
    // This comes last, because removal may free the sprite.
    sprite->removeFromParent();
}

// One back stands for the whole hand of a seat: the first card lays it, and later cards just
// redraw the number on it.
void PlayPokerView::laySeatStack(int p)
{
    NPC_UI_VIEWS &view = m_seatViews[p];
    const float w = m_layout.fSeatCardWidth, h = m_layout.fSeatCardHeight;
    const zge::Vec2 anchor = m_ptSeatPos[p];
    if (view.m_vBackSprite.empty()) {
        zge::Sprite *back = NewSpriteFrom(m_pPokerBack);
        if (back && DrawImageScaleForLayer(back, anchor.x, anchor.y, w, h, this, 0, 255))
            view.m_vBackSprite.push_back(back);
    }
    if (view.m_pCardNumLayer)
        view.m_pCardNumLayer->DrawNumberAtCenter(m_pPlayer[p]->GetHandCardNum(), anchor.x, anchor.y, this);
    if (!view.m_pMoneyIcon && m_pCoinIcon) {
        placeSeatMoneyIcon(p);
        drawSeatMoney(p);
    }
}

// Puts all the new sprites on the seat's anchor; the caller spreads them with
// refreshPlayer0HandCardViewPos. The cards must not be in m_mapHandSprite yet, or the old sprite
// would lose its entry and stay on the table.
void PlayPokerView::layHandCards(const VecCard &cards)
{
    NPC_UI_VIEWS &view = m_seatViews[0];
    const zge::Vec2 anchor = m_ptSeatPos[0];
    for (const SCard &c : cards) {
        zge::Sprite *s = NewSpriteFrom(m_vCardFaceSprite[getPokerImgIndexByCard(c)]);
        if (s && DrawImageScaleForLayer(s, anchor.x, anchor.y, m_fHandCardWidth, m_fHandCardHeight, this, 0, 255)) {
            s->setTag(0);
            view.m_mapHandSprite[c] = s;
        }
    }
}

// Faces are stored suit by suit, 13 to a suit: type 2 with value 12 gives 2 * 13 + 12 = 38.
int PlayPokerView::getPokerImgIndexByCard(SCard _card)
{
    ZARN_ASSERT_MSG(_card._type * CARD_VALUE_COUNT + (_card._value) <= 53, kFile,
                    "int PlayPokerView::getPokerImgIndexByCard(SCard)",
                    "_card._type*CARD_VALUE_COUNT+(_card._value) <= 53");
    const int index = _card._type * CARD_VALUE_COUNT + _card._value;
    // 52 and 53 pass the check but have no face; a bad card shows the first face rather than
    // reading past the list.
    return (index >= 0 && index < kDeckSize) ? index : 0;
}

void PlayPokerView::readyBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    zge::Node *button = dynamic_cast<zge::Node *>(sender);
    if (!button || !isButtonEnabled(button))
        return;
    // Disabled at once, so that a second press during the 0.6 s fade cannot start a second deal.
    setButtonEnabled(button, false);
    for (NPC_UI_VIEWS &v : m_seatViews) {
        if (v.m_pResultLayer) {
            v.m_pResultLayer->setCascadeOpacityEnabled(true);
            v.m_pResultLayer->runAction(zge::FadeOut::create(0.6f));
        }
    }
    button->runAction(
        zge::Sequence::create(zge::FadeOut::create(0.6f), zge::CallFunc::create([this] { fadeoutReadyFinish(); })));
}

// Clears the settled match off the table and deals the next. It finds the ready button itself,
// because the game-over panel's path comes here without one as sender; with no ready button on the
// table it does nothing.
void PlayPokerView::fadeoutReadyFinish()
{
    zge::Node *ready = nullptr;
    for (zge::Node *child : getChildren()) {
        if (child->getTag() == kReadyBtnTag && isPushButton(child)) {
            ready = child;
            break;
        }
    }
    if (!ready)
        return;

    for (auto &entry : m_seatViews[0].m_mapHandSprite)
        removeNode(entry.second);
    m_seatViews[0].m_mapHandSprite.clear();
    for (NPC_UI_VIEWS &v : m_seatViews) {
        if (v.m_pResultLayer) {
            v.m_pResultLayer->removeFromParent();
            v.m_pResultLayer->release();
            // The pointer is cleared after the table's own reference is given up, so releaseRes
            // does not release the layer again.
            v.m_pResultLayer = nullptr;
        }
    }
    for (int p = 1; p < 4; ++p) {
        for (zge::Sprite *s : m_seatViews[p].m_vBackSprite)
            removeNode(s);
        m_seatViews[p].m_vBackSprite.clear();
        removeNode(m_seatViews[p].m_pCardNumLayer);
    }
    ready->removeFromParent();
    removeReplayButton();
    if (m_nMode == 1 && m_bSomeoneBroke)
        refreshCoinOrChip();
    NewRound();
}

// Both panel buttons share this fade; the member function passed as stop decides what follows once
// the panel is invisible.
void PlayPokerView::fadeOutGameoverPannel(zge::Ref *sender, void (PlayPokerView::*stop)(zge::Node *))
{
    zge::Node *button = dynamic_cast<zge::Node *>(sender);
    if (!button || !isButtonEnabled(button) || !button->getParent())
        return;
    setButtonEnabled(button, false);
    zge::Node *panel = button->getParent();
    // One answer per panel: its other button takes no press while it fades (not in classic mode).
    if (!IsClassicMode())
        zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(panel, true);
    panel->runAction(zge::Sequence::create(zge::FadeOut::create(0.6f),
                                           zge::CallFuncN::create([this, stop](zge::Node *n) { (this->*stop)(n); })));
}

void PlayPokerView::gorButtonDown(zge::Ref *sender, zge::ControlEvent)
{
    fadeOutGameoverPannel(sender, &PlayPokerView::gorBtnFadeoutStop);
}

void PlayPokerView::gorBtnFadeoutStop(zge::Node *panel)
{
    // The member is compared and cleared before the removal, which may free the panel.
    if (panel == m_pGameoverPannel)
        m_pGameoverPannel = nullptr;
    panel->removeFromParent();
    releaseInputFromGameoverPannel();
    // Back at the settled table: Enter deals the next match.
    if (zge::Node *ready = getChildByTag(kReadyBtnTag))
        focusFirstControlOf(ready);
}

void PlayPokerView::gonButtonDown(zge::Ref *sender, zge::ControlEvent)
{
    fadeOutGameoverPannel(sender, &PlayPokerView::gonBtnFadeoutStop);
}

// Unlike gorBtnFadeoutStop, this goes straight into the next deal, which needs the ready button
// still on the table.
void PlayPokerView::gonBtnFadeoutStop(zge::Node *panel)
{
    if (panel == m_pGameoverPannel)
        m_pGameoverPannel = nullptr;
    panel->removeFromParent();
    releaseInputFromGameoverPannel();
    fadeoutReadyFinish();
}
