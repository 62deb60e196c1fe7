// The main menu's buttons outside classic mode: the statistics panel (a round button left of the
// settings, shown unless the player's options hide it) and "Enter a deal code" below the mode
// column, which opens the deal-code panel and plays the deal in free mode.
#include "UIMainMenu.h"

#include "DealCodeView.h"
#include "GameData.h"
#include "PlayPokerView.h"
#include "PlayerOptions.h"
#include "ScreenFit.h"
#include "StatisticsView.h"

#include "zge/Action.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/NineSlice.h"

#include <algorithm>
#include <cstdio>

namespace {

int ClampLanguage(int language)
{
    return language >= 0 && language <= 2 ? language : 0;
}

} // namespace

void UIMainMenu::addPlayerButtons(zge::Layer *layer, zge::Node *settings, float x, float helpY, float helpHeight)
{
    if (settings) {
        m_pStatsBtn = makeScaledButton(layer, settings->getPosition(), "stats_btn_up.png", "stats_btn_down.png",
                                       &UIMainMenu::statisticsBtnDown, m_fIconScale);
        if (m_pStatsBtn) {
            const float w = settings->getBoundingBox().size.width;
            m_pStatsBtn->setPositionX(settings->getPositionX() - 1.2f * w);
            m_pStatsBtn->setFocusOrder(1);
        }
    }
    const int lang = ClampLanguage(getLanguage());
    char up[32], down[32];
    std::snprintf(up, sizeof up, "dealcode_btn_up_%d.png", lang);
    std::snprintf(down, sizeof down, "dealcode_btn_down_%d.png", lang);
    float px = 0;
    if (zge::NineSlice *measure = zge::NineSlice::create(up))
        px = measure->getContentSize().height;
    // At the menu's scale, and never smaller than a finger on a phone.
    float scale = m_fScale;
    if (zarn::KeepsPhoneMinimums(m_fScreenWidth, m_fScreenHeight) && px > 0)
        scale = std::max(scale, zarn::MinTouchPx() / px);
    const float h = px * scale;
    // Below the help button, a quarter of its height apart.
    m_pDealCodeBtn = makeScaledButton(layer, {x, helpY - helpHeight / 2 - 0.25f * helpHeight - h / 2}, up, down,
                                      &UIMainMenu::dealCodeBtnDown, scale);
    showPlayerButtons();
}

void UIMainMenu::showPlayerButtons()
{
    if (!m_pStatsBtn)
        return;
    const bool shown = LoadPlayerOptions().bShowStatistics;
    m_pStatsBtn->setVisible(shown);
    m_pStatsBtn->setEnabled(shown);
}

void UIMainMenu::statisticsBtnDown(zge::Ref *, zge::ControlEvent)
{
    playBtnSound();
    if (isPullDownViewInLayer())
        return;
    StatisticsView *panel = StatisticsView::create();
    if (!panel)
        return;
    panel->build(this, m_fScale, ClampLanguage(getLanguage()));
    addChild(panel);
}

void UIMainMenu::dealCodeBtnDown(zge::Ref *, zge::ControlEvent)
{
    playBtnSound();
    if (isPullDownViewInLayer())
        return;
    DealCodeView *panel = DealCodeView::create();
    if (!panel)
        return;
    panel->build(
        this, m_fScale, ClampLanguage(getLanguage()), [this, panel](std::uint32_t key) { playDealCode(key, panel); },
        [this](const char *effect) { PlayEMSound(effect, false); });
    addChild(panel);
}

void UIMainMenu::playDealCode(std::uint32_t dealKey, zge::Node *)
{
    playBtnSound();
    PlayPokerView::setFirstDealKey(dealKey);
    // The menu fades out with the panel on it, taking no more input, then the table comes.
    zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
    runAction(zge::Sequence::create(zge::FadeOut::create(0.6f), zge::CallFunc::create([] {
                                        if (zge::Scene *table = PlayPokerView::createScene(0))
                                            zge::Director::getInstance()->replaceScene(table);
                                    })));
}
