// The settings view's page of the player's own options, outside classic mode: the four-colour
// deck, the order of the hand, the statistics on the main menu and the opponents' level. The settings' empty row 5
// leads to it; the page is a settings view of its own, laid over the first, and every change is saved at once in the
// options file (not in the settings file).
#include "OptionView.h"

#include "ClassicMode.h"
#include "GameData.h"
#include "LevelSetting.h"
#include "LevelTexts.h"

#include "zge/Director.h"
#include "zge/Label.h"
#include "zge/Layer.h"
#include "zge/Sprite.h"
#include "zge/Switch.h"

namespace {

// Each text table here is indexed by what Lang returns: 0 English, 1 traditional Chinese, 2
// simplified Chinese. A new text needs all three entries.
const char *const kMoreOptionsText[3] = {"Cards, hand, menu and opponents  >", "牌面、手牌、選單與對手  >",
                                         "牌面、手牌、菜单与对手  >"};
const char *const kFourColourText[3] = {"Four-colour deck", "四色牌", "四色牌"};
const char *const kHandOrderText[3] = {"Order of the hand", "手牌排序", "手牌排序"};
const char *const kShowStatisticsText[3] = {"Statistics on the menu", "主選單顯示統計", "主菜单显示统计"};
// The first index is the segment and the second the language. The segment order must match
// segmentAction_setHandOrder, where tag 1 means by suit.
const char *const kHandOrderCaptions[2][3] = {{"value", "點數", "点数"}, {"suit", "花色", "花色"}};
const char *const kOn[3] = {"On", "开", "开"};
const char *const kOff[3] = {"Off", "关", "关"};
const zge::Color3B kLabelColor{90, 35, 5};
const zge::Color3B kSwitchOnColor{247, 233, 197};

// Both switches share playerSwitchAction, which tells them apart by these tags alone, so they must
// stay distinct.
constexpr int kFourColourTag = 1;
constexpr int kShowStatisticsTag = 2;

// The result is used as an array index without further checks, so it has to stay within 0 to 2.
// Missing game data or a value outside that range, such as 3 or -1, gives 0.
int Lang(CGameData *data)
{
    const int l = data ? data->getLaguage() : 0;
    return (l >= 0 && l <= 2) ? l : 0;
}

} // namespace

// False on the player's page itself, so that page cannot open another copy of itself.
bool OptionView::hasMoreOptionsRow() const
{
    return !m_bPlayerPage && !IsClassicMode();
}

// The flag is set before buildView runs, so whatever asks which page this is during the build
// already gets the right answer. The false leaves out the clear-data row.
void OptionView::buildPlayerOptions(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData)
{
    m_bPlayerPage = true;
    buildView(delegate, scale, gameData, false);
}

void OptionView::makeMoreOptionsCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, kMoreOptionsText[Lang(m_pGameData)]);
    addRowFocusStop(table, cell);
}

void OptionView::openPlayerOptions()
{
    // A view on its way out must not pause its input and take on a child page.
    if (m_bClosing)
        return;
    OptionView *page = OptionView::create();
    if (!page)
        return;
    // This page stops taking input; the new one, made after, takes it until it closes.
    pauseMainUIEvent();
    // The listener is a member of this view, which is also the page's parent, so there is nothing
    // to allocate or free for it. The scale handed on is divided by 1.2: 2.4 here gives the page
    // 2.0.
    page->buildPlayerOptions(&m_playerPageClosed, m_fScale / 1.2f, m_pGameData);
    addChild(page, 100);
}

// The page edits its own copy of the options and saves it to the file. Reading the file again
// before input resumes keeps this view's copy from going stale. The language flag is ignored,
// since the page has no language row.
void OptionView::PlayerPageClosed::OptionViewRemoved(bool)
{
    if (!view)
        return;
    view->m_playerOptions = LoadPlayerOptions();
    view->resumeMainUIEvent();
}

