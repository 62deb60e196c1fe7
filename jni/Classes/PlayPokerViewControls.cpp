// The table's push-buttons, sound, and the dialogs it opens: everything that reaches the
// engine's controls and audio or the other screens.
#include "PlayPokerView.h"

#include "AdmobHelper.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/FileUtils.h"

#include <cstdio>

#if __has_include("UIMainMenu.h")
#include "UIMainMenu.h"
#define ZARN_TABLE_HAS_MENU 1
#endif

zge::Sprite *PlayPokerView::createNineSliceByLanguage(const char *pattern, int language)
{
    zge::FileUtils *files = zge::FileUtils::getInstance();
    for (int index = language; index >= 0; --index) {
        char name[128];
        std::snprintf(name, sizeof name, pattern, index);
        if (!files->fullPathForFilename(name).empty())
            return zge::Sprite::create(name);
    }
    return nullptr;
}

zge::Node *PlayPokerView::makeButton(zge::Sprite *, zge::Sprite *, void (PlayPokerView::*)(zge::Ref *, int))
{
    return nullptr;
}

void PlayPokerView::createFixedButtons() {}

void PlayPokerView::PlayBGSound(const char *name, bool loop)
{
    if (!name || !m_pGameData || !m_pGameData->isSoundOn())
        return;
}

void PlayPokerView::PlayEMSound(const char *name, bool loop)
{
    if (!name || !m_pGameData || !m_pGameData->isSoundOn())
        return;
}

void PlayPokerView::soundBtnDown(zge::Ref *, int) {}

void PlayPokerView::setButtonDown(zge::Ref *, int) { playBtnSound(); }

void PlayPokerView::OptionViewRemoved(bool languageChanged)
{
    if (languageChanged) {
        releaseResByLanguage();
        loadResByLanguage(m_pGameData->getLaguage());
        MakeLanguageUI();
    }
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
}

void PlayPokerView::addConfirmView() { pauseMainUIEvent(); }

void PlayPokerView::inquiryOkFadeoutViewStop()
{
#ifdef ZARN_TABLE_HAS_MENU
    if (zge::Scene *menu = UIMainMenu::createScene())
        zge::Director::getInstance()->replaceScene(menu);
#endif
    AdmobHelper::hideAd();
}

bool PlayPokerView::isPushButton(zge::Node *) { return false; }

bool PlayPokerView::isButtonEnabled(zge::Node *) { return false; }

void PlayPokerView::setButtonEnabled(zge::Node *, bool) {}
