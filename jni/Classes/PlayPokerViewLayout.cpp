// The table's creation step, layout, templates, language fallback, dressing and the two ways
// off the table (leave dialog, settings view).
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "EngineSetup.h"
#include "GameFault.h"
#include "ImageNumberLayer.h"
#include "ScreenFit.h"
#include "SeatChooser.h"
#include "TableCues.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/FileUtils.h"
#include "zge/KeyboardFocus.h"
#include "zge/Texture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The order of both lists is part of the card index: suits by _type, values by _value from "3" up
// to "2". Moving an entry would show the wrong face for a card.
const char *const kSuitNames[CARD_TYPE_COUNT] = {"fangpian", "meihua", "hongtao", "heitao"};
const char *const kValueNames[CARD_VALUE_COUNT] = {"3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "1", "2"};

// A template: a sprite of a packaged image, kept by the table until releaseRes. The table
// cannot run without one: a template that cannot be loaded ends the game.
zge::Sprite *loadTemplate(const std::string &name)
{
    zge::Sprite *s = zge::Sprite::create(name);
    // A created sprite does not belong to the caller, so the retain is what keeps it alive. On
    // failure the null is returned, and init stops on it.
    if (s)
        s->retain();
    else
        GameCannotLoadImage(name);
    return s;
}

// An empty list passes, so this tells of failed loads and not of lists that were never filled.
bool allLoaded(const std::vector<zge::Sprite *> &list)
{
    return std::all_of(list.begin(), list.end(), [](const zge::Sprite *s) { return s != nullptr; });
}

// Gives back the reference taken by loadTemplate. Entries whose load failed are null and skipped,
// and the cleared list makes a second call do nothing.
void releaseTemplates(std::vector<zge::Sprite *> &list)
{
    for (zge::Sprite *s : list) {
        if (s)
            s->release();
    }
    list.clear();
}

// Takes the pointer by reference to null it: the parent's reference and the table's own are both
// dropped here, after which the layer may be gone.
void releaseNumberLayer(ImageNumberLayer *&layer)
{
    if (!layer)
        return;
    layer->removeFromParent();
    layer->release();
    layer = nullptr;
}

// The layer comes back retained, so it has to end in releaseNumberLayer or an equal release. Null
// means it could not be made.
ImageNumberLayer *makeNumberLayer(const std::vector<zge::Sprite *> &digits, float scale)
{
    ImageNumberLayer *layer = ImageNumberLayer::create(digits, scale, 255);
    if (layer)
        layer->retain();
    return layer;
}

// The pattern may hold one %d or none; without one the index is ignored. Names longer than 127
// characters are cut off.
std::string formatPattern(const char *pattern, int index)
{
    char name[128];
    std::snprintf(name, sizeof name, pattern, index);
    return name;
}

} // namespace

