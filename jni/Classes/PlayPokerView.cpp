// The table's scene, its match data and the per-frame turn loop.
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "BeatSearch.h"
#include "ClassicMode.h"
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "LevelSetting.h"
#include "SeatChooser.h"
#include "TableCues.h"
#include "ZarnAssert.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"

#include <cstdio>

namespace {
const char *const kFile = "jni/Classes/PlayPokerView.cpp";
}

const char *const PlayPokerView::kLeaderboardIds[5] = {
    "zarn.free.wins", "zarn.free.coins", "zarn.chip.base", "zarn.chip.topscore", "zarn.match.points",
};

// The flag is separate from the value, so 0 can be set as a seed too.
bool PlayPokerView::s_bSeedSet = false;
std::uint64_t PlayPokerView::s_uSeed = 0;

void PlayPokerView::setShuffleSeed(std::uint64_t seed)
{
    s_bSeedSet = true;
    s_uSeed = seed;
}

void PlayPokerView::clearShuffleSeed()
{
    s_bSeedSet = false;
    s_uSeed = 0;
}

// Builds the whole table before the fade-in starts. The order matters: the seat level is set
// before dressTable lays its caption, and the number layers exist before refreshJifenPannel. A
// kept deal is laid last, over the finished table.
void PlayPokerView::startGame(int mode)
{
    PlayBGSound("ingame.mp3", true);

    m_nMode = mode;
    m_pCoinIcon = zge::Sprite::create(mode == 1 ? "chipIcon.png" : "coinIcon.png");
    // Held with retain because this function gives the sprite no parent.
    if (m_pCoinIcon)
        m_pCoinIcon->retain();
    m_pJifenPannel = zge::Sprite::create(mode == 1 ? "jifen_pannel_2.png" : "jifen_pannel_3.png");
    if (m_pJifenPannel)
        m_pJifenPannel->retain();

    loadResByLanguage(m_pGameData->getLaguage());
    // The level the first deal will be played at, for the caption laid with the score panel.
    m_eSeatLevel = IsClassicMode() ? ESeatLevel::Classic : zarn::ChosenSeatLevel();
    dressTable();
    m_pCues = TableCues::attach(this);

    auto numberLayer = [this]() {
        ImageNumberLayer *layer = ImageNumberLayer::create(m_vMoneyDigit, 1.36f * m_layout.fPanelScale, 255);
        if (layer)
            layer->retain();
        return layer;
    };
    m_seatViews[0].m_pMoneyLayer = numberLayer();
    // Chip mode shows one top score; the other mode shows wins and losses, so the layers of the
    // mode not in play are not created here.
    if (mode == 1) {
        m_pTopScoreNumLayer = numberLayer();
    } else {
        m_pWinNumLayer = numberLayer();
        m_pLostNumLayer = numberLayer();
    }
    refreshJifenPannel();

    createFixedButtons();
    startPlayerFeatures();
    m_pUILayer->setCascadeOpacityEnabled(true);
    setCascadeOpacityEnabled(true);
    // A kept deal comes in laid as it was left.
    if (m_bResumed)
        m_bResumed = resumeKeptDeal(m_keptDeal);

    // The frame step is scheduled only when the 0.6 second fade ends, so no turn is taken while
    // the table is still appearing.
    setOpacity(0);
    runAction(
        zge::Sequence::create(zge::FadeIn::create(0.6f), zge::CallFunc::create([this] { PlayPokerViewFadeinStop(); })));
}

void PlayPokerView::PlayPokerViewFadeinStop()
{
    startUpdate();
    // startGame has replaced this flag with the result of resumeKeptDeal, so a deal that failed to
    // replay gets a new round here.
    if (m_bResumed)
        continueResumedDeal();
    else
        NewRound();
}

void PlayPokerView::setSeatChooser(int seat, CSeatChooser *chooser)
{
    // Other numbers, the human's seat 0 among them, are ignored.
    if (seat >= 1 && seat <= 3)
        m_pChooser[seat] = chooser;
}

void PlayPokerView::startUpdate()
{
    schedule([this](float dt) { Update(dt); }, 0, kUpdateKey);
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, false);
}

