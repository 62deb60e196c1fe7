/*
 * Builds the menu screen and leads from it to the card table. createScene makes a scene around one
 * menu layer: init fixes the size and scale, then startMainMenu loads the settings and fills a
 * view layer with either the language choice or the mode buttons. A click on a mode, on start or
 * continue, or on a language fades out the parent of the clicked button, and a matching stop
 * method then swaps the scene or refills the layer. The handlers share m_pGameData, which holds
 * the language, the sound state and the chip game. Positions are computed once from the stored
 * screen size, so a changed window is answered by building a new scene, with s_bRelayout telling
 * that scene to skip the music start and the fade.
 */
#include "UIMainMenu.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "EngineSetup.h"
#include "GameData.h"
#include "GameFault.h"
#include "HelpText.h"
#include "OptionView.h"
#include "PlayPokerView.h"
#include "PullDownView.h"
#include "RecordNotice.h"
#include "RecordNoticeView.h"
#include "ScreenFit.h"
#include "TableImagesAhead.h"

#include "zge/Action.h"
#include "zge/Audio.h"
#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Label.h"
#include "zge/NineSlice.h"
#include "zge/Sprite.h"
#include "zge/View.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Seconds a fade lasts. The delayed sign-in in makeMainMenuView waits 0.7 s so that it falls after
// this; keep the two in step.
const float kFadeTime = 0.6f;
// Upright: the mode buttons span at most this share of the width; the logo this share.
const float kPortraitButtonShare = 0.8f;
const float kPortraitLogoShare = 0.9f;
// Upright: the middle mode button's height, as a share of the screen's.
const float kPortraitColumnY = 0.36f;
// Dividing the smallest touch size by this gives the smallest icon scale: for a minimum of 105
// units, 105 / 210 = 0.5. The upright logo also uses it to leave room for the icons before they
// are created.
const float kRoundButtonPx = 210.0f; // the sound, leaderboard and settings images

// Both Chinese languages share the free-mode images.
const char *const kFreeModeUp[3] = {"freemode_btn_up_0.png", "freemode_btn_up_1.png", "freemode_btn_up_1.png"};
const char *const kFreeModeDown[3] = {"freemode_btn_down_0.png", "freemode_btn_down_1.png", "freemode_btn_down_1.png"};
// Indexed by the language number. The index must come from ClampLanguage, since a value outside 0
// to 2 would read past the array.
const char *const kChipModeUp[3] = {"chipmode_btn_up_0.png", "chipmode_btn_up_1.png", "chipmode_btn_up_2.png"};
const char *const kChipModeDown[3] = {"chipmode_btn_down_0.png", "chipmode_btn_down_1.png", "chipmode_btn_down_2.png"};
const char *const kHelpUp[3] = {"help_up_0.png", "help_up_1.png", "help_up_2.png"};
const char *const kHelpDown[3] = {"help_down_0.png", "help_down_1.png", "help_down_2.png"};
const char *const kLogo[3] = {"game_logo_0.png", "game_logo_1.png", "game_logo_2.png"};

// (H / 8) / the button's height; 0 for a height no image can have.
float MenuScale(float screenHeight, float buttonHeight)
{
    // The drawn button is an eighth of the screen high: for a height of 1080 and an image 270
    // high, 135 / 270 = 0.5.
    const float scale = buttonHeight >= 1.0f ? (screenHeight / 8.0f) / buttonHeight : 0.0f;
    // A zero, negative, infinite or NaN result ends as 0 too, which init takes as "not measured"
    // and goes on to the next image.
    return std::isfinite(scale) && scale > 0.0f ? scale : 0.0f;
}

// Turns a language number outside 0 to 2, such as -1 or 7, into 0, so that it can index the image
// and help text arrays and complete the image names.
int ClampLanguage(int language)
{
    return language >= 0 && language <= 2 ? language : 0;
}

// Size of a node as drawn in its parent (content size times scale).
zge::Size ScaledSize(const zge::Node *node)
{
    zge::Size s = node->getContentSize();
    return {s.width * node->getScaleX(), s.height * node->getScaleY()};
}

// Gives null when the sender is null or no button, so callers test the result before they use it.
zge::Button *AsButton(zge::Ref *sender)
{
    return dynamic_cast<zge::Button *>(sender);
}

zge::EventDispatcher *Dispatcher()
{
    return zge::Director::getInstance()->getEventDispatcher();
}

} // namespace

UIMainMenu::UIMainMenu()
    : m_fScale(1.0f), m_fScreenWidth(0.0f), m_fScreenHeight(0.0f), m_pGameData(nullptr), m_pSoundBtn(nullptr),
      m_fIconScale(1.0f)
{
}

// The menu owns the game data made in startMainMenu. The settings view gets the same pointer, so
// it must not outlive the menu's use of it.
UIMainMenu::~UIMainMenu()
{
    delete m_pGameData;
}

// Static because it has to reach a menu that does not exist yet: it is set just before createScene
// or startMainMenu, and startMainMenu reads and clears it.
bool UIMainMenu::s_bRelayout = false;