// Works from its input alone and touches no table state. A first pass sizes the cards by the
// height; if they are too wide for the window, a second pass sizes them by the width and
// recomputes everything that depends on them. The y axis points up, so H - A is the lower edge of
// the ad bar.
STableLayout ComputeTableLayout(const STableLayoutInput &in)
{
    STableLayout out;
    const float W = in.fWidth, H = in.fHeight, A = in.fAdHeight, B = in.fInsetBottom;
    // A missing back image counts as 1 x 1, which keeps the ratios below free of a division by
    // zero.
    const float bw = in.fBackWidth > 0 ? in.fBackWidth : 1, bh = in.fBackHeight > 0 ? in.fBackHeight : 1;

    // Side margins: the safe insets, or half the first pass's card width; the narrow pass keeps them.
    float R = 0, L = 0;
    // Seats 0 to 3 stand at the bottom, right, top and left. The lambda reads R and L by
    // reference, so they must be set before it runs, as must the card size and fDeckY.
    auto anchors = [&](STableLayout &l) {
        l.ptSeatPos[0] = {W / 2, B + 1.18f * l.fCardHeight / 2};
        l.ptSeatPos[1] = {W - l.fCardWidth / 2 - R, l.fDeckY};
        l.ptSeatPos[2] = {W / 2, H - A - l.fCardHeight / 2};
        l.ptSeatPos[3] = {l.fCardWidth / 2 + L, l.fDeckY};
    };
    // Derives the remaining sizes from the card size, so it has to run again whenever that
    // changes.
    auto rest = [&](STableLayout &l) {
        l.fHandCardWidth = 1.18f * l.fCardWidth;
        l.fHandCardHeight = 1.18f * l.fCardHeight;
        // The step is the smaller of what fits the window and what looks natural. With W 1920 and
        // a hand card 200 wide, (1920 - 200) / 14 is about 122.9, below 3.3 * 200 / 5 = 132.
        // Thirteen cards then span 12 steps and one card, about 1674.
        l.fHandCardStep = std::min((W - l.fHandCardWidth) / 14, 3.3f * l.fHandCardWidth / 5);
        l.fSelectRaise = l.fHandCardHeight / 5;
        // 1.2 button heights and the raise of a selected card together fill 0.8 of a card height.
        // For a card 100 high the raise is 23.6 and the button (80 - 23.6) / 1.2 = 47.
        l.fBtnHeight = (0.8f * l.fCardHeight - l.fSelectRaise) / 1.2f;
        // Without a measured prompt image the scale is 0, not a division by zero.
        l.fBtnScale = in.fPromptHeight > 0 ? l.fBtnHeight / in.fPromptHeight : 0;
        l.fDeskStep = l.fDeskGap = l.fCardWidth / 2.5f;
        l.fRevealStep = l.fCardWidth / 3;
    };

    // The height between the insets sets the card: with H 1080 and no insets or ad bar it is about
    // 271 high and the deck's centre lies at about 673.
    out.fCardHeight = (H - B - A) / 3.98f;
    out.fCardWidth = out.fCardHeight * bw / bh;
    out.fDeckY = H - A - 1.5f * out.fCardHeight;
    // Set before anchors runs, which uses both margins for the side seats.
    R = in.fInsetRight > 0 ? in.fInsetRight : out.fCardWidth / 2;
    L = in.fInsetLeft > 0 ? in.fInsetLeft : out.fCardWidth / 2;
    anchors(out);
    out.fUIScale = 1.2f * out.fCardWidth / bw;
    rest(out);

    // A revealed hand of thirteen is 12 * w / 3 + w = 5w wide and may take half the window, so the
    // limit is w = W / 10. With W 1000, a card 120 wide would need 600 of the 500 allowed, and the
    // second pass makes it 100, exactly at the limit.
    if (12 * out.fRevealStep + out.fCardWidth > W / 2) {
        out.bNarrow = true;
        out.fCardWidth = W / 10;
        out.fCardHeight = out.fCardWidth * bh / bw;
        out.fDeckY = H - A - 1.75f * out.fCardHeight;
        anchors(out);
        // The interface shrinks more than the cards do: 1 / 1.1 of the card's scale here, against
        // 1.2 times it in the first pass.
        out.fUIScale = out.fCardWidth / bw / 1.1f;
        rest(out);
    }
    // Every part at the interface scale (the card counts 1.2 and the money 1.36 times it).
    const float s = out.fUIScale;
    out.fIconScale = out.fPanelScale = out.fSeatIconScale = out.fBubbleScale = out.fResultScale = s;
    out.fGameOverScale = s;
    out.fCountScale = 1.2f * s;
    out.fMoneyScale = 1.36f * s;
    out.fMsgFontSize = 100 * s;
    out.fMsgMaxWidth = 3 * W / 5;
    out.fSeatCardWidth = out.fCardWidth;
    out.fSeatCardHeight = out.fCardHeight;
    return out;
}

