// The human's hand on the table: its layout, selecting cards by touch, and the four action
// buttons (prompt, reselect, pass, play) with their handlers.
//
// The selection lives in the hand sprites alone: a raised sprite (tag 1) stands
// m_fSelectRaise above the base line, a lowered one (tag 0) on it.
#include "PlayPokerView.h"

#include "GameFault.h"
#include "HandOrder.h"
#include "Npc.h"
#include "TableCues.h"

#include "zge/Director.h"
#include "zge/Event.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

// Normal, pressed and inactive images of each action button, by button index.
const char *const kActionImages[4][3] = {
    {"prompt_up_%d.png", "prompt_down_%d.png", "prompt_gray_%d.png"},
    {"reselect_up_%d.png", "reselect_down_%d.png", "reselect_gray_%d.png"},
    {"pass_up_%d.png", "pass_down_%d.png", "pass_gray_%d.png"},
    {"play_up_%d.png", "play_down_%d.png", "play_gray_%d.png"},
};

using Handler = void (PlayPokerView::*)(zge::Ref *, zge::ControlEvent);
const Handler kActionHandlers[4] = {&PlayPokerView::promptBtnDown, &PlayPokerView::reslecetBtnDown,
                                    &PlayPokerView::passBtnDown, &PlayPokerView::discardBtnDown};

bool isActive(zge::Ref *sender)
{
    zge::Node *node = dynamic_cast<zge::Node *>(sender);
    return node && node->getTag() == PlayPokerView::kTagActive;
}

} // namespace

const char *const PlayPokerView::kDiamond3Reminder[3] = {
    "The one who gets diamond 3 plays first, and the card he or she plays should include diamond 3.",
    "拿到方塊3的玩家先出牌，且所出的牌中必須包含方塊3",
    "拿到方块3的玩家先出牌，且所出的牌中必须包含方块3",
};

VecCard PlayPokerView::getPlay0CardInDesk()
{
    VecCard cards;
    for (const auto &entry : m_seatViews[0].m_mapHandSprite)
        cards.push_back(entry.first);
    return cards;
}

void PlayPokerView::refreshPlayer0HandCardViewPos()
{
    if (m_layout.bPortrait) {
        placeHandCardsUpright();
        sortButtonFollowsHand();
        return;
    }
    auto &sprites = m_seatViews[0].m_mapHandSprite;
    const int n = static_cast<int>(sprites.size());
    const float s = m_fHandCardStep, w = m_fHandCardWidth;
    const float x0 = m_ptSeatPos[0].x + ((n - 1) * s + w) / 2 - w / 2;
    const VecCard &hand = m_pPlayer[0]->GetHandCard();
    // Place i of the laid-out hand (by value: the hand's own order) shows card order[i].
    const std::vector<int> order = HandLayoutOrder(hand, getHandOrder());
    for (int i = 0; i < static_cast<int>(hand.size()); ++i) {
        auto it = sprites.find(hand[static_cast<size_t>(order[static_cast<size_t>(i)])]);
        if (it == sprites.end())
            continue;
        it->second->setPositionX(x0 - i * s);
        it->second->setLocalZOrder(n - i);
    }
    sortButtonFollowsHand();
}

std::vector<zge::Sprite *> PlayPokerView::handSpritesTopFirst()
{
    std::vector<zge::Sprite *> sprites;
    for (const auto &entry : m_seatViews[0].m_mapHandSprite)
        sprites.push_back(entry.second);
    std::stable_sort(sprites.begin(), sprites.end(), SPokerImgSort());
    return sprites;
}

bool PlayPokerView::onTouchBegan(zge::Touch *touch, zge::Event *)
{
    const zge::Vec2 at = convertToNodeSpace(touch->getLocation());
    for (zge::Sprite *sprite : handSpritesTopFirst()) {
        if (sprite->getBoundingBox().containsPoint(at)) {
            exeSelectPoker(sprite, true);
            break;
        }
    }
    return true;
}

void PlayPokerView::onTouchMoved(zge::Touch *touch, zge::Event *)
{
    const zge::Vec2 now = convertToNodeSpace(touch->getLocation());
    const zge::Vec2 before = convertToNodeSpace(touch->getPreviousLocation());
    for (zge::Sprite *sprite : handSpritesTopFirst()) {
        const zge::Rect box = sprite->getBoundingBox();
        const bool inNow = box.containsPoint(now), inBefore = box.containsPoint(before);
        if (inNow != inBefore) {
            exeSelectPoker(sprite, true);
            return;
        }
        if (inNow)
            return;
    }
}

void PlayPokerView::onTouchEnded(zge::Touch *, zge::Event *) {}