zge::Scene *UIMainMenu::createScene()
{
    zge::Scene *scene = zge::Scene::create();
    if (!scene)
        return nullptr;
    // The menu follows the window: a resize rebuilds it for the new frame once it settles.
    scene->setFrameResizedCallback([scene](const zge::Size &) {
        for (zge::Node *child : scene->getChildren())
            if (UIMainMenu *menu = dynamic_cast<UIMainMenu *>(child)) {
                // Each further resize takes back the waiting timer and starts a new one, so
                // dragging the window edge through many sizes leads to one rebuild, 0.25 s after
                // the last of them. The name "relayout" is shared with the other places that
                // schedule a rebuild, which keeps them from piling up.
                menu->unschedule("relayout");
                menu->scheduleOnce([menu](float) { menu->relayoutForFrame(false); }, 0.25f, "relayout");
            }
    });
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    UIMainMenu *layer = UIMainMenu::create();
    if (!layer) {
        GameCannotGoOn("the main menu cannot be built"); // a missing image was named first
        return nullptr;
    }
    // Needs the size and scale set by init. It runs before addChild, so the layer is already
    // filled and has its game data when it enters the scene.
    layer->startMainMenu();
    scene->addChild(layer);
    zge::Director::getInstance()->setDisplayStats(false);
    return scene;
}