PlayPokerView::PlayPokerView()
    : m_nFrameState(FRAME_MATCH_OVER), m_nFrameCount(0), m_pUILayer(nullptr), m_pPokerBack(nullptr),
      m_pDesktop(nullptr), m_pCoinIcon(nullptr), m_pJifenPannel(nullptr), m_pWinLabel(nullptr), m_pLostLabel(nullptr),
      m_pTopScoreLabel(nullptr), m_pPlayer{nullptr, nullptr, nullptr, nullptr}, m_pSoundBtn(nullptr),
      m_pWinNumLayer(nullptr), m_pLostNumLayer(nullptr), m_pTopScoreNumLayer(nullptr), m_nMode(0), m_pGameData(nullptr),
      m_fWinWidth(0), m_fWinHeight(0), m_nLanguage(0), m_fUIScale(1), m_fCardHeight(0), m_fCardWidth(0), m_fDeckY(0),
      m_fHandCardWidth(0), m_fHandCardHeight(0), m_fHandCardStep(0), m_fDeskStep(0), m_fRevealStep(0), m_fDeskGap(0),
      m_fSelectRaise(0), m_fBtnHeight(0), m_fBtnScale(0), m_nDealtCount(0), m_bChallengeWon(false),
      m_bSomeoneBroke(false), m_nSpeed(1), m_pGameoverPannel(nullptr), m_uSeed(0),
      m_nMatchIndex(0), m_nLastPoints{0, 0, 0, 0}, m_bLeaving(false), m_pExitBtn(nullptr), m_pSetBtn(nullptr)
{
    // The observer needs its way back to the table before the match can call it, so this precedes
    // AddObserver.
    m_turnShow.table = this;
    m_match.AddObserver(&m_turnShow);
}

// Cuts the links by which others could still reach the table, then gives up what it holds. The
// players are not deleted here, since m_pPlayer only borrows the seats of m_match.
PlayPokerView::~PlayPokerView()
{
    // The cues (a child, released after this) and a chooser still at work hear no more of the match.
    if (m_pCues)
        m_match.RemoveObserver(m_pCues);
    if (m_pAsked)
        m_pAsked->Cancel();
    dropLevelChoosers();
    // KeyboardFocus is shared by the program and was handed this table by handKeysForTurn, so it
    // must let go of the pointer now.
    zge::KeyboardFocus::instance().forget(this);
    delete m_pGameData;
    m_pGameData = nullptr;
    if (m_pUILayer)
        m_pUILayer->release();
    releaseRes();
    // Balances the retain in packagedTexture. Null entries stand for images that were looked up
    // and not found.
    for (auto &entry : m_mapTexture) {
        if (entry.second)
            entry.second->release();
    }
    m_mapTexture.clear();
}

// Builds what the table needs before its first frame. The order matters: templates are loaded
// before the layout measures them, and the layout is computed before the templates are prepared at
// their shown size. False means that the table must not be used.
bool PlayPokerView::init()
{
    zarn::ConfigureEngine();
    if (!zge::Layer::init())
        return false;

    // A seed set beforehand wins over the ZARN_SEED variable, and that wins over the clock.
    m_uSeed = s_bSeedSet ? s_uSeed : static_cast<std::uint64_t>(std::time(nullptr));
    if (!s_bSeedSet) {
        if (const char *env = std::getenv("ZARN_SEED")) {
            char *end = nullptr;
            const unsigned long long v = std::strtoull(env, &end, 10);
            // The whole variable must be a decimal number: "42" is taken, while "42x" or an empty
            // value leaves the clock's seed in place.
            if (end && end != env && *end == '\0')
                m_uSeed = v;
        }
    }
    std::srand(static_cast<unsigned>(m_uSeed));

    const zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    m_fWinWidth = visible.width;
    m_fWinHeight = visible.height;

    zge::EventDispatcher *dispatcher = zge::Director::getInstance()->getEventDispatcher();
    zge::EventListenerTouchOneByOne *touch = zge::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](zge::Touch *t, zge::Event *e) { return onTouchBegan(t, e); };
    touch->onTouchMoved = [this](zge::Touch *t, zge::Event *e) { onTouchMoved(t, e); };
    touch->onTouchEnded = [this](zge::Touch *t, zge::Event *e) { onTouchEnded(t, e); };
    // onTouchBegan claims each touch, on a card or not. Swallowing them would keep touches from
    // the listeners that come after this one.
    touch->setSwallowTouches(false);
    dispatcher->addEventListenerWithSceneGraphPriority(touch, this);
    zge::EventListenerKeyboard *keys = zge::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](zge::KeyCode key, zge::Event *) {
        if (zge::isBackKey(key))
            addConfirmView();
    };
    keys->onKeyPressed = [this](zge::KeyCode key, zge::Event *e) {
        // A key the table has used goes no further; otherwise the same press could also act on a
        // focused control.
        if (onTableKey(key))
            e->stopPropagation();
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, this);

    m_pUILayer = zge::Layer::create();
    if (!m_pUILayer)
        return false;
    // The layer joins the table only at the end of init, so this reference keeps it alive until
    // then; the destructor gives it back.
    m_pUILayer->retain();

    m_pGameData = new CGameData();
    loadPlayerFeatures();

    for (NPC_UI_VIEWS &v : m_seatViews)
        v = NPC_UI_VIEWS();
    m_nMode = 0;
    m_nFrameCount = 0;
    m_nDealtCount = 0;

    loadRes();
    // The code after this uses the templates without testing each one, so a single failed load
    // ends init here, before the layout.
    if (!m_pDesktop || !m_pPokerBack || !allLoaded(m_vCardFaceSprite) || !allLoaded(m_vCardNumDigit) ||
        !allLoaded(m_vMoneyDigit) || !allLoaded(m_vWinResultDigit) || !allLoaded(m_vLoseResultDigit))
        return false; // the game ends; loadTemplate named the image

    CTidiedCard scores;
    scores.InitCardScore(zge::FileUtils::getInstance()->fullPathForFilename("cardtype_score.csv"));

    // The match's seats, linked in the ring 0 -> 1 -> 2 -> 3 -> 0.
    for (int p = 0; p < 4; ++p)
        m_pPlayer[p] = m_match.Seats()[p];

    // Read before computeLayout, which measures the prompt button in this language.
    m_nLanguage = m_pGameData->getLaguage();
    computeLayout();
    // The deck and every dealt card show the back at the desk's size from the deal's first frame.
    prepareTemplateShownAt(m_pPokerBack, m_fCardWidth, m_fCardHeight, true);

    // Seats 1 to 3 alone get these layers, as the human's cards lie open. They are made after the
    // layout because their scale comes from it.
    for (int p = 1; p < 4; ++p) {
        m_seatViews[p].m_pCardNumLayer = makeNumberLayer(m_vCardNumDigit, m_layout.fCountScale);
        m_seatViews[p].m_pMoneyLayer = makeNumberLayer(m_vMoneyDigit, m_layout.fMoneyScale);
    }

    addChild(m_pUILayer, 1);
    return true;
}