void PlayPokerView::exeSelectPoker(zge::Sprite *sprite, bool playSound)
{
    if (m_vActionBtn.size() != 4)
        return;
    if (playSound)
        PlayEMSound("sel.wav", false);

    const float base = handRowBaseY(sprite);
    for (auto &entry : m_seatViews[0].m_mapHandSprite) {
        if (entry.second != sprite)
            continue;
        if (sprite->getPositionY() == base) {
            sprite->setPositionY(base + m_fSelectRaise);
            sprite->setTag(kTagRaised);
        } else {
            sprite->setPositionY(base);
            sprite->setTag(0);
        }
        break;
    }

    std::vector<int> sel = getPlayer0DiscardCard();
    skinActionButton(m_vActionBtn[kReselectButton], kReselectButton, !sel.empty());

    const bool legal = m_match.Desk().empty() ? m_pPlayer[0]->SelCard_Can_ActiveRight_OutCard(sel)
                                              : m_pPlayer[0]->SelCard_Can_Follow_OutCard(m_match.Desk(), sel);

    const bool holds3 = m_match.Active() && m_match.Active()->HasDiamond3();
    if (holds3 && !m_match.Active()->IsSelDiamond3(sel)) {
        const int language = std::clamp(m_pGameData->getLaguage(), 0, 2);
        zge::Button *play = m_vActionBtn[kPlayButton];
        addMsgView(kDiamond3Reminder[language], play->getPositionY() + play->getContentSize().height);
    } else if (holds3) {
        disappearMsgView(0);
    }

    skinActionButton(m_vActionBtn[kPlayButton], kPlayButton, !sel.empty() && legal);
    if (m_pCues)
        m_pCues->onSelectionChanged();
}

std::vector<int> PlayPokerView::getPlayer0DiscardCard()
{
    std::vector<int> positions;
    const VecCard &hand = m_pPlayer[0]->GetHandCard();
    for (const auto &entry : m_seatViews[0].m_mapHandSprite) {
        if (entry.second->getTag() != kTagRaised)
            continue;
        auto it = std::find_if(hand.begin(), hand.end(), [&](const SCard &c) { return SCardEqual()(c, entry.first); });
        if (it != hand.end())
            positions.push_back(static_cast<int>(it - hand.begin()));
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

void PlayPokerView::skinActionButton(zge::Button *button, int index, bool active)
{
    if (!button || index < 0 || index > 3)
        return;
    const int language = m_pGameData->getLaguage();
    zge::NineSlice *normal = createNineSliceByLanguage(kActionImages[index][active ? 0 : 2], language);
    zge::NineSlice *pressed = active ? createNineSliceByLanguage(kActionImages[index][1], language) : nullptr;
    if (normal) {
        normal->setScale(m_fBtnScale);
        button->setBackgroundForState(normal, zge::ButtonState::Normal);
    }
    if (pressed)
        pressed->setScale(m_fBtnScale);
    button->setBackgroundForState(pressed, zge::ButtonState::Highlighted);
    button->setTag(active ? kTagActive : 0);
}

// The action buttons' looks, the ready button, a pass's bubble and, in chip mode, the game-over
// panel are first shown on busy frames (the human's first turn, a seat's first pass, the
// settlement): their files are read one a frame instead, through the same lookups that show
// them, once the table's loop runs (after the fade-in, the busiest frames).
void PlayPokerView::startWarmUp(int language)
{
    m_vWarmUp.clear();
    for (const auto &looks : kActionImages)
        m_vWarmUp.insert(m_vWarmUp.end(), std::begin(looks), std::end(looks));
    m_vWarmUp.push_back("ready_up_%d.png");
    m_vWarmUp.push_back("ready_down_%d.png");
    for (const char *name : {"bubble_you.png", "bubble_zuo.png", "pass_%d.png"})
        m_vWarmUp.push_back(name);
    if (m_nMode == 1) {
        for (const char *name :
             {"gameover_successful.png", "gameover_failed.png", "gameover_successful_%d.png", "gameover_failed_%d.png",
              "gameover_return_up_%d.png", "gameover_newgame_up_%d.png", "new_record_%d.png"})
            m_vWarmUp.push_back(name);
    }
    addPlayerWarmUps();
    m_nWarmUpLanguage = std::max(language, 0);
    m_bFacesQueued = false;
    schedule([this](float) { warmUpStep(); }, 0, "PlayPokerView::warmUp");
}

void PlayPokerView::warmUpStep()
{
    if (m_vWarmUp.empty() && m_bFacesQueued) {
        unschedule("PlayPokerView::warmUp");
        return;
    }
    if (!isScheduled(kUpdateKey))
        return;
    if (m_vWarmUp.empty()) {
        if (m_nFrameState == FRAME_DEALING) // the dealt hand's own size first
            return;
        queueCardFaces();
        return;
    }
    const char *pattern = m_vWarmUp.front();
    m_vWarmUp.erase(m_vWarmUp.begin());
    // The first translation found, down to English, as createNineSliceByLanguage takes it.
    for (int index = m_nWarmUpLanguage; index >= 0; --index) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, index);
        if (packagedTexture(name))
            break;
    }
}

// Every face is shown at the desk's size sooner or later (a play, the settlement's revealed
// hands, several at once): the copy drawing it takes is made ahead, after the files and the
// deal, one face on each frame with time to spare.
void PlayPokerView::queueCardFaces()
{
    for (zge::Sprite *face : m_vCardFaceSprite)
        prepareTemplateShownAt(face, m_fCardWidth, m_fCardHeight, false);
    m_bFacesQueued = true;
}