bool UIMainMenu::init()
{
    zarn::ConfigureEngine();
    if (!zge::Layer::init())
        return false;
    // Taken once. The layout code works from these two fields, and isLayoutStale compares them
    // with the window's frame to see whether the menu still fits.
    zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    m_fScreenWidth = visible.width;
    m_fScreenHeight = visible.height;

    // The scale comes from the free-mode button's height. An image that cannot be read never
    // sets it: the other mode buttons, drawn at the same size, stand in, and without any of
    // them the menu cannot be laid out.
    bool measured = false;
    // The first image that gives a usable scale wins; the later names are tried when an earlier
    // one fails.
    for (const char *name : {"freemode_btn_up_0.png", "chipmode_btn_up_0.png", "help_up_0.png"}) {
        zge::Sprite *measure = zge::Sprite::create(name);
        const float scale = measure ? MenuScale(m_fScreenHeight, measure->getContentSize().height) : 0.0f;
        if (scale > 0.0f) {
            m_fScale = scale;
            measured = true;
            // Upright, the buttons also keep within the width.
            const float width = measure->getContentSize().width;
            // With a width of 1000 and an image 1600 wide the cap is 0.8 * 1000 / 1600 = 0.5; a
            // smaller scale from the height is kept.
            if (zarn::IsPortraitScreen(m_fScreenWidth, m_fScreenHeight) && width > 0)
                m_fScale = std::min(m_fScale, kPortraitButtonShare * m_fScreenWidth / width);
            break;
        }
    }
    if (!measured) {
        GameCannotLoadImage("freemode_btn_up_0.png");
        return false;
    }
    // The corner buttons stay large enough to touch.
    m_fIconScale = zarn::KeepsPhoneMinimums(m_fScreenWidth, m_fScreenHeight)
                       ? std::max(m_fScale, zarn::MinTouchPx() / kRoundButtonPx)
                       : m_fScale;

    // Passes the menu's opacity on to its children. Hiding the menu behind the chip panel and
    // fading in a rebuilt menu both depend on it.
    setCascadeOpacityEnabled(true);

    zge::EventListenerKeyboard *keys = zge::EventListenerKeyboard::create();
    if (!keys)
        return false;
    keys->onKeyReleased = [](zge::KeyCode key, zge::Event *) {
        if (zge::isBackKey(key))
            zge::Director::getInstance()->end();
    };
    // Tied to this node, so pausing the menu's listeners also silences the back key. Without that,
    // Back in the settings view would end the application as well.
    Dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void UIMainMenu::onEnter()
{
    zge::Layer::onEnter();
    zarn::SetRecordNoticeHandler(this, [this] {
        // Read when the notice comes up, not when the handler is set, because the language can
        // change while the menu is shown.
        const int language = m_pGameData ? m_pGameData->getLaguage() : 0;
        zarn::AddRecordNoticeView(this, language, zge::Size(m_fScreenWidth, m_fScreenHeight));
    });
}

void UIMainMenu::onExit()
{
    // The handler captures this menu, so it is taken back before the menu leaves the screen.
    zarn::ClearRecordNoticeHandler(this);
    zge::Layer::onExit();
}

// Runs once from createScene and again from OptionViewRemoved after the children were removed. The
// second run keeps the existing game data and builds a new view layer.
void UIMainMenu::startMainMenu()
{
    if (!m_pGameData)
        m_pGameData = new CGameData();
    // Copied and cleared at once, so the flag holds for this one build and cannot reach a later
    // menu.
    const bool relayout = s_bRelayout;
    s_bRelayout = false;
    if (!relayout)
        PlayBGSound("title.mp3", true);

    zge::Layer *view = zge::Layer::create();
    if (!view)
        return;
    view->setCascadeOpacityEnabled(true);
    // False means there are no settings to go by, and the language is asked for first. The main
    // view has to come after the loading, since it reads the language and the sound state.
    if (m_pGameData->LoadGameSetting())
        makeMainMenuView(view);
    else
        makeSelLanguageView(view);
    addChild(view);
    if (relayout) {
        // Shown at once: no fade-in.
        view->stopAllActions();
        // makeMainMenuView has just set the opacity to 0 and started a fade-in. That action has to
        // be stopped first, or it would overwrite this value on the next frames.
        view->setOpacity(255);
        return;
    }
    view->setOpacity(0);
    view->runAction(zge::FadeIn::create(kFadeTime));
}

// Where the design size does not follow the window, a resize leaves the menu's own coordinates as
// they were, so the answer is false.
bool UIMainMenu::isLayoutStale() const
{
    const zge::View *view = zge::Director::getInstance()->getView();
    if (!view || !view->designFollowsFrame())
        return false;
    const zge::Size frame = view->getFrameSize();
    return frame.width != m_fScreenWidth || frame.height != m_fScreenHeight;
}

void UIMainMenu::relayoutForFrame(bool fadeIn)
{
    if (!isLayoutStale())
        return;
    zge::Director *director = zge::Director::getInstance();
    zge::Scene *running = director->getRunningScene();
    // The menu must sit directly in the running scene with no other scene waiting. An opacity
    // below 255 means that it is hidden behind the leaving chip panel or is still fading in.
    bool atRest = running && getParent() == running && !director->getNextScene() && getOpacity() == 255;
    // A panel open, or a screen fading (leaving, or coming in): not now.
    if (atRest)
        for (zge::Node *child : running->getChildren())
            atRest = atRest && (child == this || !dynamic_cast<PullDownView *>(child));
    // Walks through the nodes below the menu until something open or moving turns up. The search
    // starts at the children, so the menu's own delayed sign-in action does not hold up a rebuild.
    std::vector<zge::Node *> stack(getChildren());
    while (atRest && !stack.empty()) {
        zge::Node *node = stack.back();
        stack.pop_back();
        if (dynamic_cast<OptionView *>(node) || dynamic_cast<PullDownView *>(node) ||
            node->getNumberOfRunningActions() > 0)
            atRest = false;
        for (zge::Node *child : node->getChildren())
            stack.push_back(child);
    }
    if (!atRest) {
        // The retry calls this method again, which first asks whether the layout is still stale. A
        // window that has gone back to its old size therefore ends the retries without a rebuild.
        unschedule("relayout");
        scheduleOnce([this](float) { relayoutForFrame(false); }, 0.5f, "relayout");
        return;
    }
    s_bRelayout = !fadeIn;
    zge::Scene *scene = UIMainMenu::createScene();
    // startMainMenu normally clears the flag, but createScene can give up before reaching it. Left
    // set, it would make the next menu come up without starting its music or fading in.
    s_bRelayout = false;
    if (scene)
        director->replaceScene(scene);
}

// Fills an empty layer, either a new one or the language layer after its buttons were removed. The
// kept deal has to be loaded before the mode buttons, because it decides which of them reads
// "Resume".
void UIMainMenu::makeMainMenuView(zge::Layer *layer)
{
    const float W = m_fScreenWidth, H = m_fScreenHeight, s = m_fScale;
    const int lang = ClampLanguage(getLanguage());
    // The table's images are decoded while the main view is shown, not on the click on a mode.
    if (TableImagesAhead *ahead = TableImagesAhead::create(PlayPokerView::ImagesOfTheBuild(lang)))
        layer->addChild(ahead);

    if (zge::Sprite *bg = zge::Sprite::create("main_bg.png"))
        DrawImageScale(layer, bg, 0.0f, H, W, H, 0.0f);

    // Mode buttons in a column on the right; upright, in the middle below the logo.
    zge::Size b;
    if (zge::NineSlice *measure = zge::NineSlice::create("freemode_btn_up_0.png"))
        b = measure->getContentSize();
    const bool upright = zarn::IsPortraitScreen(W, H);
    // For W = 1920 and a button drawn 200 wide, the centre is at 1920 - 176 = 1744, which leaves
    // 76 free at the right edge.
    const float xBtn = upright ? W / 2.0f : W - 0.88f * b.width * s;
    const float step = 1.3f * b.height * s;
    // y0 is the top button and the others follow one step below each other. For H = 1080 and
    // buttons drawn 135 high, the step is 175.5 and the rows are at 729, 553.5 and 378. Upright,
    // adding one step puts the middle button at 0.36 of the height.
    const float y0 = upright ? kPortraitColumnY * H + step : H - 2.6f * b.height * s;
    // A kept deal's mode button comes back to it.
    loadKeptDeal();
    // Uses the mode numbers passed to PlayPokerView::createScene: 0 for free mode, 1 for chip
    // mode, and -1 for no kept deal. So at most one of the two buttons becomes "Resume".
    const int kept = getKeptDealMode();
    char resumeUp[32], resumeDown[32];
    std::snprintf(resumeUp, sizeof resumeUp, "resume_btn_up_%d.png", lang);
    std::snprintf(resumeDown, sizeof resumeDown, "resume_btn_down_%d.png", lang);
    if (kept == 0)
        makeButton(layer, {xBtn, y0}, resumeUp, resumeDown, &UIMainMenu::resumeBtnDown);
    else
        makeButton(layer, {xBtn, y0}, kFreeModeUp[lang], kFreeModeDown[lang], &UIMainMenu::ziyoumoshianniuDown);
    if (kept == 1)
        makeButton(layer, {xBtn, y0 - step}, resumeUp, resumeDown, &UIMainMenu::resumeBtnDown);
    else
        makeButton(layer, {xBtn, y0 - step}, kChipModeUp[lang], kChipModeDown[lang], &UIMainMenu::choumamoshianniuDown);
    makeButton(layer, {xBtn, y0 - 2 * step}, kHelpUp[lang], kHelpDown[lang], &UIMainMenu::youxibangzhuanniuDown);

    // Logo on the left, shrunk when it would reach into the button column; upright, centred
    // between the corner buttons and the column.
    const float iconSize = kRoundButtonPx * m_fIconScale;
    if (zge::Sprite *logo = zge::Sprite::create(kLogo[lang])) {
        const float lw = logo->getContentSize().width, lh = logo->getContentSize().height;
        logo->setScale(s);
        // Dividing by 1.7 instead of 2 leaves a margin on the left: a logo drawn 850 wide is
        // centred at 500, so its left edge is at 75.
        logo->setPosition(lw * s / 1.7f, H / 2.0f);
        const float columnLeft = xBtn - b.width * s / 2.0f;
        if (upright && lw > 0 && lh > 0) {
            // The free band runs from below the corner icons to the upper edge of the top mode
            // button.
            const float top = H - 1.2f * iconSize, bottom = y0 + b.height * s / 2.0f;
            // The tighter of width and height decides. For W = 1000, a logo of 1500 by 900 and a
            // band of 450, the limits are 0.6 and 0.45, so the scale is 0.45.
            const float s2 = std::min(kPortraitLogoShare * W / lw, 0.9f * (top - bottom) / lh);
            logo->setScale(s2);
            logo->setPosition(W / 2.0f, (top + bottom) / 2.0f);
        } else if (logo->getPositionX() + lw * s / 2.0f > columnLeft && lw > 0) {
            // The logo then takes nine tenths of the space left of the column and starts at the
            // screen edge, so the last tenth separates it from the buttons.
            const float s2 = 0.9f * columnLeft / lw;
            logo->setScale(s2);
            logo->setPosition(lw * s2 / 2.0f, H / 2.0f);
        }
        // Its caption stays readable where there is room for it.
        if (zarn::KeepsPhoneMinimums(W, H) && lw > 0) {
            const float least = zarn::MinTextPx() / zarn::image_text::kLogo;
            const float room = upright ? kPortraitLogoShare * W / lw : 0.9f * columnLeft / lw;
            // Enlarges the logo just when the larger size still fits: from 0.3 with a least scale
            // of 0.4 it grows if the room is 0.5, but stays at 0.3 if the room is 0.35. In
            // landscape it is also moved right by a twentieth of the free space, which splits the
            // spare tenth between both sides at the largest size.
            if (logo->getScaleX() < least && least <= room) {
                logo->setScale(least);
                if (!upright)
                    logo->setPosition(lw * least / 2.0f + std::max(0.0f, 0.05f * columnLeft), H / 2.0f);
            }
        }
        layer->addChild(logo);
    }

    // Sound toggle, leaderboard and settings at the top right.
    const bool soundOn = m_pGameData && m_pGameData->isSoundOn();
    zge::NineSlice *on = zge::NineSlice::create("sound_btn_on.png");
    zge::NineSlice *off = zge::NineSlice::create("sound_btn_off.png");
    if (on)
        on->setScale(m_fIconScale);
    if (off)
        off->setScale(m_fIconScale);
    // The layer may be filled a second time, after the earlier button was removed with the other
    // children. Clearing the pointer keeps soundBtnDown from using that old button if no new one
    // can be made.
    m_pSoundBtn = nullptr;
    zge::NineSlice *shown = soundOn ? on : off;
    if (shown)
        m_pSoundBtn = zge::Button::create(shown);
    if (!m_pSoundBtn)
        return;
    // The tag holds the shown state, 1 for on and 0 for off; soundBtnDown reads it to decide which
    // way to switch.
    m_pSoundBtn->setTag(soundOn ? 1 : 0);
    m_pSoundBtn->addHandler(zge::ControlEvent::TouchUpInside,
                            [this](zge::Ref *sender, zge::ControlEvent event) { soundBtnDown(sender, event); });
    const zge::Size soundSize = ScaledSize(m_pSoundBtn);
    // The larger of a tenth of the button and the safe-area inset counts. For a button 100 wide,
    // an inset of 40 puts the centre at W - 90, and an inset of 5 puts it at W - 60.
    float margin = 0.1f * soundSize.width;
    const float rightInset = AdmobHelper::deviceSafeAreaInsetsRight();
    if (rightInset > margin)
        margin = rightInset;
    m_pSoundBtn->setPosition(W - soundSize.width / 2.0f - margin, H - 0.6f * soundSize.height);
    layer->addChild(m_pSoundBtn);
    m_pSoundBtn->setFocusOrder(1); // the corner icons come after the mode buttons

    zge::Button *board = makeScaledButton(layer, {0.0f, m_pSoundBtn->getPositionY()}, "gamecenter_up.png",
                                          "gamecenter_down.png", &UIMainMenu::gamecenterBtnDown, m_fIconScale);
    zge::Button *settings = nullptr;
    if (board) {
        // The row is built leftwards from the sound button. With equal widths, 1.2 widths between
        // centres leaves a gap of a fifth of a button.
        board->setPositionX(m_pSoundBtn->getPositionX() - 1.2f * soundSize.width);
        settings = makeScaledButton(layer, {0.0f, board->getPositionY()}, "set_btn_up.png", "set_btn_down.png",
                                    &UIMainMenu::setButtonDown, m_fIconScale);
        board->setFocusOrder(1);
        if (settings) {
            settings->setPositionX(board->getPositionX() - 1.2f * ScaledSize(settings).width);
            settings->setFocusOrder(1);
        }
    }

    // Earlier buttons went with the removed children. In classic mode both pointers stay null,
    // which is what the getters then return.
    m_pStatsBtn = nullptr;
    m_pDealCodeBtn = nullptr;
    if (!IsClassicMode())
        addPlayerButtons(layer, settings, xBtn, y0 - 2 * step, b.height * s);

    layer->setOpacity(0);
    layer->runAction(zge::FadeIn::create(kFadeTime));

    // Waits until the fade-in is over. The action runs on the menu and not on the layer, so
    // stopping the layer's actions for a rebuild does not cancel the sign-in.
    runAction(
        zge::Sequence::create(zge::DelayTime::create(0.7f), zge::CallFunc::create([this]() { signInLeadBoard(); })));
}

void UIMainMenu::makeSelLanguageView(zge::Layer *layer)
{
    const float W = m_fScreenWidth, H = m_fScreenHeight, s = m_fScale;
    if (zge::Sprite *bg = zge::Sprite::create("main_bg.png"))
        DrawImageScale(layer, bg, 0.0f, H, W, H, 0.0f);

    float h = 0.0f;
    if (zge::Sprite *measure = zge::Sprite::create("English_btn_up.png"))
        h = measure->getContentSize().height;
    // Distance between button centres: one and a half drawn heights, so a gap of half a button
    // remains.
    const float d = 1.5f * h * s;

    struct Choice
    {
        const char *up;
        const char *down;
        float y;
    };
    // The order is the language numbering. The index becomes the button's tag, which
    // languageBtnDown stores as the language, so reordering the rows would select the wrong texts
    // and images.
    const Choice choices[3] = {
        {"English_btn_up.png", "English_btn_down.png", H / 2.0f + d},
        {"fantizhognwen_btn_up.png", "fantizhognwen_btn_down.png", H / 2.0f},
        {"jiantizhongwen_btn_up.png", "jiantizhongwen_btn_down.png", H / 2.0f - d},
    };
    for (int i = 0; i < 3; ++i) {
        if (zge::Button *button = makeButton(layer, {W / 2.0f, choices[i].y}, choices[i].up, choices[i].down,
                                             &UIMainMenu::languageBtnDown))
            button->setTag(i);
    }
}

zge::Button *UIMainMenu::makeButton(zge::Layer *layer, const zge::Vec2 &position, const std::string &normalImage,
                                    const std::string &pressedImage, ButtonHandler handler)
{
    return makeScaledButton(layer, position, normalImage, pressedImage, handler, m_fScale);
}

zge::Button *UIMainMenu::makeScaledButton(zge::Layer *layer, const zge::Vec2 &position, const std::string &normalImage,
                                          const std::string &pressedImage, ButtonHandler handler, float scale)
{
    // The normal image is required and the result is null without it. The pressed image is
    // optional: if it cannot be loaded, the button simply gets no highlighted background.
    zge::NineSlice *normal = zge::NineSlice::create(normalImage);
    zge::NineSlice *pressed = zge::NineSlice::create(pressedImage);
    if (!layer)
        return nullptr;
    if (!normal) {
        GameCannotLoadImage(normalImage); // a screen without one of its buttons is a dead end
        return nullptr;
    }
    normal->setScale(scale);
    if (pressed)
        pressed->setScale(scale);
    zge::Button *button = zge::Button::create(normal);
    if (!button) {
        GameCannotGoOn("a button cannot be made (out of memory)");
        return nullptr;
    }
    if (pressed)
        button->setBackgroundForState(pressed, zge::ButtonState::Highlighted);
    // The handler runs on this menu wherever the button is placed, also for the chip panel's
    // buttons, whose panel belongs to the scene.
    button->addHandler(zge::ControlEvent::TouchUpInside,
                       [this, handler](zge::Ref *sender, zge::ControlEvent event) { (this->*handler)(sender, event); });
    button->setPosition(position);
    layer->addChild(button);
    return button;
}

bool UIMainMenu::fadeOutSenderParent(zge::Ref *sender, void (UIMainMenu::*stop)(zge::Node *))
{
    zge::Button *button = AsButton(sender);
    if (!button || !button->isEnabled() || !button->getParent())
        return false;
    // Disabled before the fade starts, so a second click on the same button fails the test above
    // and cannot start a second fade with a second scene change.
    button->setEnabled(false);
    // The parent is the view layer or the chip panel, and the same node is handed to the stop
    // method once the fade has ended.
    button->getParent()->runAction(
        zge::Sequence::create(zge::FadeOut::create(kFadeTime),
                              zge::CallFuncN::create([this, stop](zge::Node *node) { (this->*stop)(node); })));
    return true;
}

void UIMainMenu::ziyoumoshianniuDown(zge::Ref *sender, zge::ControlEvent)
{
    playBtnSound();
    TableImagesAhead::Hurry(); // the table's images are wanted by the end of the fade
    fadeOutSenderParent(sender, &UIMainMenu::ziyoumoshiFadeOutStop);
}

void UIMainMenu::ziyoumoshiFadeOutStop(zge::Node *)
{
    // The other mode's deal is given up before the table is created, so the new table does not
    // start with it still kept.
    dropKeptDealOfOtherMode();
    if (zge::Scene *table = PlayPokerView::createScene(0))
        zge::Director::getInstance()->replaceScene(table);
}

void UIMainMenu::choumamoshianniuDown(zge::Ref *, zge::ControlEvent)
{
    playBtnSound();
    if (isPullDownViewInLayer())
        return;
    TableImagesAhead::Hurry();
    addChipModePanel();
}

void UIMainMenu::choumamoshi_start_anniuDown(zge::Ref *sender, zge::ControlEvent)
{
    playBtnSound();
    // A true result proves that the sender is a button with a parent, so the cast and getParent
    // need no further test.
    if (fadeOutSenderParent(sender, &UIMainMenu::choumamoshi_start_FadeoutStop))
        leaveThroughChipPanel(AsButton(sender)->getParent());
}

void UIMainMenu::leaveThroughChipPanel(zge::Node *panel)
{
    // Hides the menu at once while the panel goes on fading. That works because the panel is a
    // child of the scene and does not take on the menu's opacity.
    setOpacity(0);
    // The panel's back key and back button would pull it up, stopping the fade with the menu
    // left transparent: the way back is closed once the table has been chosen.
    Dispatcher()->pauseEventListenersForTarget(panel, true);
}

void UIMainMenu::choumamoshi_start_FadeoutStop(zge::Node *panel)
{
    if (panel)
        panel->removeFromParent();
    dropKeptDealOfOtherMode();
    // This is what sets a new chip game apart from continuing one: choumamoshi_con_FadeoutStop
    // takes the same steps without it. It has to come before the table scene is created.
    if (m_pGameData)
        m_pGameData->chipModeInitChip();
    if (zge::Scene *table = PlayPokerView::createScene(1))
        zge::Director::getInstance()->replaceScene(table);
}

void UIMainMenu::choumamoshi_con_anniuDown(zge::Ref *sender, zge::ControlEvent)
{
    zge::Button *button = AsButton(sender);
    // Tag 0 is set by addChipModePanel when there is no chip game to continue. The grey button
    // stays enabled so that a click can answer with the error sound.
    if (button && button->getTag() == 0) {
        if (m_pGameData && m_pGameData->isSoundOn())
            PlayEMSound("error.wav", false);
        return;
    }
    playBtnSound();
    if (fadeOutSenderParent(sender, &UIMainMenu::choumamoshi_con_FadeoutStop))
        leaveThroughChipPanel(AsButton(sender)->getParent());
}

void UIMainMenu::choumamoshi_con_FadeoutStop(zge::Node *panel)
{
    if (panel)
        panel->removeFromParent();
    dropKeptDealOfOtherMode();
    if (zge::Scene *table = PlayPokerView::createScene(1))
        zge::Director::getInstance()->replaceScene(table);
}

void UIMainMenu::youxibangzhuanniuDown(zge::Ref *, zge::ControlEvent)
{
    playBtnSound();
    if (isPullDownViewInLayer())
        return;
    const float W = m_fScreenWidth, H = m_fScreenHeight;
    PullDownView *panel = PullDownView::create();
    if (!panel)
        return;
    panel->buildView(this, m_fScale);
    // The menu is the data source, so the table asks cellCount, cellSize and cellAt below. The
    // view covers H / 6 to 11 H / 12: from 180 to 990 for a height of 1080.
    zge::TableView *table = zge::TableView::create(this, {W, 3.0f * H / 4.0f});
    if (table) {
        table->setDelegate(this);
        table->setFillOrder(zge::TableFillOrder::TopDown);
        table->setPosition(0.0f, H / 6.0f);
        table->setKeyScrolling(true); // Up, Down, Page Up, Page Down, Home and End read the rules
        panel->addChild(table, 1);
    }
    addChild(panel);
}

zge::Label *UIMainMenu::makeHelpLabel(int which, float tableWidth)
{
    const int lang = ClampLanguage(getLanguage());
    // The safe-area insets on both sides are taken off the line width; cellAt then shifts the
    // labels right by the left inset, which keeps the text clear of both edges.
    const float width = tableWidth - AdmobHelper::deviceSafeAreaInsetsLeft() - AdmobHelper::deviceSafeAreaInsetsRight();
    zge::Label *label = zge::Label::create(which == 0 ? helpText[lang] : helpText1[lang], "宋体", 120.0f * m_fScale,
                                           {width, 0.0f}, zge::TextHAlignment::Left, zge::TextVAlignment::Center);
    if (!label)
        return nullptr;
    if (lang == 1)
        label->setLanguageHint("zh-tw");
    else if (lang == 2)
        label->setLanguageHint("zh-cn");
    label->setColor({246, 218, 123});
    return label;
}

size_t UIMainMenu::cellCount(zge::TableView *)
{
    return 1;
}

// Makes both labels just to measure them, as the height depends on how the text wraps. cellAt must
// use the same labels and width, or the cell height would not match its contents.
zge::Size UIMainMenu::cellSize(zge::TableView *table, size_t)
{
    const float width = table->getViewSize().width;
    zge::Label *first = makeHelpLabel(0, width);
    zge::Label *second = makeHelpLabel(1, width);
    const float h1 = first ? first->getContentSize().height : 0.0f;
    const float h2 = second ? second->getContentSize().height : 0.0f;
    return {width, h1 + h2};
}

zge::TableViewCell *UIMainMenu::cellAt(zge::TableView *table, size_t)
{
    zge::TableViewCell *cell = table->emptyCell();
    if (!cell)
        return nullptr;
    const float width = table->getViewSize().width;
    const float inset = AdmobHelper::deviceSafeAreaInsetsLeft();
    zge::Label *first = makeHelpLabel(0, width);
    zge::Label *second = makeHelpLabel(1, width);
    const float h1 = first ? first->getContentSize().height : 0.0f;
    const float h2 = second ? second->getContentSize().height : 0.0f;
    if (first) {
        // The first text goes above the second, with y counted from the bottom of the cell. For
        // heights of 300 and 200 the cell is 500 high and the centres are at 350 and 100.
        first->setPosition(inset + first->getContentSize().width / 2.0f, h1 + h2 - h1 / 2.0f);
        cell->addChild(first);
    }
    if (second) {
        second->setPosition(inset + second->getContentSize().width / 2.0f, h2 / 2.0f);
        cell->addChild(second);
    }
    cell->setCascadeOpacityEnabled(true);
    return cell;
}

void UIMainMenu::cellTouched(zge::TableView *, zge::TableViewCell *) {}

void UIMainMenu::tableScrolled(zge::TableView *) {}

// Adds the panel to the running scene rather than to the menu, so that it stays visible when
// leaveThroughChipPanel makes the menu transparent.
void UIMainMenu::addChipModePanel()
{
    const float W = m_fScreenWidth, H = m_fScreenHeight, s = m_fScale;
    zge::Scene *scene = zge::Director::getInstance()->getRunningScene();
    PullDownView *panel = PullDownView::create();
    if (!panel || !scene)
        return;
    // The panel is faded as a whole when the player starts or continues, and its buttons have to
    // fade with it.
    panel->setCascadeOpacityEnabled(true);
    panel->buildView(this, s);

    const int lang = ClampLanguage(getLanguage());
    char startUp[32], startDown[32], conUp[32], conDown[32], conGray[32];
    std::snprintf(startUp, sizeof startUp, "startgame_up_%d.png", lang);
    std::snprintf(startDown, sizeof startDown, "startgame_down_%d.png", lang);
    std::snprintf(conUp, sizeof conUp, "continue_up_%d.png", lang);
    std::snprintf(conDown, sizeof conDown, "continue_down_%d.png", lang);
    std::snprintf(conGray, sizeof conGray, "continue_gray_%d.png", lang);

    float h = 0.0f;
    if (zge::Sprite *measure = zge::Sprite::create(startUp))
        h = measure->getContentSize().height;
    makeButton(panel, {W / 2.0f, H / 2.0f + 1.5f * h * s}, startUp, startDown,
               &UIMainMenu::choumamoshi_start_anniuDown);

    // Decides the images and the tag together, so that the grey look and the refusal in
    // choumamoshi_con_anniuDown agree.
    const bool inProgress = m_pGameData && m_pGameData->chipModeContinuGame();
    if (zge::Button *con = makeButton(panel, {W / 2.0f, H / 2.0f}, inProgress ? conUp : conGray,
                                      inProgress ? conDown : conGray, &UIMainMenu::choumamoshi_con_anniuDown))
        con->setTag(inProgress ? 1 : 0);

    scene->addChild(panel);
}

void UIMainMenu::soundBtnDown(zge::Ref *, zge::ControlEvent)
{
    if (!m_pSoundBtn || !m_pGameData)
        return;
    const bool turnOn = m_pSoundBtn->getTag() == 0;
    if (zge::NineSlice *bg = zge::NineSlice::create(turnOn ? "sound_btn_on.png" : "sound_btn_off.png")) {
        bg->setScale(m_fIconScale);
        m_pSoundBtn->setBackgroundForState(bg, zge::ButtonState::Normal);
    }
    m_pSoundBtn->setTag(turnOn ? 1 : 0);
    // Stored before the music is started, because PlayBGSound does nothing while the game data
    // says that the sound is off.
    m_pGameData->setSoundOn(turnOn);
    if (turnOn)
        PlayBGSound("title.mp3", true);
    else
        zge::Audio::getInstance().stopMusic();
}

void UIMainMenu::gamecenterBtnDown(zge::Ref *, zge::ControlEvent)
{
    char id[128];
    std::snprintf(id, sizeof id, "%s", PlayPokerView::kLeaderboardIds[4]);
    AdmobHelper::showLeaderboard(id);
    playBtnSound();
}

void UIMainMenu::setButtonDown(zge::Ref *, zge::ControlEvent)
{
    playBtnSound();
    OptionView *options = OptionView::create();
    if (!options)
        return;
    options->build(this, m_fScale, m_pGameData, true);
    addChild(options);
    // Only the settings view takes input while it is open.
    Dispatcher()->pauseEventListenersForTarget(this, true);
    // The settings view is already a child of the menu, so the pause above has reached it too.
    // Swapping the two calls would leave the settings without input.
    Dispatcher()->resumeEventListenersForTarget(options, true);
}

void UIMainMenu::OptionViewRemoved(bool languageChanged)
{
    // The records cleared in the settings take the kept deal with them: "Resume" goes at once.
    const bool resumeGone = !languageChanged && keptDealGone();
    if (languageChanged || resumeGone) {
        removeAllChildren();
        // The new view fades in after a language change; this background lies behind it, so the
        // screen is not empty meanwhile.
        if (zge::Sprite *bg = zge::Sprite::create("main_bg.png"))
            DrawImageScale(this, bg, 0.0f, m_fScreenHeight, m_fScreenWidth, m_fScreenHeight, 0.0f);
        s_bRelayout = resumeGone; // the music goes on, the menu is shown at once
        startMainMenu();
        s_bRelayout = false;
    }
    Dispatcher()->resumeEventListenersForTarget(this, true);
    showPlayerButtons();
    // Catches a resize made while the settings were open. The zero delay leaves the rebuild to the
    // scheduler instead of replacing the scene inside this call.
    if (isLayoutStale())
        scheduleOnce([this](float) { relayoutForFrame(false); }, 0.0f, "relayout");
}

void UIMainMenu::languageBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    playBtnSound();
    zge::Button *button = AsButton(sender);
    // The same tests as in fadeOutSenderParent, made earlier because the language is stored before
    // the fade starts: a repeated click on the disabled button must not store it again.
    if (!button || !button->isEnabled() || !button->getParent())
        return;
    if (m_pGameData)
        m_pGameData->setLanguage(button->getTag());
    fadeOutSenderParent(sender, &UIMainMenu::selLanguageFadeoutStop);
}

