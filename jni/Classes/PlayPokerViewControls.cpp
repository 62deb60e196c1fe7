// The table's push-buttons, sound, and the dialogs it opens: everything that reaches the
// engine's controls and audio or the other screens.
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "ConfirmView.h"
#include "OptionView.h"
#include "UIMainMenu.h"

#include "ClassicMode.h"

#include "zge/Audio.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/FileUtils.h"
#include "zge/Scene.h"

#include <algorithm>
#include <cstdio>

zge::NineSlice *PlayPokerView::packagedNineSlice(const std::string &name)
{
    zge::Texture *texture = packagedTexture(name);
    if (!texture)
        return zge::NineSlice::create(name); // reports the missing image once
    // The rectangle spans the texture's full pixel size, so the whole image is used.
    const zge::Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
                          static_cast<float>(texture->getPixelsHigh()));
    return zge::NineSlice::createWithTexture(texture, whole);
}

// Tries the wanted language first and then each lower index down to 0. For language 2 and
// "title_%d.png" that means title_2.png, title_1.png, title_0.png. The pattern must hold exactly
// one integer conversion. A null pattern, a negative language or no matching image gives null.
zge::NineSlice *PlayPokerView::createNineSliceByLanguage(const char *pattern, int language)
{
    if (!pattern)
        return nullptr;
    for (int index = language; index >= 0; --index) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, index);
        if (packagedTexture(name))
            return packagedNineSlice(name);
    }
    return nullptr;
}

// Only the normal look is required: without it there is no button and the result is null. A null
// pressed look or handler is simply left out, so callers can pass image results on unchecked. The
// stored callback keeps a bare pointer to this view, which must therefore still exist whenever the
// button fires.
zge::Button *PlayPokerView::makeButton(zge::Node *normal, zge::Node *pressed,
                                       void (PlayPokerView::*handler)(zge::Ref *, zge::ControlEvent))
{
    if (!normal)
        return nullptr;
    zge::Button *button = zge::Button::create(normal);
    if (!button)
        return nullptr;
    if (pressed)
        button->setBackgroundForState(pressed, zge::ButtonState::Highlighted);
    if (handler) {
        button->addHandler(zge::ControlEvent::TouchUpInside,
                           [this, handler](zge::Ref *sender, zge::ControlEvent e) { (this->*handler)(sender, e); });
    }
    return button;
}

bool PlayPokerView::isPushButton(zge::Node *node)
{
    return dynamic_cast<zge::Button *>(node) != nullptr;
}

// A null node or one that is not a button counts as disabled, because the cast then yields null.
bool PlayPokerView::isButtonEnabled(zge::Node *node)
{
    zge::Button *button = dynamic_cast<zge::Button *>(node);
    return button && button->isEnabled();
}

void PlayPokerView::setButtonEnabled(zge::Node *node, bool enabled)
{
    if (zge::Button *button = dynamic_cast<zge::Button *>(node))
        button->setEnabled(enabled);
}

