// The main menu's way back to a deal in progress (outside classic mode): the kept deal's mode
// button reads "Resume" and opens its table where it was left; the other mode gives it up.
#include "UIMainMenu.h"

#include "ClassicMode.h"
#include "GameData.h"
#include "PlayPokerView.h"
#include "TableImagesAhead.h"

#include "zge/Director.h"

void UIMainMenu::loadKeptDeal()
{
    m_bDealKept = false;
    if (IsClassicMode() || !m_pGameData)
        return;
    zarn::SKeptDealLoad load = zarn::LoadKeptDeal(*m_pGameData);
    m_bDealKept = load.bKept;
    if (m_bDealKept)
        m_keptDeal = load.deal;
}

void UIMainMenu::dropKeptDealOfOtherMode()
{
    if (!m_bDealKept)
        return;
    m_bDealKept = false;
    zarn::DropKeptDeal();
}

bool UIMainMenu::keptDealGone()
{
    if (!m_bDealKept)
        return false;
    loadKeptDeal();
    return !m_bDealKept;
}

void UIMainMenu::resumeBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    playBtnSound();
    TableImagesAhead::Hurry(); // the table's images are wanted by the end of the fade
    fadeOutSenderParent(sender, &UIMainMenu::resumeFadeOutStop);
}

void UIMainMenu::resumeFadeOutStop(zge::Node *)
{
    const int mode = m_keptDeal.nMode == 1 ? 1 : 0;
    // Read again: the records may have changed meanwhile (cleared in the settings). A deal that
    // no longer resumes leaves its mode's table to deal anew (a chip match goes on).
    loadKeptDeal();
    zge::Scene *table = m_bDealKept ? PlayPokerView::createResumedScene(m_keptDeal) : PlayPokerView::createScene(mode);
    if (table)
        zge::Director::getInstance()->replaceScene(table);
}