// Gathers the window, the insets and the image sizes, and leaves the arithmetic to the layout
// function. An image that is not found leaves its field at the default.
void PlayPokerView::computeLayout()
{
    STableLayoutInput in;
    in.fWidth = m_fWinWidth;
    in.fHeight = m_fWinHeight;
    in.fAdHeight = adBarHeight();
    in.fInsetBottom = AdmobHelper::deviceSafeAreaInsetsBottom();
    in.fInsetLeft = AdmobHelper::deviceSafeAreaInsetsLeft();
    in.fInsetRight = AdmobHelper::deviceSafeAreaInsetsRight();
    if (m_pPokerBack) {
        in.fBackWidth = m_pPokerBack->getContentSize().width;
        in.fBackHeight = m_pPokerBack->getContentSize().height;
    }
    // This nine-slice is created just to be measured and is never added to the table.
    // fPromptHeight is what turns the button height into a scale.
    if (zge::NineSlice *prompt = createNineSliceByLanguage("prompt_up_%d.png", m_nLanguage)) {
        in.fPromptHeight = prompt->getContentSize().height;
        in.fPromptWidth = prompt->getContentSize().width;
    }
    in.bFit = zarn::ScreensAdapt();
    // Point size, touch and the icon and panel sizes are filled in only when the screen is to be
    // fitted.
    if (in.bFit) {
        in.fPointPx = zarn::PointPx();
        in.bTouch = zarn::IsTouchScreen();
        if (zge::Texture *icon = packagedTexture("exit_btn_up.png"))
            in.fIconWidth = static_cast<float>(icon->getPixelsWide());
        if (zge::Texture *panel = packagedTexture("jifen_pannel_3.png")) {
            in.fPanelWidth = static_cast<float>(panel->getPixelsWide());
            in.fPanelHeight = static_cast<float>(panel->getPixelsHigh());
        }
    }
    applyLayout(ComputeFittedTableLayout(in));
}