// Places exit, settings and sound from right to left, each position derived from the one before.
// m_pGameData must be set by now, since the sound state decides the third image.
void PlayPokerView::createFixedButtons()
{
    const float W = m_fWinWidth, H = m_fWinHeight, s = m_layout.fIconScale;
    auto image = [this, s](const char *name) {
        zge::NineSlice *n = packagedNineSlice(name);
        if (n)
            n->setScale(s);
        return n;
    };

    zge::NineSlice *exitUp = image("exit_btn_up.png");
    const float E = exitUp ? exitUp->getContentSize().width * s : 0;
    // The gap to the screen edge is a third of the icon, or the device's safe inset if that is
    // larger.
    const float margin = std::max(E / 3, AdmobHelper::deviceSafeAreaInsetsRight());
    float x = W - E / 2 - margin;
    // Two steps of 1.04 E plus half an icon give the left end of the row. If that would run into
    // the centred ad bar, the margin is given up. With W = 960, E = 60 and no inset, x is 910 and
    // the row ends at 755.2; a 320 wide ad ends at 640 and fits, while a 600 wide one ends at 780
    // and moves x to 930.
    if (x - 2.08f * E - E / 2 < W / 2 + adBarWidth() / 2)
        x = W - E / 2;
    float y = H - E / 2;
    // Portrait replaces both coordinates. The row hangs below the ad bar, and 0.6 E to the centre
    // leaves a gap of 0.1 E above the icon.
    if (m_layout.bPortrait) {
        x = m_layout.portrait.fRight - E / 2;
        y = H - adBarHeight() - 0.6f * E;
    }

    m_pExitBtn = makeButton(exitUp, image("exit_btn_down.png"), &PlayPokerView::quitButtonDown);
    if (m_pExitBtn) {
        m_pExitBtn->setPosition(x, y);
        m_pUILayer->addChild(m_pExitBtn, 1);
    }
    m_pSetBtn = makeButton(image("set_btn_up.png"), image("set_btn_down.png"), &PlayPokerView::setButtonDown);
    const float setX = x - 1.04f * E;
    if (m_pSetBtn) {
        m_pSetBtn->setPosition(setX, y);
        m_pUILayer->addChild(m_pSetBtn, 1);
    }
    const bool on = m_pGameData->isSoundOn();
    zge::NineSlice *sound = image(on ? "sound_btn_on.png" : "sound_btn_off.png");
    m_pSoundBtn = makeButton(sound, nullptr, &PlayPokerView::soundBtnDown);
    // A button exists only if its image did, so sound can be dereferenced inside this block.
    if (m_pSoundBtn) {
        // The tag carries the on or off state that soundBtnDown reads on the next press.
        m_pSoundBtn->setTag(on ? kTagSoundOn : 0);
        m_pSoundBtn->setPosition(setX - 1.04f * sound->getContentSize().width * s, y);
        m_pUILayer->addChild(m_pSoundBtn, 1);
    }
    // The corner icons come after the table's own buttons in the keyboard's order.
    for (zge::Button *corner : {m_pExitBtn, m_pSetBtn, m_pSoundBtn})
        if (corner)
            corner->setFocusOrder(1);
}

void PlayPokerView::PlayBGSound(const char *name, bool loop)
{
    if (!name || !m_pGameData || !m_pGameData->isSoundOn())
        return;
    zge::Audio &audio = zge::Audio::getInstance();
    // The volume is read again at each start, so a changed setting applies from the next track.
    audio.setMusicVolume(m_pGameData->getVolume());
    audio.playMusic(name, loop);
}

// Follows the same conditions as PlayBGSound, but sets the effects volume, so music and effects
// are handled on separate channels.
void PlayPokerView::PlayEMSound(const char *name, bool loop)
{
    if (!name || !m_pGameData || !m_pGameData->isSoundOn())
        return;
    zge::Audio &audio = zge::Audio::getInstance();
    audio.setEffectsVolume(m_pGameData->getVolume());
    audio.playEffect(name, loop, 1.0f, 0.0f, 1.0f);
}

void PlayPokerView::soundBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    zge::Button *button = dynamic_cast<zge::Button *>(sender);
    if (!button)
        return;
    // The button's tag decides the direction. If the new image is missing the old look stays, yet
    // the tag and the stored setting still flip.
    const bool turnOff = button->getTag() == kTagSoundOn;
    if (zge::NineSlice *look = packagedNineSlice(turnOff ? "sound_btn_off.png" : "sound_btn_on.png")) {
        look->setScale(m_layout.fIconScale);
        button->setBackgroundForState(look, zge::ButtonState::Normal);
    }
    button->setTag(turnOff ? 0 : kTagSoundOn);
    // This has to come before PlayBGSound, which stays silent while the game data still says the
    // sound is off.
    m_pGameData->setSoundOn(!turnOff);
    if (turnOff)
        zge::Audio::getInstance().stopMusic();
    else
        PlayBGSound("ingame.mp3", true);
}