void PlayPokerView::stopUpdate()
{
    unschedule(kUpdateKey);
    zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, false);
}

void PlayPokerView::Update(float dt)
{
    applyRuleOptions();
    // A chooser that thinks in slices may think ahead in every frame.
    for (CSeatChooser *chooser : m_pChooser) {
        // Each chooser gets its slice, not only the one asked for the current turn.
        if (chooser)
            chooser->Idle();
    }
    switch (m_nFrameState) {
    case FRAME_DEALING:
        // Every dealt card has arrived: the match starts with the holder of the 3 of diamonds.
        if (m_nDealtCount >= CARD_TYPE_COUNT * CARD_VALUE_COUNT && m_vSupplyCard.empty() && !m_match.Active()) {
            // Reached only when all cards have landed, the supply is empty and no seat is active
            // yet.
            unschedule("PlayPokerView::dealPokerAni");
            removeNode(m_pPokerBack);
            if (m_match.Begin())
                NewDiscardLoop(m_match.Active());
        }
        break;
    case FRAME_AFTER_PLAY:
        // The test is for equality, so each wait ends on one frame. With m_nSpeed 2 the next turn
        // comes at count 20, and settlement after the last card at count 100.
        if (m_nFrameCount == m_nSpeed * 10 && !m_match.Over())
            NextPlayerTurn(0);
        if (m_nFrameCount == m_nSpeed * 50 && m_match.Over())
            gameoverJiesuan(0);
        break;
    case FRAME_AFTER_PASS:
        if (m_nFrameCount == m_nSpeed * 10)
            passFinish(0);
        break;
    case FRAME_COMPUTER_TURN:
        // m_pAsked was set by computerTurn; npcOutCard takes the choice and clears it.
        if (m_pAsked && m_pAsked->Ready())
            npcOutCard(0);
        break;
    default:
        break;
    }
    // This also counts the frame in which a state was entered from the switch above: the count is
    // reset to 0 there and is 1 at the next Update.
    ++m_nFrameCount;
    // The cues show this frame's turn: they step after the table.
    if (m_pCues)
        m_pCues->step(dt);
}

// Restarts the wait and reads the speed again, so a changed speed setting applies from the next
// state on. Entering FRAME_DEALING also shuffles, so it must not be set merely to restart a wait.
void PlayPokerView::changeFrameState(int state)
{
    m_nFrameState = state;
    m_nFrameCount = 0;
    m_nSpeed = static_cast<int>(m_pGameData->getSpeed());
    if (state == FRAME_DEALING) {
        m_nDealtCount = 0;
        Shuffle();
    }
}

void PlayPokerView::NewDiscardLoop(CPlayer *leader)
{
    // The match has made the leader active on an empty desk (Begin, or Advance after three passes).
    if (leader->GetPos() != 0) {
        computerTurn();
    } else {
        playerOp(0);
        changeFrameState(FRAME_HUMAN_TURN);
    }
}

// Moves the match to its next seat and starts that seat's turn. A new trick goes to
// NewDiscardLoop, which skips autoPass because a leader has no play to beat. Otherwise a computer
// seat chooses, and the human either passes automatically or gets the buttons.
void PlayPokerView::NextPlayerTurn(float)
{
    const EMatchStep step = m_match.Advance();
    CPlayer *active = m_match.Active();
    ZARN_ASSERT_MSG(active->GetHandCardNum() > 0, kFile, "void PlayPokerView::NextPlayerTurn(float)",
                    "m_activePlayer->GetHandCardNum() > 0");
    if (step == EMatchStep::Stopped) {
        GameCannotGoOn("the match cannot go on: " + m_match.Result().sError);
        return;
    }
    if (step == EMatchStep::NewTrick) {
        // Everyone else passed since this seat's play.
        NewDiscardLoop(active);
        return;
    }
    if (active->GetPos() != 0) {
        computerTurn();
        return;
    }
    // The pass has already set FRAME_AFTER_PASS through the match's observer; going on would
    // overwrite it with FRAME_HUMAN_TURN.
    if (autoPass())
        return;
    playerOp(0);
    changeFrameState(FRAME_HUMAN_TURN);
}