// Fills one cell of the player's page. The row numbers here are repeated in playerRowFit and in
// the controlY calls of the row methods, so reordering or adding a row means changing them all,
// together with kPlayerPageRows.
zge::TableViewCell *OptionView::playerOptionsCellAt(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    const zge::Size size = cellSize(table, static_cast<size_t>(idx));
    if (zge::Sprite *bar = zge::Sprite::create(idx % 2 ? "set_table_bar_1.png" : "set_table_bar_0.png")) {
        const zge::Size bs = bar->getContentSize();
        // Stretches the bar over the whole row: a 400 by 50 image in an 800 by 100 row gets scales
        // 2 and 2. An image without size is left unscaled, to avoid dividing by zero.
        if (bs.width > 0 && bs.height > 0)
            bar->setScale(size.width / bs.width, size.height / bs.height);
        bar->setPosition(size.width / 2, size.height / 2);
        cell->addChild(bar);
    }
    if (idx == 0)
        makeFourColourCell(table, cell, idx);
    else if (idx == 1)
        makeHandOrderCell(table, cell, idx);
    else if (idx == 2)
        makeShowStatisticsCell(table, cell, idx);
    else if (idx == 3)
        makeLevelCell(table, cell, idx);
    cell->setCascadeOpacityEnabled(true);
    return cell;
}

// Must describe the same label and control that the row's make method builds, or the fitted layout
// will not match what is drawn. A row out of range yields an empty label and zero sizes.
void OptionView::playerRowFit(int row, std::string &label, float &controlW, float &controlH) const
{
    const int lang = Lang(m_pGameData);
    const char *const *texts[3] = {kFourColourText, kHandOrderText, kShowStatisticsText};
    if (row < 0 || row >= kPlayerPageRows) {
        label.clear();
        controlW = controlH = 0;
        return;
    }
    // Row 3 is tested first because texts has only three entries.
    label = row == 3 ? OpponentsRowText(lang) : texts[row][lang];
    // A switch, or segments, at the fitted scales (their images' own sizes).
    const bool segments = row == 1 || row == 3;
    // These sizes stand in when the image cannot be loaded. With them and a segment scale of 0.5,
    // row 1 measures 2 * 300 * 0.5 = 300 wide and 60 high.
    zge::Size px(segments ? 300.0f : 330.0f, segments ? 120.0f : 130.0f);
    if (zge::Sprite *image = zge::Sprite::create(segments ? "segmentedUp.png" : "switch_bg_mask.png"))
        px = image->getContentSize();
    const float scale = segments ? m_fit.segment : m_fit.toggle;
    controlW = (row == 3 ? kSeatLevelCount : segments ? 2 : 1) * px.width * scale;
    controlH = px.height * scale;
}

zge::Switch *OptionView::makePlayerSwitch(bool on, int tag)
{
    const int lang = Lang(m_pGameData);
    zge::Switch *sw =
        zge::Switch::create("switch_bg_mask.png", "switch_bg_on.png", "switch_bg_off.png", "switch_circle_on.png",
                            makeSwitchCaption(kOn[lang], kSwitchOnColor), makeSwitchCaption(kOff[lang], kLabelColor));
    if (!sw)
        return nullptr;
    sw->setCascadeOpacityEnabled(true);
    sw->setScale(m_fit.on ? m_fit.toggle : m_fScale);
    // The state is set before the handler is added, so building a row does not call
    // playerSwitchAction and write the file.
    sw->setOn(on);
    sw->setTag(tag);
    // The handler keeps a plain pointer to this view, so the switch must not outlive it.
    sw->addHandler(zge::ControlEvent::ValueChanged,
                   [this](zge::Ref *sender, zge::ControlEvent e) { playerSwitchAction(sender, e); });
    return sw;
}

void OptionView::makeFourColourCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, kFourColourText[Lang(m_pGameData)]);
    if (zge::Switch *sw = makePlayerSwitch(m_playerOptions.bFourColourDeck, kFourColourTag)) {
        placeRightControl(table, sw);
        // With fitting on, the control may sit on its own line under the label, so its height
        // comes from controlY. Otherwise the height from placeRightControl stands.
        sw->setPositionY(m_fit.on ? controlY(0) : sw->getPositionY());
        cell->addChild(sw);
    }
}