void UIMainMenu::selLanguageFadeoutStop(zge::Node *node)
{
    zge::Layer *layer = dynamic_cast<zge::Layer *>(node);
    if (!layer)
        return;
    if (isLayoutStale()) {
        // The window was resized on the language screen: the menu is a new screen for it.
        layer->removeAllChildren();
        s_bRelayout = true; // the music goes on; the menu fades in below
        zge::Scene *scene = UIMainMenu::createScene();
        s_bRelayout = false;
        if (scene) {
            // With the flag set, the new menu was built at full opacity, so the fade-in is started
            // here by hand. If no scene could be made, the code below refills the old layer
            // instead.
            for (zge::Node *child : scene->getChildren())
                child->setOpacity(0), child->runAction(zge::FadeIn::create(kFadeTime));
            zge::Director::getInstance()->replaceScene(scene);
            return;
        }
    }
    layer->removeAllChildren();
    makeMainMenuView(layer);
}

void UIMainMenu::signInLeadBoard()
{
    AdmobHelper::signInLeadBoard();
}

// Looks at the menu's direct children, where the help panel is added. The chip panel is a child of
// the scene, which is why relayoutForFrame searches there as well.
bool UIMainMenu::isPullDownViewInLayer()
{
    for (zge::Node *child : getChildren())
        if (dynamic_cast<PullDownView *>(child))
            return true;
    return false;
}

