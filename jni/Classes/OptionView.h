// The settings screen: drops in from the top over its opener and shows a scrolling table of
// rows (volume, game speed, auto pass, flush comparison, language, clearing the records,
// contact, sharing, version). Every change is saved at once through the opener's CGameData.
#ifndef ZARN_OPTION_VIEW_H
#define ZARN_OPTION_VIEW_H

#include "ConfirmView.h"
#include "PlayerOptions.h"

#include "zge/Button.h"
#include "zge/Layer.h"
#include "zge/TableView.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameData;

// Told when the settings view has closed; the flag is true when the language changed.
class OptionViewRemovedDelegate
{
public:
    virtual ~OptionViewRemovedDelegate() = default;
    virtual void OptionViewRemoved(bool languageChanged) = 0;
};

namespace zge {
class Slider;
class Switch;
class Label;
} // namespace zge

class OptionView : public zge::Layer,
                   public ConfirmViewDelegate,
                   public zge::TableViewDataSource,
                   public zge::TableViewDelegate
{
public:
    using SegmentHandler = void (OptionView::*)(zge::Ref *, zge::ControlEvent);

    ZGE_CREATE_FUNC(OptionView)
    OptionView();
    ~OptionView() override;
    bool init() override;

    // fromMainMenu adds the clear-data row. The caller adds the view to itself afterwards.
    void build(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData, bool fromMainMenu);
    // The page of the player's own options (four-colour deck, the hand's order, the statistics
    // on the menu), opened from the settings' row 5 outside classic mode; built like build.
    void buildPlayerOptions(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData);
    bool isPlayerOptionsPage() const { return m_bPlayerPage; }
    const SPlayerOptions &getPlayerOptions() const { return m_playerOptions; }

    void backBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void ExitThisView();
    void viewPullUpStop(zge::Node *node);

    void sliderValueChanged(zge::Ref *sender, zge::ControlEvent controlEvent);
    void switchAction(zge::Ref *sender, zge::ControlEvent controlEvent);
    void segmentAction_setFSSC(zge::Ref *sender, zge::ControlEvent controlEvent);
    void segmentAction_setSSJB(zge::Ref *sender, zge::ControlEvent controlEvent);

    void makeSegementedControl(zge::Node *layer, const std::vector<std::string> &captions, SegmentHandler handler,
                               float x, float y, int selectedIndex);

    void makeVolumeCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeSpeedCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeAutoPassCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeSelFiveSameSuitCompareCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeSelLanguageCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    // A keyboard stop over a row that is pressed through cellTouched.
    void addRowFocusStop(zge::TableView *table, zge::TableViewCell *cell);
    void makeClearDataCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeMailMeCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeMailFriendCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeVersionCell(zge::TableView *table, zge::TableViewCell *cell, int idx);

    void addConfirmView();
    void dropConfirmView();
    void pauseMainUIEvent();
    void resumeMainUIEvent();
    void inquiryOk() override;
    void inquiryCancel() override;

    // Table callbacks.
    size_t cellCount(zge::TableView *table) override;
    zge::Size cellSize(zge::TableView *table, size_t idx) override;
    zge::TableViewCell *cellAt(zge::TableView *table, size_t idx) override;
    void cellTouched(zge::TableView *table, zge::TableViewCell *cell) override;

    zge::TableView *getTable() const { return m_pTable; }

    // ---- the player's own options (outside classic mode) ----------------------------------
    // Row 5 of the settings: opens the page of the player's options.
    void makeMoreOptionsCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void openPlayerOptions();
    void makeFourColourCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeHandOrderCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void makeShowStatisticsCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void playerSwitchAction(zge::Ref *sender, zge::ControlEvent controlEvent);
    void segmentAction_setHandOrder(zge::Ref *sender, zge::ControlEvent controlEvent);
    // The opponents' level: a row of the player's page, saved in its own file at once.
    void makeLevelCell(zge::TableView *table, zge::TableViewCell *cell, int idx);
    void segmentAction_setLevel(zge::Ref *sender, zge::ControlEvent controlEvent);

private:
    // The settings page's row 5 leads to the player's options (outside classic mode).
    bool hasMoreOptionsRow() const;
    // The player's page: four-colour deck, hand order, statistics on the menu, opponents' level.
    static constexpr int kPlayerPageRows = 4;
    void buildView(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData, bool fromMainMenu);
    zge::TableViewCell *playerOptionsCellAt(zge::TableView *table, zge::TableViewCell *cell, int idx);
    zge::Switch *makePlayerSwitch(bool on, int tag);
    // The label and control of row `row` of the player's page, for fitting the rows to a phone.
    void playerRowFit(int row, std::string &label, float &controlW, float &controlH) const;
    // The page of the player's options closed: this page takes the input again.
    struct PlayerPageClosed : OptionViewRemovedDelegate
    {
        OptionView *view = nullptr;
        void OptionViewRemoved(bool) override;
    };

    // The row's label in the current language, at the left of the cell.
    void drawRowLabel(zge::TableViewCell *cell, const std::string &text);
    float rightMargin() const;
    // A slider or switch at the right end of the row, scaled by m_fScale.
    void placeRightControl(zge::TableView *table, zge::Node *control);
    zge::Node *makeButton(const char *upImage, const char *downImage, float scale, const zge::ControlHandler &handler);
    zge::Slider *makeSlider(float minimum, float maximum, float value);
    zge::Switch *makeSwitch(zge::Label *onCaption, zge::Label *offCaption, bool on);
    // A switch caption of size 60 in the switch's own units, rasterised at the size shown.
    zge::Label *makeSwitchCaption(const char *text, const zge::Color3B &color);
    // Music and effects volume of the audio module.
    void applyVolume(float volume);
    void reloadTableSoon();
    float rowHeight() const;
    int language();

    // Outside classic mode the view keeps a phone's minimums (FitRows): every control large
    // enough to touch, every text to read, and a row whose label and control do not fit side by
    // side shows the control on a line of its own under the label.
    void fitRows(float viewWidth);
    float fittedRowHeight(int row) const;
    // The vertical centre of a row's control or of its label.
    float controlY(int row) const;
    float labelY(int row, float labelHeight) const;
    int rowOfCell(int cellIndex) const;
    zge::Label *makeRowLabel(const std::string &text, float width) const;
    struct SFit
    {
        bool on = false;
        float label = 0;   // the labels' font size
        float segment = 0; // scales of the segments, sliders, switches and the back button
        float slider = 0, toggle = 0, back = 0;
        float pad = 0;    // space above and below a row's contents
        float margin = 0; // the label's left margin
        float rowHeight[10] = {};
        bool twoLines[10] = {};
        bool wraps[10] = {}; // the label wraps within the row
        float labelHeight[10] = {};
    } m_fit;

    float m_fRowHeight[10];
    float m_fScreenWidth;
    float m_fScreenHeight;
    int32_t m_nInitLanguage;
    zge::TableView *m_pTable;
    CGameData *m_pGameData;
    bool m_bFromMainMenu;
    OptionViewRemovedDelegate *m_pDelegate;
    float m_fScale;
    bool m_bClosing;
    ConfirmView *m_pConfirm; // the open clear-data dialog, retained until it answers
    bool m_bPlayerPage = false;
    SPlayerOptions m_playerOptions;
    PlayerPageClosed m_playerPageClosed;
};

#endif