void OptionView::makeHandOrderCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    const int lang = Lang(m_pGameData);
    drawRowLabel(cell, kHandOrderText[lang]);
    zge::Layer *group = zge::Layer::create();
    if (!group)
        return;
    group->setCascadeOpacityEnabled(true);
    cell->addChild(group);
    // The x passed is the right end of the segments: a table 600 wide with a margin of 20 gives
    // 580.
    makeSegementedControl(group, {kHandOrderCaptions[0][lang], kHandOrderCaptions[1][lang]},
                          &OptionView::segmentAction_setHandOrder, table->getViewSize().width - rightMargin(),
                          controlY(1), m_playerOptions.eHandOrder == EHandOrder::BySuit ? 1 : 0);
}

void OptionView::makeShowStatisticsCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, kShowStatisticsText[Lang(m_pGameData)]);
    if (zge::Switch *sw = makePlayerSwitch(m_playerOptions.bShowStatistics, kShowStatisticsTag)) {
        placeRightControl(table, sw);
        sw->setPositionY(m_fit.on ? controlY(2) : sw->getPositionY());
        cell->addChild(sw);
    }
}

// The whole options struct is saved, not just the changed field, so m_playerOptions must be up to
// date beforehand. An unknown tag leaves without saving.
void OptionView::playerSwitchAction(zge::Ref *sender, zge::ControlEvent)
{
    auto *sw = dynamic_cast<zge::Switch *>(sender);
    if (!sw)
        return;
    if (sw->getTag() == kFourColourTag)
        m_playerOptions.bFourColourDeck = sw->isOn();
    else if (sw->getTag() == kShowStatisticsTag)
        m_playerOptions.bShowStatistics = sw->isOn();
    else
        return;
    SavePlayerOptions(m_playerOptions);
}

void OptionView::segmentAction_setHandOrder(zge::Ref *sender, zge::ControlEvent)
{
    auto *button = dynamic_cast<zge::Button *>(sender);
    if (!button)
        return;
    m_playerOptions.eHandOrder = button->getTag() == 1 ? EHandOrder::BySuit : EHandOrder::ByValue;
    SavePlayerOptions(m_playerOptions);
    // The selected segment is chosen when the cell is built, so the rows are built again to show
    // the new choice.
    reloadTableSoon();
}

void OptionView::makeLevelCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    const int lang = Lang(m_pGameData);
    drawRowLabel(cell, OpponentsRowText(lang));
    zge::Layer *group = zge::Layer::create();
    if (!group)
        return;
    group->setCascadeOpacityEnabled(true);
    cell->addChild(group);
    std::vector<std::string> captions;
    // Captions are added in level order, so a segment's position equals its ESeatLevel value,
    // which segmentAction_setLevel relies on when it casts the tag back.
    for (int level = 0; level < kSeatLevelCount; ++level)
        captions.push_back(SeatLevelCaption(static_cast<ESeatLevel>(level), lang));
    makeSegementedControl(group, captions, &OptionView::segmentAction_setLevel,
                          table->getViewSize().width - rightMargin(), controlY(3),
                          static_cast<int>(zarn::ChosenSeatLevel()));
}

// Unlike the other rows, this one leaves m_playerOptions alone: the level is stored through
// ChooseSeatLevel and read back through ChosenSeatLevel when the row is rebuilt. The range check
// keeps a tag such as -1 from being cast to a level.
void OptionView::segmentAction_setLevel(zge::Ref *sender, zge::ControlEvent)
{
    auto *button = dynamic_cast<zge::Button *>(sender);
    if (!button)
        return;
    const int level = button->getTag();
    if (level < 0 || level >= kSeatLevelCount)
        return;
    // Saved at once; the table plays it from its next deal.
    zarn::ChooseSeatLevel(static_cast<ESeatLevel>(level));
    reloadTableSoon();
}