void PlayPokerView::computerTurn()
{
    // A seat without a chooser leaves m_pAsked alone and goes straight to npcOutCard, which then
    // uses the seat's own strategy.
    if (CSeatChooser *chooser = m_pChooser[m_match.Active()->GetPos()]) {
        m_pAsked = chooser;
        chooser->Ask(m_match);
        // A chooser that answers within Ask is played in this same frame, without the waiting
        // state.
        if (!chooser->Ready()) {
            changeFrameState(FRAME_COMPUTER_TURN);
            return;
        }
    }
    npcOutCard(0);
}

// Submits the choice of the computer seat on turn, from the asked chooser or the seat's own
// strategy. The result is true only for cards played: a pass and a refused play both give false.
bool PlayPokerView::npcOutCard(float)
{
    // Read before the submission, because an accepted play changes the desk.
    const bool leading = m_match.Desk().empty();
    // The match checks the choice and takes it out of the hand; its observers show it.
    VecCard vOutCards;
    EPlayRefusal why;
    if (CSeatChooser *chooser = m_pAsked) {
        // Cleared before the choice is submitted, so a later seat without a chooser does not take
        // from this one.
        m_pAsked = nullptr;
        vOutCards = chooser->Take();
        // An empty choice stands for a pass.
        why = vOutCards.empty() ? m_match.Pass() : m_match.SubmitCards(vOutCards);
    } else {
        why = m_match.SubmitComputerChoice(&vOutCards);
        if (leading)
            ZARN_ASSERT_MSG(!vOutCards.empty(), kFile, "bool PlayPokerView::npcOutCard(float)", "!vOutCards.empty()");
    }
    if (why != EPlayRefusal::None) {
        GameCannotGoOn(std::string("a computer seat's play was refused: ") + RefusalReason(why));
        return false;
    }
    return !vOutCards.empty();
}

// Returns true only when the match has taken a pass for the human. Pass comes last in the chain of
// conditions, so it is made only with a play on the desk, the option on and no beating selection
// in the hand.
bool PlayPokerView::autoPass()
{
    CNpc *human = static_cast<CNpc *>(m_pPlayer[0]);
    const VecCard &desk = m_match.Desk();
    // The prompt's own search (kept for its effect on the prompt's state) can miss a beat; the
    // pass is decided by trying every selection.
    if (!desk.empty())
        human->AI_Suggest_Can_Follow(desk);
    // Runs whatever the result, so the human's previous play leaves the table when the turn comes
    // round.
    clearOutSprites(0);
    // The match shows the pass (its observers) and the table waits after it.
    return !desk.empty() && m_pGameData->isAutoPass() && !CanBeatDesk(*human, desk) &&
           m_match.Pass() == EPlayRefusal::None;
}

void PlayPokerView::playerOp(float)
{
    const VecCard &desk = m_match.Desk();
    // Stays false when leading, since there is nothing on the desk to follow.
    const bool canFollow = !desk.empty() && static_cast<CNpc *>(m_pPlayer[0])->AI_Suggest_Can_Follow(desk);
    clearOutSprites(0);
    removeActionButtons();
    buildActionButtons(canFollow);
    // A turn that starts while the leave dialog or the settings view is open keeps its buttons
    // inert until it closes; after a confirmed exit they stay inert while the table fades out.
    keepInertUnderOverlay(m_pUILayer);
}

