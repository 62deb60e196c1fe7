// The main menu: the first scene of the application and the scene the table returns to.
// Shows the language choice on the first start, otherwise the mode buttons, the logo and the
// sound, leaderboard and settings buttons; opens the chip-mode panel, the help panel and the
// settings view.
#ifndef ZARN_UI_MAIN_MENU_H
#define ZARN_UI_MAIN_MENU_H

#include "KeptDeal.h"
#include "OptionView.h"

#include "zge/Button.h"
#include "zge/Layer.h"
#include "zge/Scene.h"
#include "zge/TableView.h"

#include <cstdint>
#include <string>

class CGameData;

namespace zge {
class Label;
class Sprite;
} // namespace zge

class UIMainMenu : public zge::Layer,
                   public OptionViewRemovedDelegate,
                   public zge::TableViewDataSource,
                   public zge::TableViewDelegate
{
public:
    // A button handler: the sender and the control event.
    typedef void (UIMainMenu::*ButtonHandler)(zge::Ref *sender, zge::ControlEvent controlEvent);

    UIMainMenu();
    ~UIMainMenu() override;

    static zge::Scene *createScene();
    ZGE_CREATE_FUNC(UIMainMenu)
    bool init() override;
    // While the menu is in front, a record file that cannot be saved or read is told in a
    // notice bubble (once per run).
    void onEnter() override;
    void onExit() override;

    void startMainMenu();
    void makeMainMenuView(zge::Layer *layer);
    void makeSelLanguageView(zge::Layer *layer);
    zge::Button *makeButton(zge::Layer *layer, const zge::Vec2 &position, const std::string &normalImage,
                            const std::string &pressedImage, ButtonHandler handler);

    void ziyoumoshianniuDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void choumamoshianniuDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void choumamoshi_start_anniuDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void choumamoshi_con_anniuDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void youxibangzhuanniuDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void soundBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void gamecenterBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void setButtonDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void languageBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);

    void ziyoumoshiFadeOutStop(zge::Node *node);
    void choumamoshi_start_FadeoutStop(zge::Node *node);
    void choumamoshi_con_FadeoutStop(zge::Node *node);
    void selLanguageFadeoutStop(zge::Node *node);

    void OptionViewRemoved(bool languageChanged) override;

    // ---- outside classic mode: the statistics panel and the deal codes --------------------
    void statisticsBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void dealCodeBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    // A valid code was played: free mode starts with that deal.
    void playDealCode(std::uint32_t dealKey, zge::Node *panel);
    zge::Button *getStatisticsButton() const { return m_pStatsBtn; }
    zge::Button *getDealCodeButton() const { return m_pDealCodeBtn; }

    // Outside classic mode, while a deal in progress is kept (zarn::LoadKeptDeal), its mode's
    // button reads "Resume" and comes back to it; choosing the other mode drops it.
    void resumeBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void resumeFadeOutStop(zge::Node *node);
    // The mode of the deal the resume button comes back to; -1 when none is kept.
    int getKeptDealMode() const { return m_bDealKept ? m_keptDeal.nMode : -1; }

    // The help table: one cell holding both help texts of the current language.
    size_t cellCount(zge::TableView *table) override;
    zge::Size cellSize(zge::TableView *table, size_t index) override;
    zge::TableViewCell *cellAt(zge::TableView *table, size_t index) override;
    void cellTouched(zge::TableView *table, zge::TableViewCell *cell) override;
    void tableScrolled(zge::TableView *table) override;

    void signInLeadBoard();
    bool isPullDownViewInLayer();
    int getLanguage();

    void PlayBGSound(const char *file, bool loop);
    void PlayEMSound(const char *file, bool loop);
    void playBtnSound();

    // Puts the sprite into the rectangle with top-left corner (x, y); the last argument is unused.
    void DrawImageScale(zge::Node *parent, zge::Sprite *sprite, float x, float y, float width, float height,
                        float unused);

    float m_fScale;
    float m_fScreenWidth;
    float m_fScreenHeight;
    CGameData *m_pGameData;
    zge::Button *m_pSoundBtn;

private:
    // The window's frame differs from the size this menu was laid out for.
    bool isLayoutStale() const;
    // Rebuilds the menu as a new screen laid out for the window's frame, when it is stale and
    // at rest (no panel open, nothing fading); otherwise tries again a little later while it
    // stays stale. `fadeIn`: the new screen fades in as after a screen change.
    void relayoutForFrame(bool fadeIn);
    static bool s_bRelayout; // the scene being created replaces a menu: music keeps playing, no fade

    zge::Button *makeScaledButton(zge::Layer *layer, const zge::Vec2 &position, const std::string &normalImage,
                                  const std::string &pressedImage, ButtonHandler handler, float scale);
    // The corner buttons' scale: m_fScale, or more where they would be too small to touch.
    float m_fIconScale;

    // Starts the fade-out of the sender's parent ending in `stop`, after disabling the sender;
    // false when the sender is not an enabled push button.
    bool fadeOutSenderParent(zge::Ref *sender, void (UIMainMenu::*stop)(zge::Node *));
    void addChipModePanel();
    // After start or continue: only the fading panel stays visible, and it takes no more input.
    void leaveThroughChipPanel(zge::Node *panel);
    // One of the two help labels (0: helpText, 1: helpText1) for a table of the width.
    zge::Label *makeHelpLabel(int which, float tableWidth);
    // The statistics button left of the settings button, and "Enter a deal code" below the mode
    // column (outside classic mode).
    void addPlayerButtons(zge::Layer *layer, zge::Node *settings, float x, float helpY, float helpHeight);
    // The statistics button follows the player's options.
    void showPlayerButtons();
    zge::Button *m_pStatsBtn = nullptr;
    zge::Button *m_pDealCodeBtn = nullptr;

    // The deal in progress the main view offers to resume (UIMainMenuResume.cpp).
    void loadKeptDeal();
    // A mode chosen by its own button: the deal kept for the other mode is given up.
    void dropKeptDealOfOtherMode();
    // "Resume" was offered and the kept deal no longer resumes (the records were cleared).
    bool keptDealGone();
    bool m_bDealKept = false;
    zarn::SKeptDeal m_keptDeal;
};

#endif