void PlayPokerView::setButtonDown(zge::Ref *, zge::ControlEvent)
{
    OptionView *view = OptionView::create();
    if (!view)
        return;
    view->build(this, m_fUIScale, m_pGameData, false);
    addChild(view, 100);
    playBtnSound();
    // Only the settings view takes input while it is open.
    zge::EventDispatcher *dispatcher = zge::Director::getInstance()->getEventDispatcher();
    // The view is already a child of the table, so the recursive pause catches it too. That is why
    // it is resumed second; in the other order it would end up paused as well.
    dispatcher->pauseEventListenersForTarget(this, true);
    dispatcher->resumeEventListenersForTarget(view, true);
}

// After a language change the old resources are released before the new ones are loaded, and only
// then are the interface and the action buttons rebuilt from them. Options are applied and input
// resumed whether or not the language changed.
void PlayPokerView::OptionViewRemoved(bool languageChanged)
{
    if (languageChanged) {
        releaseResByLanguage();
        loadResByLanguage(m_pGameData->getLaguage());
        MakeLanguageUI();
        reskinActionButtons();
    }
    applyPlayerOptions(LoadPlayerOptions());
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
    // Resuming the whole table also wakes what lies beneath an open m_pGameoverPannel, so this
    // must follow to pause it again.
    keepInputOnGameoverPannel();
}

// True while the view is leaving, while a settings view is among its children, or while an
// unanswered dialog that reports to this view sits in the running scene. Dialogs are looked up in
// the scene because they are not searched for among the table's children. An answered one no
// longer counts, even if it is still there.
bool PlayPokerView::isUnderOverlay() const
{
    if (m_bLeaving)
        return true;
    for (zge::Node *child : getChildren())
        if (dynamic_cast<OptionView *>(child))
            return true;
    zge::Scene *running = zge::Director::getInstance()->getRunningScene();
    if (!running)
        return false;
    for (zge::Node *child : running->getChildren()) {
        const ConfirmView *dialog = dynamic_cast<ConfirmView *>(child);
        if (dialog && dialog->getDelegate() == this && !dialog->isAnswered())
            return true;
    }
    return false;
}

void PlayPokerView::keepInertUnderOverlay(zge::Node *control)
{
    // Listeners made after the table's were paused start unpaused.
    if (control && isUnderOverlay())
        zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(control, true);
}

// Pauses the entire table first and then wakes just the panel, unless an overlay is open, in which
// case the panel stays paused too. Without a panel, or in classic mode, the listeners are left as
// they are.
void PlayPokerView::keepInputOnGameoverPannel()
{
    if (!m_pGameoverPannel || IsClassicMode())
        return;
    zge::EventDispatcher *dispatcher = zge::Director::getInstance()->getEventDispatcher();
    dispatcher->pauseEventListenersForTarget(this, true);
    if (!isUnderOverlay())
        dispatcher->resumeEventListenersForTarget(m_pGameoverPannel, true);
}

void PlayPokerView::releaseInputFromGameoverPannel()
{
    // Under an overlay nothing is resumed, as that would let input reach the table behind it. For
    // the settings view, OptionViewRemoved does the resuming later.
    if (IsClassicMode() || isUnderOverlay())
        return;
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
}

// The dialog receives this view as its delegate, which is how isUnderOverlay recognises it as
// belonging to this table.
void PlayPokerView::addConfirmView()
{
    // The back key answers this dialog as OK: pressing back twice leaves the table. On a
    // desktop Escape and Backspace cancel a dialog instead (classic mode keeps the back key's answer).
    ConfirmView *dialog = zge::createAndInit<ConfirmView>(std::string("quit_inquiry_msg_%d.png"),
                                                          static_cast<ConfirmViewDelegate *>(this), 1.2f * m_fUIScale,
                                                          static_cast<int>(m_pGameData->getLaguage()), true);
    if (dialog && !IsClassicMode())
        dialog->setEscapeCancels(true);
    pauseMainUIEvent();
}

void PlayPokerView::inquiryOkFadeoutViewStop()
{
    // The scene is replaced only if the menu could be created; hiding the ad does not depend on
    // that.
    if (zge::Scene *menu = UIMainMenu::createScene())
        zge::Director::getInstance()->replaceScene(menu);
    AdmobHelper::hideAd();
}