// Much of the layout is held twice, in m_layout and in single members that the drawing code reads.
// Changing one copy alone would make parts of the table disagree, so new layouts go through here.
void PlayPokerView::applyLayout(const STableLayout &l)
{
    m_layout = l;
    m_fUIScale = l.fUIScale;
    m_fCardHeight = l.fCardHeight;
    m_fCardWidth = l.fCardWidth;
    m_fDeckY = l.fDeckY;
    for (int p = 0; p < 4; ++p)
        m_ptSeatPos[p] = l.ptSeatPos[p];
    m_fHandCardWidth = l.fHandCardWidth;
    m_fHandCardHeight = l.fHandCardHeight;
    m_fHandCardStep = l.fHandCardStep;
    m_fDeskStep = l.fDeskStep;
    m_fRevealStep = l.fRevealStep;
    m_fDeskGap = l.fDeskGap;
    m_fSelectRaise = l.fSelectRaise;
    m_fBtnHeight = l.fBtnHeight;
    m_fBtnScale = l.fBtnScale;
}

// The inverse of the index made by getPokerImgIndexByCard: 25 is suit 25 / 13 = 1 and value 25 %
// 13 = 12, so "meihua_2.png", or "four_meihua_2.png" with four colours. An index out of range
// gives the first card.
std::string PlayPokerView::cardFaceName(int index, bool fourColour)
{
    const int i = (index >= 0 && index < CARD_TYPE_COUNT * CARD_VALUE_COUNT) ? index : 0;
    return std::string(fourColour ? "four_" : "") + kSuitNames[i / CARD_VALUE_COUNT] + "_" +
           kValueNames[i % CARD_VALUE_COUNT] + ".png";
}

// Places in these lists are used as indexes, so the order of loading is fixed. A failed load still
// adds a null, which keeps the later entries in their places until init finds it.
void PlayPokerView::loadRes()
{
    m_pDesktop = loadTemplate("desktop.png");
    m_pPokerBack = loadTemplate("poker_back.png");
    for (int i = 0; i < CARD_TYPE_COUNT * CARD_VALUE_COUNT; ++i) {
        m_vCardFaceSprite.push_back(loadTemplate(cardFaceName(i, m_playerOptions.bFourColourDeck)));
    }
    // Digit d sits at index d in each digit list; the signs follow from index 10 on.
    for (int d = 0; d < 10; ++d)
        m_vCardNumDigit.push_back(loadTemplate(formatPattern("pai_num_%d.png", d)));
    for (int d = 0; d < 10; ++d)
        m_vMoneyDigit.push_back(loadTemplate(formatPattern("jinqian_num_%d.png", d)));
    m_vMoneyDigit.push_back(loadTemplate("jinqian_minus.png"));
    for (int d = 0; d < 10; ++d)
        m_vWinResultDigit.push_back(loadTemplate(formatPattern("cal_num_hong_%d.png", d)));
    m_vWinResultDigit.push_back(loadTemplate("cal_jian.png"));
    m_vWinResultDigit.push_back(loadTemplate("cal_jia.png"));
    for (int d = 0; d < 10; ++d)
        m_vLoseResultDigit.push_back(loadTemplate(formatPattern("cal_num_lan_%d.png", d)));
    m_vLoseResultDigit.push_back(loadTemplate("cal_jian.png"));
    m_vLoseResultDigit.push_back(loadTemplate("cal_jia.png"));
}

// Lists names without loading anything. It repeats the names used by loadRes and the language
// lookups, so an image added there has to be added here as well.
std::vector<std::string> PlayPokerView::ImagesOfTheBuild(int language)
{
    std::vector<std::string> names = {"desktop.png", "poker_back.png"};
    for (int i = 0; i < CARD_TYPE_COUNT * CARD_VALUE_COUNT; ++i)
        names.push_back(std::string(kSuitNames[i / CARD_VALUE_COUNT]) + "_" + kValueNames[i % CARD_VALUE_COUNT] +
                        ".png");
    for (const char *digits : {"pai_num_%d.png", "jinqian_num_%d.png", "cal_num_hong_%d.png", "cal_num_lan_%d.png"})
        for (int d = 0; d < 10; ++d)
            names.push_back(formatPattern(digits, d));
    for (const char *name : {"jinqian_minus.png", "cal_jian.png", "cal_jia.png", "chipIcon.png", "coinIcon.png",
                             "jifen_pannel_2.png", "jifen_pannel_3.png", "exit_btn_up.png", "exit_btn_down.png",
                             "set_btn_up.png", "set_btn_down.png", "sound_btn_on.png", "sound_btn_off.png"})
        names.push_back(name);
    // The images by language, as the lookups fall back (a missing index is passed over).
    for (const char *pattern : {"prompt_up_%d.png", "win_%d.png", "lost_%d.png", "topScore_%d.png"})
        for (int index = std::clamp(language, 0, 2); index >= 0; --index)
            names.push_back(formatPattern(pattern, index));
    AddPlayerImagesOfTheBuild(names, language);
    return names;
}