int UIMainMenu::getLanguage()
{
    return m_pGameData ? m_pGameData->getLaguage() : 0;
}

// Does nothing while the sound is off, so callers need not ask first. The stored volume is set
// before each start.
void UIMainMenu::PlayBGSound(const char *file, bool loop)
{
    if (!file || !m_pGameData || !m_pGameData->isSoundOn())
        return;
    zge::Audio::getInstance().setMusicVolume(m_pGameData->getVolume());
    zge::Audio::getInstance().playMusic(file, loop);
}

void UIMainMenu::PlayEMSound(const char *file, bool loop)
{
    if (!file || !m_pGameData || !m_pGameData->isSoundOn())
        return;
    zge::Audio::getInstance().setEffectsVolume(m_pGameData->getVolume());
    zge::Audio::getInstance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void UIMainMenu::playBtnSound()
{
    if (m_pGameData && m_pGameData->isSoundOn())
        PlayEMSound("btn.wav", false);
}

void UIMainMenu::DrawImageScale(zge::Node *parent, zge::Sprite *sprite, float x, float y, float width, float height,
                                float)
{
    if (!parent || !sprite)
        return;
    // A node can have one parent, so a sprite already in use is left where it is and a new one
    // with the same texture area is drawn in its place.
    if (sprite->getParent()) {
        sprite = zge::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect());
        if (!sprite)
            return;
    }
    const zge::Rect &rect = sprite->getTextureRect();
    // y is the upper edge and the axis points up, so half the height is subtracted: a full-screen
    // image given y = H is centred at H / 2.
    sprite->setPosition(x + width / 2.0f, y - height / 2.0f);
    // Width and height are scaled separately, so the image fills the rectangle even if its
    // proportions change. An empty texture area would divide by zero and keeps its scale.
    if (rect.size.width > 0 && rect.size.height > 0)
        sprite->setScale(width / rect.size.width, height / rect.size.height);
    parent->addChild(sprite, 0);
}