// A template as DrawImageScaleForLayer shows it (or its copies) at w x h, prepared now or on a
// frame with time to spare. The template is placed by a transform, not changed: a change would
// mark the table for drawing.
void PlayPokerView::prepareTemplateShownAt(zge::Sprite *sprite, float w, float h, bool now)
{
    if (!sprite)
        return;
    const zge::Size px = sprite->getContentSize();
    const zge::Transform2D place{px.width > 0 ? w / px.width : 1, px.height > 0 ? h / px.height : 1, m_ptSeatPos[2].x,
                                 m_ptSeatPos[2].y};
    const zge::Transform2D toWorld = getNodeToWorldTransform().concat(place);
    if (now)
        zge::Director::getInstance()->prepareDrawing(sprite, toWorld);
    else
        zge::Director::getInstance()->prepareDrawingSoon(sprite, toWorld);
}

// The window's new size drops the copies: the faces are prepared again at it (until they were
// first queued, the warm-up still will).
void PlayPokerView::prepareCardFacesAgain()
{
    if (m_bFacesQueued)
        queueCardFaces();
}

void PlayPokerView::buildActionButtons(bool canFollow)
{
    const bool leading = m_match.Desk().empty();
    const bool active[4] = {leading ? hintsLeads() : canFollow, false, !leading, false};
    const int language = m_pGameData->getLaguage();
    for (int i = 0; i < 4; ++i) {
        zge::NineSlice *normal = createNineSliceByLanguage(kActionImages[i][0], language);
        if (!normal) {
            GameCannotLoadLanguageImage(kActionImages[i][0]); // the human could not play
            return;
        }
        normal->setScale(m_fBtnScale);
        const float e = normal->getOriginalSize().width * m_fBtnScale;
        zge::Button *button = makeButton(normal, nullptr, kActionHandlers[i]);
        if (!button) {
            GameCannotGoOn("a button cannot be made (out of memory)");
            return;
        }
        skinActionButton(button, i, active[i]);
        button->setPosition(actionButtonPos(i, e, m_fBtnScale * normal->getOriginalSize().height));
        m_vActionBtn.push_back(button);
        m_pUILayer->addChild(button);
    }
    handKeysForTurn(m_vActionBtn.size() == 4);
}

void PlayPokerView::reskinActionButtons()
{
    for (size_t i = 0; i < m_vActionBtn.size() && i < 4; ++i)
        skinActionButton(m_vActionBtn[i], static_cast<int>(i), m_vActionBtn[i]->getTag() == kTagActive);
}

void PlayPokerView::removeActionButtons()
{
    for (zge::Button *button : m_vActionBtn)
        removeNode(button);
    m_vActionBtn.clear();
    handKeysForTurn(false);
}

void PlayPokerView::lowerSelection()
{
    std::vector<zge::Sprite *> raised;
    for (const auto &entry : m_seatViews[0].m_mapHandSprite) {
        if (entry.second->getTag() == kTagRaised)
            raised.push_back(entry.second);
    }
    for (zge::Sprite *sprite : raised)
        exeSelectPoker(sprite, false);
}

void PlayPokerView::promptBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    if (!isActive(sender)) {
        PlayEMSound("error.wav", false);
        return;
    }
    PlayEMSound("sel.wav", false);
    if (m_match.Desk().empty()) {
        if (hintsLeads())
            hintLead();
        return;
    }
    lowerSelection();
    const VecCard suggestion = static_cast<CNpc *>(m_pPlayer[0])->AI_Suggest_Player0_Follow(m_match.Desk());
    auto &sprites = m_seatViews[0].m_mapHandSprite;
    for (const SCard &card : suggestion) {
        auto it = sprites.find(card);
        if (it != sprites.end())
            exeSelectPoker(it->second, false);
    }
}

void PlayPokerView::reslecetBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    if (!isActive(sender)) {
        PlayEMSound("error.wav", false);
        return;
    }
    lowerSelection();
    PlayEMSound("sel.wav", false);
}

void PlayPokerView::passBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    // The match refuses a leader's pass: the turn goes on, as after a press of an inactive button.
    const bool humanOnTurn = m_match.OnTurn() && m_match.Active()->GetPos() == 0;
    if (!isActive(sender) || !humanOnTurn || m_match.Pass() != EPlayRefusal::None) {
        PlayEMSound("error.wav", false);
        return;
    }
    lowerSelection();
    removeActionButtons();
}

void PlayPokerView::discardBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    if (!isActive(sender)) {
        PlayEMSound("error.wav", false);
        if (m_pCues)
            m_pCues->explainRefusal();
        return;
    }
    if (!m_match.OnTurn() || m_match.Active()->GetPos() != 0)
        return;
    // The match checks the selection and takes it out of the hand; its observers show the play.
    VecCard cards;
    if (m_match.SubmitSelection(getPlayer0DiscardCard(), cards) != EPlayRefusal::None)
        return;
    removeActionButtons();
}