// Drops the table's references and nulls each pointer, so it can run on a half-finished init or a
// second time. A template still on the table stays alive through its parent.
void PlayPokerView::releaseRes()
{
    if (m_pDesktop)
        m_pDesktop->release();
    m_pDesktop = nullptr;
    if (m_pPokerBack)
        m_pPokerBack->release();
    m_pPokerBack = nullptr;
    releaseTemplates(m_vCardFaceSprite);
    releaseTemplates(m_vCardNumDigit);
    releaseTemplates(m_vMoneyDigit);
    releaseTemplates(m_vWinResultDigit);
    releaseTemplates(m_vLoseResultDigit);
    if (m_pCoinIcon)
        m_pCoinIcon->release();
    m_pCoinIcon = nullptr;
    if (m_pJifenPannel)
        m_pJifenPannel->release();
    m_pJifenPannel = nullptr;
    for (NPC_UI_VIEWS &v : m_seatViews) {
        releaseNumberLayer(v.m_pCardNumLayer);
        releaseNumberLayer(v.m_pMoneyLayer);
        releaseNumberLayer(v.m_pResultLayer);
    }
    releaseNumberLayer(m_pWinNumLayer);
    releaseNumberLayer(m_pLostNumLayer);
    releaseNumberLayer(m_pTopScoreNumLayer);
    releaseResByLanguage();
}

// Mode 1 shows a top score, any other mode the wins and losses, so m_nMode must be settled before
// the call. On a change of language releaseResByLanguage goes first; otherwise the old labels
// would be overwritten while still retained.
void PlayPokerView::loadResByLanguage(int language)
{
    startWarmUp(language);
    if (m_nMode == 1) {
        m_pTopScoreLabel = createTextureByLanguage("topScore_%d.png", language);
        if (m_pTopScoreLabel)
            m_pTopScoreLabel->retain();
    } else {
        m_pWinLabel = createTextureByLanguage("win_%d.png", language);
        if (m_pWinLabel)
            m_pWinLabel->retain();
        m_pLostLabel = createTextureByLanguage("lost_%d.png", language);
        if (m_pLostLabel)
            m_pLostLabel->retain();
    }
}

void PlayPokerView::releaseResByLanguage()
{
    // Goes through the addresses of the members so that each can be nulled. Labels the current
    // mode did not load are null and passed over.
    for (zge::Sprite **label : {&m_pWinLabel, &m_pLostLabel, &m_pTopScoreLabel}) {
        if (*label) {
            (*label)->removeFromParent();
            (*label)->release();
            *label = nullptr;
        }
    }
}

// The table keeps the reference until its destructor, so a caller must not release the result, and
// must expect null.
zge::Texture *PlayPokerView::packagedTexture(const std::string &name)
{
    auto it = m_mapTexture.find(name);
    if (it != m_mapTexture.end())
        return it->second;
    zge::Texture *texture = nullptr;
    // The file is looked for first, so a missing translation does not reach the loader.
    if (!zge::FileUtils::getInstance()->fullPathForFilename(name).empty())
        texture = zge::Director::getInstance()->getTextureCache()->addImage(name);
    if (texture)
        texture->retain();
    // A miss is stored too, as null, so an absent name is searched for just once.
    m_mapTexture[name] = texture;
    return texture;
}

zge::Sprite *PlayPokerView::packagedSprite(const std::string &name)
{
    if (zge::Texture *texture = packagedTexture(name))
        return zge::Sprite::createWithTexture(texture);
    return zge::Sprite::create(name); // reports the missing image once
}

// Walks from the wanted language down to 0 and takes the first image found: with language 2 and no
// "win_2.png" it tries "win_1.png", then "win_0.png". The sprite is not retained; a caller that
// keeps it must do so.
zge::Sprite *PlayPokerView::createTextureByLanguage(const char *pattern, int language)
{
    if (!pattern)
        return nullptr;
    for (int index = std::max(language, 0); index >= 0; --index) {
        const std::string name = formatPattern(pattern, index);
        // A missing translation falls back quietly; only a missing English image is reported.
        if (index > 0 && !packagedTexture(name))
            continue;
        if (zge::Sprite *s = packagedSprite(name))
            return s;
    }
    return nullptr;
}