// Called by the match's observer for every turn, before the frame state changes. It relies on
// Active() still being the seat that just moved; the turn passes on later, in NextPlayerTurn.
void PlayPokerView::PlayerOutCards(VecCard cards)
{
    CPlayer *active = m_match.Active();
    const int p = active->GetPos();
    NPC_UI_VIEWS &view = m_seatViews[p];
    // Done before the check for a pass, so a passing seat's earlier play goes too.
    clearOutSprites(p);

    const float xp = m_ptSeatPos[p].x, yp = m_ptSeatPos[p].y;

    if (cards.empty()) {
        layPassBubble(p);
        PlayEMSound("pass.wav", false);
        return;
    }

    PlayEMSound("out.wav", false);
    if (p == 0) {
        for (const SCard &c : cards) {
            // Cards are matched to sprites by value, and one without a sprite is skipped. The
            // entry is erased along with its node, so the map holds no removed sprite when the
            // hand closes up.
            auto it = view.m_mapHandSprite.find(c);
            if (it != view.m_mapHandSprite.end()) {
                removeNode(it->second);
                view.m_mapHandSprite.erase(it);
            }
        }
        refreshPlayer0HandCardViewPos();
    } else if (view.m_pCardNumLayer) {
        view.m_pCardNumLayer->DrawNumberAtCenter(active->GetHandCardNum(), xp, yp, this);
    }

    layPlay(p, cards);
}

void PlayPokerView::layPassBubble(int p)
{
    NPC_UI_VIEWS &view = m_seatViews[p];
    const float s = m_layout.fBubbleScale;
    removeNode(view.m_pPassBubble);
    removeNode(view.m_pPassText);
    view.m_pPassBubble = packagedSprite(p <= 1 ? "bubble_you.png" : "bubble_zuo.png");
    view.m_pPassText = createTextureByLanguage("pass_%d.png", m_pGameData->getLaguage());
    // The text is placed relative to the bubble, so without a bubble image neither is added.
    if (view.m_pPassBubble) {
        zge::Sprite *b = view.m_pPassBubble;
        b->setScale(s);
        // The place is computed from the size as drawn: an image 200 wide at scale 0.5 counts as
        // 100.
        const float bw = b->getContentSize().width * s, bh = b->getContentSize().height * s;
        b->setPosition(passBubblePos(p, bw, bh));
        addChild(b, 0);
        if (view.m_pPassText) {
            view.m_pPassText->setScale(s);
            view.m_pPassText->setPosition(b->getPositionX(), b->getPositionY() + 25 * s);
            addChild(view.m_pPassText, 1);
        }
    }
}

void PlayPokerView::layPlay(int p, const VecCard &cards)
{
    NPC_UI_VIEWS &view = m_seatViews[p];
    const float w = m_fCardWidth, h = m_fCardHeight;
    const int n = static_cast<int>(cards.size());
    const float d = m_fDeskStep;
    // The starting point depends on the number of cards; each further card lies one desk step to
    // the right. With a step of 30, the fifth card starts 120 from the first.
    const zge::Vec2 first = playFirst(p, n);
    for (int i = 0; i < n; ++i) {
        zge::Sprite *s2 = NewSpriteFrom(m_vCardFaceSprite[getPokerImgIndexByCard(cards[i])]);
        // Only sprites that were drawn are recorded, and clearOutSprites later removes exactly
        // these.
        if (s2 && DrawImageScaleForLayer(s2, first.x + i * d, first.y, w, h, this, 0, 255))
            view.m_vOutSprite.push_back(s2);
    }
}

// Ends the wait after a pass. The bubble has to go before NextPlayerTurn, because Active() still
// names the seat that passed only until then.
void PlayPokerView::passFinish(float)
{
    NPC_UI_VIEWS &view = m_seatViews[m_match.Active()->GetPos()];
    removeNode(view.m_pPassBubble);
    removeNode(view.m_pPassText);
    // The nodes may be gone after removal, so the pointers are cleared for the next layPassBubble,
    // which starts by removing whatever they hold.
    view.m_pPassBubble = nullptr;
    view.m_pPassText = nullptr;
    std::fputs("someone pass!\n\n", stdout);
    NextPlayerTurn(0);
}

void PlayPokerView::clearOutSprites(int pos)
{
    for (zge::Sprite *s : m_seatViews[pos].m_vOutSprite)
        removeNode(s);
    m_seatViews[pos].m_vOutSprite.clear();
}

// Accepts null and nodes without a parent. The caller's pointer is left as it was, so callers
// clear or replace it themselves.
void PlayPokerView::removeNode(zge::Node *node)
{
    if (node && node->getParent())
        node->removeFromParent();
}