float PlayPokerView::adBarHeight()
{
    return AdmobHelper::getAdViewHeight();
}

float PlayPokerView::adBarWidth()
{
    return AdmobHelper::getAdViewWidth();
}

// Shows a sprite centred on (x, y) at w x h. A sprite without a parent is placed itself; one
// already on show stays where it is and a copy is placed. The result may therefore differ from the
// argument, and is null when nothing was drawn.
zge::Sprite *PlayPokerView::DrawImageScaleForLayer(zge::Sprite *sprite, float x, float y, float w, float h,
                                                   zge::Node *parent, int z, uint8_t opacity)
{
    if (!sprite || !parent)
        return nullptr;
    zge::Sprite *target = sprite;
    if (sprite->getParent()) {
        target = NewSpriteFrom(sprite);
        if (!target)
            return nullptr;
    }
    const zge::Size px = target->getContentSize();
    target->setPosition(x, y);
    // Width and height scale separately, so the image is stretched if the proportions differ. An
    // image of size zero keeps scale 1.
    target->setScale(px.width > 0 ? w / px.width : 1, px.height > 0 ? h / px.height : 1);
    target->setOpacity(opacity);
    parent->addChild(target, z);
    return target;
}

// The code for mirror is 0 for none, 1 for left-right, 2 for top-bottom and 3 for both.
zge::Sprite *PlayPokerView::MirrorDrawImageScale(zge::Sprite *sprite, float x, float y, float w, float h, int mirror,
                                                 zge::Node *parent, uint8_t opacity)
{
    zge::Sprite *s = DrawImageScaleForLayer(sprite, x, y, w, h, parent, 0, opacity);
    if (s) {
        s->setFlippedX(mirror == 1 || mirror == 3);
        s->setFlippedY(mirror == 2 || mirror == 3);
    }
    return s;
}

// Lays the felt, the score panel, its labels and the coin, each placed from the one before it. The
// felt may already be there from an earlier layout, and is then moved instead of made.
void PlayPokerView::dressTable()
{
    const float W = m_fWinWidth, H = m_fWinHeight, s = m_layout.fPanelScale;
    // Clockwise from the top left, matching the mirrors below: as it is, flipped left-right,
    // flipped both ways, flipped top-bottom. One quarter image thus meets itself at both centre
    // lines.
    const zge::Vec2 quarters[4] = {{W / 4, 3 * H / 4}, {3 * W / 4, 3 * H / 4}, {3 * W / 4, H / 4}, {W / 4, H / 4}};
    if (m_vDesktopSprites.size() == 4) {
        // Laid out anew: the felt keeps its place beneath everything, at the new size.
        for (int i = 0; i < 4; ++i) {
            zge::Sprite *quarter = m_vDesktopSprites[i];
            if (!quarter)
                continue;
            const zge::Size px = quarter->getContentSize();
            quarter->setPosition(quarters[i]);
            quarter->setScale(px.width > 0 ? W / 2 / px.width : 1, px.height > 0 ? H / 2 / px.height : 1);
        }
    } else {
        const int mirrors[4] = {0, 1, 3, 2};
        for (int i = 0; i < 4; ++i)
            m_vDesktopSprites.push_back(
                MirrorDrawImageScale(m_pDesktop, quarters[i].x, quarters[i].y, W / 2, H / 2, mirrors[i], this, 255));
    }

    if (m_pJifenPannel) {
        m_pJifenPannel->setScale(s);
        const float F = m_pJifenPannel->getContentSize().width * s;
        const float margin = std::max(0.15f * F, AdmobHelper::deviceSafeAreaInsetsLeft());
        float x = F / 2 + margin;
        // The ad bar is taken as centred, and the panel must end left of it. With W 1000, a bar
        // 320 wide and a panel 300 wide, the margin of 45 puts the right edge at 345, past the
        // bar's edge at 340, so the centre moves from 195 to 190.
        if (x + F / 2 > W / 2 - adBarWidth() / 2)
            x = W / 2 - adBarWidth() / 2 - F / 2;
        float y = H - m_pJifenPannel->getContentSize().height * s / 2;
        // Upright, the panel hangs below the ad bar instead of beside it.
        if (m_layout.bPortrait) {
            x = m_layout.portrait.fLeft + F / 2;
            y = H - adBarHeight() - m_pJifenPannel->getContentSize().height * s / 2;
        }
        m_pJifenPannel->setPosition(x, y);
        addChild(m_pJifenPannel, 0);
    }

    // The labels are placed from the panel's position, so this waits until the panel has been
    // moved.
    MakeLanguageUI();

    if (m_pJifenPannel && m_pCoinIcon) {
        const float Tp = m_pJifenPannel->getPositionY() + m_pJifenPannel->getContentSize().height * s / 2;
        const float Lp = m_pJifenPannel->getPositionX() - m_pJifenPannel->getContentSize().width * s / 2;
        const float r = 109 * s;
        const zge::Size icon = m_pCoinIcon->getContentSize();
        // The panel is read in rows of 109 * s. The coin takes the row after the labels: the
        // second in mode 1, which has one label, and the third otherwise.
        DrawImageScaleForLayer(m_pCoinIcon, Lp + icon.width * s / 2, m_nMode == 1 ? Tp - 1.5f * r : Tp - 2.5f * r,
                               icon.width * s, icon.height * s, this, 0, 255);
    }
}

// Also needs the panel already in place, since its top left corner is the origin for the labels.
// Without a panel nothing is drawn, not even the level caption.
void PlayPokerView::MakeLanguageUI()
{
    if (!m_pJifenPannel)
        return;
    const float s = m_layout.fPanelScale, a = 1.36f * s, r = 109 * s;
    const float Lp = m_pJifenPannel->getPositionX() - m_pJifenPannel->getContentSize().width * s / 2;
    const float Tp = m_pJifenPannel->getPositionY() + m_pJifenPannel->getContentSize().height * s / 2;
    auto place = [&](zge::Sprite *label, float y) {
        if (!label)
            return;
        const zge::Size px = label->getContentSize();
        // Positions are centres, so half the scaled width lines the label's left edge up with the
        // panel's.
        DrawImageScaleForLayer(label, Lp + px.width * a / 2, y, px.width * a, px.height * a, this, 0, 255);
    };
    if (m_nMode == 1) {
        place(m_pTopScoreLabel, Tp - r / 2);
    } else {
        place(m_pWinLabel, Tp - r / 2);
        place(m_pLostLabel, Tp - 1.5f * r);
    }
    layLevelCaption();
}

void PlayPokerView::playBtnSound()
{
    if (m_pGameData && m_pGameData->isSoundOn())
        PlayEMSound("btn.wav", false);
}

void PlayPokerView::quitButtonDown(zge::Ref *, zge::ControlEvent)
{
    addConfirmView();
    playBtnSound();
}

// Silences the table and its children while something lies over them. Each pause needs a
// resumeMainUIEvent, or the table stays deaf to touches and keys.
void PlayPokerView::pauseMainUIEvent()
{
    zge::EventDispatcher *d = zge::Director::getInstance()->getEventDispatcher();
    d->pauseEventListenersForTarget(this, true);
    if (m_pUILayer)
        d->pauseEventListenersForTarget(m_pUILayer, true);
}

void PlayPokerView::resumeMainUIEvent()
{
    zge::EventDispatcher *d = zge::Director::getInstance()->getEventDispatcher();
    d->resumeEventListenersForTarget(this, true);
    if (m_pUILayer)
        d->resumeEventListenersForTarget(m_pUILayer, true);
}

// Resuming wakes the whole table, including what an open game-over panel had kept quiet, so the
// panel takes the input back afterwards and not before.
void PlayPokerView::inquiryCancel()
{
    resumeMainUIEvent();
    keepInputOnGameoverPannel();
}

void PlayPokerView::inquiryOk()
{
    // The flag lets the first confirmation through and ignores later ones, so the fade and the
    // step after it run once.
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    // Without the cascade the table's own opacity would change while its cards and buttons stayed
    // fully visible.
    setCascadeOpacityEnabled(true);
    runAction(zge::Sequence::create(zge::FadeOut::create(0.6f),
                                    zge::CallFunc::create([this] { inquiryOkFadeoutViewStop(); })));
}
