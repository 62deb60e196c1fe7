/*
 * Shows the game's settings as a full-screen layer that slides in from above, holding a
 * background, a table of rows and a back button. Building stores the settings object and the
 * scale, measures the rows on screens that need phone minimums, then creates the table, which
 * calls back for its sizes and cells. Controls write straight into the settings object from their
 * handlers; a change of language or of flush comparison also rebuilds the rows on a later tick.
 * Closing slides the layer up, removes it and then tells the delegate whether the language differs
 * from the one at opening. Row numbers, cell indices and node tags tie the parts together, so
 * their order matters throughout.
 */
#include "OptionView.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "ContactAddress.h"
#include "EngineSetup.h"
#include "GameData.h"
#include "KeptDeal.h"
#include "RowFocus.h"
#include "ScreenFit.h"

#include "ScreenControls.h"

#include "zge/Action.h"
#include "zge/Audio.h"
#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Label.h"
#include "zge/Log.h"
#include "zge/NineSlice.h"
#include "zge/Slider.h"
#include "zge/Sprite.h"
#include "zge/Switch.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr float kSlideSeconds = 0.39f;
const char *const kFont = "宋体";
// The build's version (the project's, also printed by the desktop host's --version).
#ifndef ZARN_VERSION
#error "ZARN_VERSION is set by the build"
#endif
const char *const kAppVersion = ZARN_VERSION;

const zge::Color3B kLabelColor{90, 35, 5};
const zge::Color3B kSwitchOnColor{247, 233, 197};
const zge::Color3B kSelectedCaptionColor{245, 222, 183};

// Rows in the order they appear from the main menu; from the table the clear-data row is absent.
enum Row { kVolume, kSpeed, kAutoPass, kFlushCompare, kLanguage, kEmpty, kClearData, kMailMe, kMailFriend, kVersion };

// Indexed by Row, then by language number (0 English, 1 traditional, 2 simplified), so the lines
// must stay in the order of the enum. The kVersion texts are printf formats taking one string; the
// other rows are plain text.
const char *const kRowText[10][3] = {
    {"Volume", "音量", "音量"},
    {"Discard interval", "遊戲速度", "游戏速度"},
    {"Auto pass", "自動過牌", "自动过牌"},
    {"Priority of compare \"Five same suits\"", "同花五大小比較", "同花五大小比较"},
    {"Language", "語言設置", "语言设置"},
    {"", "", ""},
    {"Clean game record", "清除遊戲記錄", "清除游戏记录"},
    {"contact us: ", "聯系我們: ", "联系我们: "},
    {"share with friends", "推薦給好友", "推荐给好友"},
    {"version : %s", "版本 : %s", "版本 : %s"},
};
// The first index is the segment's tag: 0 compares by point, 1 by suit, as segmentAction_setFSSC
// reads it.
const char *const kFlushCaptions[2][3] = {{"point", "點數優先", "点数优先"}, {"suit", "花色優先", "花色优先"}};
// Each name is written in its own language whatever the current one is. The index is both the
// segment's tag and the language number that gets stored.
const char *const kLanguageCaptions[3] = {"english", "繁体中文", "简体中文"};
const char *const kSwitchOn[3] = {"On", "开", "开"};
const char *const kSwitchOff[3] = {"Off", "关", "关"};

constexpr float kSwitchCaptionSize = 60.0f;
// Pixel sizes of the controls' images: a segment (segmentedUp.png), the slider's thumb
// (radio_circle_on.png) and track (radio_bg_off.png), the switch (switch_bg_mask.png), the back button.
constexpr float kSegmentPx[2] = {300.0f, 120.0f};
constexpr float kSliderPx[2] = {640.0f, 96.0f};
constexpr float kSwitchPx[2] = {330.0f, 130.0f};
constexpr float kBackHeightPx = 240.0f;
// The menu's scale comes from its mode buttons (1350 x 450), one eighth of the screen high.
constexpr float kMenuButtonPx[2] = {1350.0f, 450.0f};
constexpr float kVolumeMin = 0.0f, kVolumeMax = 1.0f;
// The two limits also serve as the mirror for the speed slider: position and stored value add up
// to 4 + 1 = 5.
constexpr float kSpeedMin = 1.0f, kSpeedMax = 4.0f;
// The tags tell the two sliders apart in sliderValueChanged and, on fitted screens, in
// placeRightControl.
constexpr int kVolumeSliderTag = 0;
constexpr int kSpeedSliderTag = 1;
} // namespace

OptionView::OptionView()
    : m_fRowHeight{}, m_fScreenWidth(0), m_fScreenHeight(0), m_nInitLanguage(0), m_pTable(nullptr),
      m_pGameData(nullptr), m_bFromMainMenu(false), m_pDelegate(nullptr), m_fScale(1.0f), m_bClosing(false),
      m_pConfirm(nullptr)
{
}

OptionView::~OptionView()
{
    // Gives back the reference taken by retain() in buildView, which is separate from the one the
    // parent holds.
    if (m_pTable)
        m_pTable->release();
    // A clear-data dialog still open must never answer a view that is gone.
    if (m_pConfirm) {
        // Detached before the release, because this reference may not be the dialog's last and it
        // would otherwise keep a pointer to this view.
        m_pConfirm->detachDelegate();
        m_pConfirm->release();
    }
}

bool OptionView::init()
{
    zarn::ConfigureEngine();
    if (!zge::Layer::init())
        return false;
    setCascadeOpacityEnabled(true);
    return true;
}

// The result indexes the caption tables, so a stored value outside 0..2, or absent settings, falls
// back to 0 (English).
int OptionView::language()
{
    const int lang = m_pGameData ? m_pGameData->getLaguage() : 0;
    return (lang >= 0 && lang <= 2) ? lang : 0;
}

float OptionView::rowHeight() const
{
    // A 90-unit text line with 36 units above and below it: at a scale of 0.5 that is 45 + 36 =
    // 81. It is also the lower bound for fitted rows.
    return 90 * m_fScale + 2 * 36 * m_fScale;
}

// From the table the clear-data row is skipped, so later cells shift by one: cell 6 is then
// kMailMe (7) and cell 8 is kVersion (9). From the main menu, cell and row numbers are equal.
int OptionView::rowOfCell(int cellIndex) const
{
    return (m_bFromMainMenu || cellIndex < kClearData) ? cellIndex : cellIndex + 1;
}

// A width of 0 leaves the text on one line, which is how fitRows learns its natural width; a
// positive width wraps it. The font size is chosen here so that measured and drawn labels agree.
zge::Label *OptionView::makeRowLabel(const std::string &text, float width) const
{
    const float size = m_fit.on ? m_fit.label : 90 * m_fScale;
    return zge::Label::create(text, kFont, size, {width, 0}, zge::TextHAlignment::Left, zge::TextVAlignment::Center);
}

// Works out control scales, label wrapping and heights for all ten rows, for screens that must
// keep minimum touch and text sizes. The results depend on the language and the view width, so it
// has to run before the table asks for its sizes and again after a language change.
void OptionView::fitRows(float viewWidth)
{
    const float touch = zarn::MinTouchPx(), text = zarn::MinTextPx();
    m_fit.on = true;
    // Labels in step with the controls beside them.
    m_fit.label = std::max({90 * m_fScale, text, 0.4f * touch});
    // Captions are 60 pixels in the controls' own units.
    m_fit.segment = std::max({m_fScale, touch / kSegmentPx[1], text / kSwitchCaptionSize});
    // The scale grows until the image's height reaches the touch minimum: with a minimum of 48 the
    // 96-pixel thumb needs at least 0.5, even if m_fScale is smaller.
    m_fit.slider = std::max(m_fScale, touch / kSliderPx[1]);
    m_fit.toggle = std::max({m_fScale, touch / kSwitchPx[1], text / kSwitchCaptionSize});
    m_fit.back = std::max(m_fScale, touch / kBackHeightPx);
    m_fit.pad = std::max(18 * m_fScale, 0.15f * touch);
    m_fit.margin = 50 * m_fScale;
    const int lang = language();
    // The width between the label's left edge and the right margin. drawRowLabel computes the same
    // value for wrapped labels; if the two differed, text could break into a different number of
    // lines than was measured.
    const float room = viewWidth - m_fit.margin - AdmobHelper::deviceSafeAreaInsetsLeft() - rightMargin();
    for (int row = 0; row < 10; ++row) {
        m_fit.wraps[row] = false;
        float controlW = 0, controlH = 0;
        switch (row) {
        case kVolume:
        case kSpeed:
            controlW = kSliderPx[0] * m_fit.slider;
            controlH = kSliderPx[1] * m_fit.slider;
            break;
        case kAutoPass:
            controlW = kSwitchPx[0] * m_fit.toggle;
            controlH = kSwitchPx[1] * m_fit.toggle;
            break;
        case kFlushCompare:
        case kLanguage:
            // Segments stand side by side, so the width counts the buttons: at a scale of 0.5 the
            // language row takes 3 * 300 * 0.5 = 450 and the flush row 300.
            controlW = (row == kLanguage ? 3 : 2) * kSegmentPx[0] * m_fit.segment;
            controlH = kSegmentPx[1] * m_fit.segment;
            break;
        default:
            break;
        }
        // This must be the same text the cell builder will draw, including the contact address and
        // the formatted version, or the measured height won't match the row.
        std::string label = kRowText[row][lang];
        if (row == kMailMe)
            label += ContactAddress();
        else if (row == kVersion) {
            char version[32];
            std::snprintf(version, sizeof version, kRowText[kVersion][lang], kAppVersion);
            label = version;
        }
        if (m_bPlayerPage)
            playerRowFit(row, label, controlW, controlH);
        // Beside its control when both fit on one line; otherwise above it, wrapped to the row.
        zge::Label *probe = makeRowLabel(label.empty() ? " " : label, 0);
        // If the label can't be created, the row counts as having no text width and one line of
        // height.
        zge::Size size = probe ? probe->getContentSize() : zge::Size(0, m_fit.label);
        // Rows without a control have controlW 0 and are never stacked. Example: with room 600, a
        // label of 300, a pad of 18 and a control of 320 need 638, so the control goes below the
        // label.
        m_fit.twoLines[row] = controlW > 0 && size.width + m_fit.pad + controlW > room;
        // A long label wraps even in a row with no control. A stacked label gets the whole room,
        // since nothing stands beside it any more.
        if (size.width > room || m_fit.twoLines[row]) {
            m_fit.wraps[row] = true;
            if (zge::Label *wrapped = makeRowLabel(label, room))
                size = wrapped->getContentSize();
        }
        m_fit.labelHeight[row] = size.height;
        // Stacked rows need three pads (above, between, below), single-line rows two. With a label
        // of 40, a control of 60 and a pad of 10, that makes 130 stacked or 80 side by side.
        float height = m_fit.twoLines[row] ? size.height + controlH + 3 * m_fit.pad
                                           : std::max(size.height, controlH) + 2 * m_fit.pad;
        // These rows are pressed as a whole, so the row itself has to reach the touch minimum; in
        // the others the control is the target.
        if ((row >= kClearData && row <= kMailFriend) || (row == kEmpty && hasMoreOptionsRow()))
            height = std::max(height, touch);
        m_fit.rowHeight[row] = std::max(height, rowHeight());
    }
}

float OptionView::fittedRowHeight(int row) const
{
    // Screens that were not fitted, and row numbers outside the arrays, use the common row height.
    return m_fit.on && row >= 0 && row < 10 ? m_fit.rowHeight[row] : rowHeight();
}

float OptionView::controlY(int row) const
{
    if (!m_fit.on || row < 0 || row >= 10 || !m_fit.twoLines[row])
        return fittedRowHeight(row) / 2;
    // Height of the control's centre above the row's bottom: one pad, then half of what the label
    // and three pads leave over. For a row of 130 with label 40 and pad 10 this gives 10 + 60 / 2
    // = 40, so a 60-high control spans 10..70. In a row raised to a minimum height the control is
    // centred in the larger space.
    return m_fit.pad + (fittedRowHeight(row) - m_fit.labelHeight[row] - 3 * m_fit.pad) / 2;
}

float OptionView::labelY(int row, float labelHeight) const
{
    if (!m_fit.on || row < 0 || row >= 10 || !m_fit.twoLines[row])
        return fittedRowHeight(row) / 2;
    // The label's centre, one pad below the row's top. For the same row of 130 with a label of 40
    // it is 130 - 10 - 20 = 100, so the text spans 80..120, one pad clear of the control.
    return fittedRowHeight(row) - m_fit.pad - labelHeight / 2;
}

float OptionView::rightMargin() const
{
    // The larger of the two, not their sum: a safe-area inset narrower than the usual margin
    // changes nothing.
    return std::max(90 * m_fScale, AdmobHelper::deviceSafeAreaInsetsRight());
}

void OptionView::build(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData, bool fromMainMenu)
{
    buildView(delegate, scale, gameData, fromMainMenu);
}

void OptionView::buildView(OptionViewRemovedDelegate *delegate, float scale, CGameData *gameData, bool fromMainMenu)
{
    m_playerPageClosed.view = this;
    if (hasMoreOptionsRow() || m_bPlayerPage)
        m_playerOptions = LoadPlayerOptions();
    m_pDelegate = delegate;
    m_bFromMainMenu = fromMainMenu;
    m_fScale = 1.2f * scale;
    zge::Director *director = zge::Director::getInstance();
    const zge::Size visible = director->getVisibleSize();
    m_fScreenWidth = visible.width;
    m_fScreenHeight = visible.height;
    m_pGameData = gameData;
    if (!m_pGameData)
        zge::logMessage("OptionView: built without game data; settings are not saved");
    // Taken once the settings pointer is stored, because language() reads it. viewPullUpStop
    // compares against this value at closing.
    m_nInitLanguage = language();
    if (zarn::KeepsPhoneMinimums(visible.width, visible.height)) {
        // As large from the table as from the main menu, whose scale its mode buttons set.
        float menu = visible.height / 8 / kMenuButtonPx[1];
        // On a tall screen the width limits the button: at 720 x 1600 the height gives 1600 / 8 /
        // 450 = 0.444 but the width 0.8 * 720 / 1350 = 0.427, so 0.427 is used.
        if (zarn::IsPortraitScreen(visible.width, visible.height))
            menu = std::min(menu, 0.8f * visible.width / kMenuButtonPx[0]);
        m_fScale = std::max(m_fScale, 1.2f * menu);
        // Must come before the table is created, since cellSize answers from these measurements.
        // It also needs the final m_fScale and the settings pointer.
        fitRows(visible.width);
    }

    const float w = m_fScreenWidth, h = m_fScreenHeight;
    float bgHeight = 1200.0f;
    if (zge::Sprite *bg = zge::Sprite::create("set_background.png")) {
        const zge::Size size = bg->getContentSize();
        if (size.width > 0 && size.height > 0) {
            // Stretched separately in x and y to cover the screen. The list area scales with the
            // height alone, so k below uses the image's height; 1200 stands in when the image
            // can't be loaded.
            bg->setScale(w / size.width, h / size.height);
            bgHeight = size.height;
        }
        bg->setPosition(w / 2, h / 2);
        addChild(bg, 0);
    }

    // The table fills the background's list area: top at 1046 and 864 high, in its own pixels.
    const float k = h / bgHeight;
    // With a screen height of 720 and a 1200-high background, k is 0.6: the list is 518.4 high and
    // its lower edge lies at 182 * 0.6 = 109.2.
    m_pTable = zge::TableView::create(this, {w, 864 * k});
    if (m_pTable) {
        // An own reference keeps m_pTable valid for later reloads whatever happens to the node
        // tree; the destructor releases it.
        m_pTable->retain();
        m_pTable->setFillOrder(zge::TableFillOrder::TopDown);
        m_pTable->setPosition(0, 1046 * k - 864 * k);
        m_pTable->setDelegate(this);
        addChild(m_pTable, 1);
    }

    if (zge::Node *back = makeButton("back_btn_up_0.png", "back_btn_down_0.png", m_fit.on ? m_fit.back : m_fScale,
                                     [this](zge::Ref *s, zge::ControlEvent e) { backBtnDown(s, e); })) {
        const zge::Size size = back->getBoundingBox().size;
        // Placed relative to the list's lower edge, so it moves with the background's scale.
        // Without a table that edge counts as 0.
        back->setPosition(w - size.width, (m_pTable ? m_pTable->getPositionY() : 0) - size.height / 1.3f);
        addChild(back, 0);
    }

    // The view starts one full screen height up and slides down to the origin; ExitThisView makes
    // the same move in reverse.
    setPosition(0, h);
    runAction(zge::MoveTo::create(kSlideSeconds, {0, 0}));

    // The back key takes the same path as the back button, so m_bClosing guards both.
    ListenForBackKey(this, [this] { ExitThisView(); });
}

// ---- closing -----------------------------------------------------------------------------

void OptionView::backBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    if (!dynamic_cast<zge::Button *>(sender))
        return;
    ExitThisView();
}

void OptionView::ExitThisView()
{
    // A second press during the slide is ignored; otherwise it would restart the movement and
    // delay the removal. The flag also keeps addConfirmView from opening a dialog while the view
    // leaves.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The opening slide may still be running, and two moves on one node would both set its
    // position.
    stopAllActions();
    // The removal is the second step of the sequence, so it runs once the view has left the
    // screen.
    runAction(zge::Sequence::create(zge::MoveTo::create(kSlideSeconds, {0, m_fScreenHeight}),
                                    zge::CallFuncN::create([this](zge::Node *n) { viewPullUpStop(n); })));
}

void OptionView::viewPullUpStop(zge::Node *node)
{
    if (!dynamic_cast<zge::Layer *>(node))
        return;
    // Alive until the opener has been told.
    zge::RefPtr<zge::Node> keep(node);
    node->removeFromParent();
    // Compares the languages at opening and closing, not the number of changes: switching from
    // English to Chinese and back reports false.
    if (m_pDelegate)
        m_pDelegate->OptionViewRemoved(m_nInitLanguage != language());
}

// ---- table callbacks ---------------------------------------------------------------------

size_t OptionView::cellCount(zge::TableView *)
{
    if (m_bPlayerPage)
        return kPlayerPageRows;
    return m_bFromMainMenu ? 10 : 9;
}

// Takes a cell index, converts it to a row for the fitted height, and records that height under
// the cell index as a side effect.
zge::Size OptionView::cellSize(zge::TableView *table, size_t idx)
{
    const float height = fittedRowHeight(rowOfCell(static_cast<int>(idx)));
    if (idx < 10)
        m_fRowHeight[idx] = height;
    return {table ? table->getViewSize().width : m_fScreenWidth, height};
}

// Builds one cell: the index goes into its tag, then come the background bar, the label and the
// control. It runs again for the rows on each reload, so the controls read their state from the
// settings here and keep none of their own.
zge::TableViewCell *OptionView::cellAt(zge::TableView *table, size_t idx)
{
    zge::TableViewCell *cell = table->emptyCell();
    if (!cell)
        return nullptr;
    const int i = static_cast<int>(idx);
    // Set before any builder runs: drawRowLabel and addRowFocusStop read the tag to find their
    // row, and cellTouched does so on a press.
    cell->setTag(i);
    const zge::Size size = cellSize(table, idx);
    if (m_bPlayerPage)
        return playerOptionsCellAt(table, cell, i);

    // The two bar images alternate by cell index, stretched to the cell's size; cells 4 and 9 get
    // none.
    if (i != 4 && i != 9) {
        if (zge::Sprite *bar = zge::Sprite::create(i % 2 ? "set_table_bar_1.png" : "set_table_bar_0.png")) {
            const zge::Size bs = bar->getContentSize();
            if (bs.width > 0 && bs.height > 0)
                bar->setScale(size.width / bs.width, size.height / bs.height);
            bar->setPosition(size.width / 2, size.height / 2);
            cell->addChild(bar);
        }
    }

    // From the table the clear-data row is left out and the later rows move up by one.
    const int row = (m_bFromMainMenu || i < kClearData) ? i : i + 1;
    switch (row) {
    case kVolume:
        makeVolumeCell(table, cell, i);
        break;
    case kSpeed:
        makeSpeedCell(table, cell, i);
        break;
    case kAutoPass:
        makeAutoPassCell(table, cell, i);
        break;
    case kFlushCompare:
        makeSelFiveSameSuitCompareCell(table, cell, i);
        break;
    case kLanguage:
        makeSelLanguageCell(table, cell, i);
        break;
    case kClearData:
        makeClearDataCell(table, cell, i);
        break;
    case kMailMe:
        makeMailMeCell(table, cell, i);
        break;
    case kMailFriend:
        makeMailFriendCell(table, cell, i);
        break;
    case kVersion:
        makeVersionCell(table, cell, i);
        break;
    case kEmpty:
        // The empty row stays blank unless there are more options to open; cellTouched tests the
        // same condition, so the row reacts just when it shows something.
        if (hasMoreOptionsRow())
            makeMoreOptionsCell(table, cell, i);
        break;
    default:
        break;
    }
    cell->setCascadeOpacityEnabled(true);
    return cell;
}

// Reached by touch through the table and by key through the focus stop of a row. The tag is turned
// back into a row number first, so the same cell index leads to the right action from either
// opener. Rows that aren't listed below do nothing when pressed.
void OptionView::cellTouched(zge::TableView *, zge::TableViewCell *cell)
{
    if (!cell)
        return;
    const int tag = cell->getTag();
    if (m_bPlayerPage)
        return;
    const int row = (m_bFromMainMenu || tag < kClearData) ? tag : tag + 1;
    if (row == kEmpty && hasMoreOptionsRow())
        openPlayerOptions();
    else if (row == kClearData)
        addConfirmView();
    else if (row == kMailMe)
        AdmobHelper::contactMeWithMail(language());
    else if (row == kMailFriend)
        AdmobHelper::shareWithFriendsByMail(language());
}

// ---- cell builders -----------------------------------------------------------------------

void OptionView::drawRowLabel(zge::TableViewCell *cell, const std::string &text)
{
    // Relies on the tag set in cellAt.
    const int row = rowOfCell(cell->getTag());
    const bool wraps = m_fit.on && row >= 0 && row < 10 && m_fit.wraps[row];
    const float room = m_fScreenWidth - m_fit.margin - AdmobHelper::deviceSafeAreaInsetsLeft() - rightMargin();
    zge::Label *label = makeRowLabel(text, wraps ? room : 0);
    if (!label)
        return;
    label->setColor(kLabelColor);
    if (m_fit.on) {
        // Fitted labels are anchored at their vertical middle because labelY returns a centre. The
        // unfitted branch anchors at the bottom-left corner, 36 units up, which is the lower
        // padding counted in rowHeight.
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(m_fit.margin + AdmobHelper::deviceSafeAreaInsetsLeft(),
                           labelY(row, label->getContentSize().height));
    } else {
        label->setAnchorPoint({0, 0});
        label->setPosition(50 * m_fScale + AdmobHelper::deviceSafeAreaInsetsLeft(), 36 * m_fScale);
    }
    cell->addChild(label);
}

void OptionView::makeVolumeCell(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    drawRowLabel(cell, kRowText[kVolume][language()]);
    zge::Slider *slider = makeSlider(kVolumeMin, kVolumeMax, m_pGameData ? m_pGameData->getVolume() : 1.0f);
    if (!slider)
        return;
    // The tag has to be set before placeRightControl, which uses it to pick the row's height.
    slider->setTag(kVolumeSliderTag);
    placeRightControl(table, slider);
    cell->addChild(slider);
}

void OptionView::makeSpeedCell(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    drawRowLabel(cell, kRowText[kSpeed][language()]);
    // Right is faster: the slider shows 5 - speed.
    const float speed = m_pGameData ? m_pGameData->getSpeed() : 2.0f;
    // A stored speed of 2 appears at 5 - 2 = 3. The range 1..4 maps onto itself, and
    // sliderValueChanged applies the same subtraction to get back.
    zge::Slider *slider = makeSlider(kSpeedMin, kSpeedMax, kSpeedMax + kSpeedMin - speed);
    if (!slider)
        return;
    slider->setTag(kSpeedSliderTag);
    placeRightControl(table, slider);
    cell->addChild(slider);
}

void OptionView::makeAutoPassCell(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    const int lang = language();
    drawRowLabel(cell, kRowText[kAutoPass][lang]);
    zge::Label *on = makeSwitchCaption(kSwitchOn[lang], kSwitchOnColor);
    zge::Label *off = makeSwitchCaption(kSwitchOff[lang], kLabelColor);
    zge::Switch *sw = makeSwitch(on, off, m_pGameData && m_pGameData->isAutoPass());
    if (!sw)
        return;
    placeRightControl(table, sw);
    cell->addChild(sw);
}

void OptionView::makeSelFiveSameSuitCompareCell(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    const int lang = language();
    drawRowLabel(cell, kRowText[kFlushCompare][lang]);
    // The segments get a layer of their own, because makeSegementedControl clears its parent first
    // and would otherwise delete the row's label and bar.
    zge::Layer *group = zge::Layer::create();
    if (!group)
        return;
    group->setCascadeOpacityEnabled(true);
    cell->addChild(group);
    const bool bySuit = m_pGameData && m_pGameData->isFiveSameSuitCompareBySuit();
    makeSegementedControl(group, {kFlushCaptions[0][lang], kFlushCaptions[1][lang]}, &OptionView::segmentAction_setFSSC,
                          table->getViewSize().width - rightMargin(), controlY(kFlushCompare), bySuit ? 1 : 0);
}

void OptionView::makeSelLanguageCell(zge::TableView *table, zge::TableViewCell *cell, int idx)
{
    const int lang = language();
    drawRowLabel(cell, kRowText[kLanguage][lang]);
    zge::Layer *group = zge::Layer::create();
    if (!group)
        return;
    group->setCascadeOpacityEnabled(true);
    cell->addChild(group);
    // The language number serves directly as the selected segment, so the order of the captions
    // must match the numbering of the languages.
    makeSegementedControl(group, {kLanguageCaptions[0], kLanguageCaptions[1], kLanguageCaptions[2]},
                          &OptionView::segmentAction_setSSJB, table->getViewSize().width - rightMargin(),
                          controlY(kLanguage), lang);
}

void OptionView::addRowFocusStop(zge::TableView *table, zge::TableViewCell *cell)
{
    // The row is pressed by touch through the table's delegate; the keyboard presses it the same way.
    const zge::Size size = cellSize(table, static_cast<size_t>(cell->getTag()));
    zge::FocusProxy *stop = zge::FocusProxy::create(size, [this, table, cell] { cellTouched(table, cell); });
    if (!stop)
        return;
    stop->setPosition(size.width / 2, size.height / 2);
    cell->addChild(stop);
}

void OptionView::makeClearDataCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, kRowText[kClearData][language()]);
    addRowFocusStop(table, cell);
}

void OptionView::makeMailMeCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, std::string(kRowText[kMailMe][language()]) + ContactAddress());
    addRowFocusStop(table, cell);
}

void OptionView::makeMailFriendCell(zge::TableView *table, zge::TableViewCell *cell, int)
{
    drawRowLabel(cell, kRowText[kMailFriend][language()]);
    addRowFocusStop(table, cell);
}

void OptionView::makeVersionCell(zge::TableView *, zge::TableViewCell *cell, int)
{
    char text[32];
    std::snprintf(text, sizeof text, kRowText[kVersion][language()], kAppVersion);
    drawRowLabel(cell, text);
}

// Draws a row of buttons ending at x, with the selected one in the pressed image. The buttons hold
// no selected state: a press changes the setting and the table is rebuilt with the new index. An
// index outside the list selects nothing.
void OptionView::makeSegementedControl(zge::Node *layer, const std::vector<std::string> &captions,
                                       SegmentHandler handler, float x, float y, int selectedIndex)
{
    if (!layer)
        return;
    layer->removeAllChildren();
    const float n = static_cast<float>(captions.size());
    for (size_t i = 0; i < captions.size(); ++i) {
        const bool selected = static_cast<int>(i) == selectedIndex;
        const char *image = selected ? "segmentedDown.png" : "segmentedUp.png";
        const float scale = m_fit.on ? m_fit.segment : m_fScale;
        zge::Node *button = makeButton(image, image, scale,
                                       [this, handler](zge::Ref *s, zge::ControlEvent e) { (this->*handler)(s, e); });
        if (!button)
            continue;
        // The handlers read the chosen option from this tag.
        button->setTag(static_cast<int>(i));
        const float w = button->getBoundingBox().size.width;
        // Right-aligned placement by centres: with x = 600, three buttons of width 100 stand at
        // 350, 450 and 550, so the last one ends exactly at 600.
        button->setPosition(x - n * w + static_cast<float>(i) * w + w / 2, y);
        layer->addChild(button);

        // The caption is a sibling of the button, not its child, so the button's scale doesn't
        // apply and the font size is multiplied by it here. Being added after the button, it is
        // drawn over the image.
        zge::Label *caption = zge::Label::create(captions[i], kFont, 60 * scale, {0, 0}, zge::TextHAlignment::Left,
                                                 zge::TextVAlignment::Center);
        if (!caption)
            continue;
        caption->setColor(selected ? kSelectedCaptionColor : kLabelColor);
        caption->setPosition(button->getPosition());
        layer->addChild(caption);
    }
}

// ---- controls ----------------------------------------------------------------------------

zge::Node *OptionView::makeButton(const char *upImage, const char *downImage, float scale,
                                  const zge::ControlHandler &handler)
{
    return CreateImageButton(upImage, downImage, scale, handler);
}

zge::Slider *OptionView::makeSlider(float minimum, float maximum, float value)
{
    zge::Slider *slider = zge::Slider::create("radio_bg_off.png", "radio_bg_on.png", "radio_circle_on.png");
    if (!slider)
        return nullptr;
    slider->setCascadeOpacityEnabled(true);
    slider->setScale(m_fit.on ? m_fit.slider : m_fScale);
    slider->setMinimumValue(minimum);
    slider->setMaximumValue(maximum);
    slider->setValue(value);
    // Attached after the starting value is set, so building a row can't send a change back into
    // the settings.
    slider->addHandler(zge::ControlEvent::ValueChanged,
                       [this](zge::Ref *sender, zge::ControlEvent e) { sliderValueChanged(sender, e); });
    return slider;
}

zge::Label *OptionView::makeSwitchCaption(const char *text, const zge::Color3B &color)
{
    // The switch is drawn at m_fScale (about 0.24 on 720 lines). A 60 px raster shrunk that far
    // by nearest sampling loses the thin horizontal strokes of the Song face (the bars of
    // "开"), so the text is rasterised at 60 x m_fScale and the label scaled back by
    // 1 / m_fScale: the same size on screen, drawn pixel for pixel.
    const float shown = m_fit.on ? m_fit.toggle : m_fScale;
    // Guards the division below against a scale of 0. For a scale of 0.24 the text is rasterised
    // at 14.4 pixels and the label enlarged by about 4.17, which the switch's own 0.24 cancels.
    const float scale = shown > 0 ? shown : 1.0f;
    zge::Label *label = zge::Label::create(text, kFont, kSwitchCaptionSize * scale, {0, 0}, zge::TextHAlignment::Left,
                                           zge::TextVAlignment::Top);
    if (!label)
        return nullptr;
    label->setColor(color);
    label->setScale(1.0f / scale);
    return label;
}

zge::Switch *OptionView::makeSwitch(zge::Label *onCaption, zge::Label *offCaption, bool on)
{
    zge::Switch *sw = zge::Switch::create("switch_bg_mask.png", "switch_bg_on.png", "switch_bg_off.png",
                                          "switch_circle_on.png", onCaption, offCaption);
    if (!sw)
        return nullptr;
    sw->setCascadeOpacityEnabled(true);
    sw->setScale(m_fit.on ? m_fit.toggle : m_fScale);
    sw->setOn(on);
    // As with the sliders, the handler comes after setOn, so showing the stored state isn't taken
    // for a change by the player.
    sw->addHandler(zge::ControlEvent::ValueChanged,
                   [this](zge::Ref *sender, zge::ControlEvent e) { switchAction(sender, e); });
    return sw;
}

void OptionView::placeRightControl(zge::TableView *table, zge::Node *control)
{
    const float viewWidth = table ? table->getViewSize().width : m_fScreenWidth;
    if (m_fit.on) {
        // The row is the cell the control goes into, by the control's kind.
        const int row = dynamic_cast<zge::Switch *>(control)
                            ? kAutoPass
                            : (control->getTag() == kSpeedSliderTag ? kSpeed : kVolume);
        // Half of the scaled width is subtracted so that the right edge meets the margin: in a
        // view 1280 wide with a margin of 30, a 640-pixel slider at 0.25 is 160 wide and gets x =
        // 1170.
        control->setPosition(viewWidth - rightMargin() - control->getContentSize().width * control->getScaleX() / 2,
                             controlY(row));
        return;
    }
    control->setPosition(viewWidth - rightMargin() - control->getContentSize().width * m_fScale / 2, rowHeight() / 2);
}

// One setting drives both sound effects and music.
void OptionView::applyVolume(float volume)
{
    zge::Audio &audio = zge::Audio::getInstance();
    audio.setEffectsVolume(volume);
    audio.setMusicVolume(volume);
}

// ---- control handlers --------------------------------------------------------------------

void OptionView::sliderValueChanged(zge::Ref *sender, zge::ControlEvent)
{
    auto *slider = dynamic_cast<zge::Slider *>(sender);
    if (!slider || !m_pGameData)
        return;
    if (slider->getTag() == kVolumeSliderTag) {
        // Stored and applied together, so the player hears the new level while the slider moves.
        const float volume = slider->getValue();
        m_pGameData->setVolume(volume);
        applyVolume(volume);
    } else if (slider->getTag() == kSpeedSliderTag) {
        // Undoes the mirroring of makeSpeedCell: the slider's right end, 4, stores 1, the shortest
        // discard interval.
        m_pGameData->setSpeed(kSpeedMax + kSpeedMin - slider->getValue());
    }
}

void OptionView::switchAction(zge::Ref *sender, zge::ControlEvent)
{
    auto *sw = dynamic_cast<zge::Switch *>(sender);
    if (sw && m_pGameData)
        m_pGameData->setAutoPass(sw->isOn());
}

void OptionView::segmentAction_setFSSC(zge::Ref *sender, zge::ControlEvent)
{
    auto *button = dynamic_cast<zge::Button *>(sender);
    if (!button)
        return;
    const bool bySuit = button->getTag() == 1;
    // The shared instance is kept in step (the rules of a match take the setting from the table's
    // own instance at each deal). Its setter saves its own copy of the settings, so it goes first
    // and the opener's full settings are what the file keeps.
    if (CGameData *shared = CGameData::getInstance(); shared && shared != m_pGameData)
        shared->setFiveSameSuitCompareBySuit(bySuit);
    if (m_pGameData)
        m_pGameData->setFiveSameSuitCompareBySuit(bySuit);
    reloadTableSoon();
}

void OptionView::segmentAction_setSSJB(zge::Ref *sender, zge::ControlEvent)
{
    auto *button = dynamic_cast<zge::Button *>(sender);
    if (!button || !m_pGameData)
        return;
    const int lang = button->getTag();
    // Keeps the stored number within the caption tables' range.
    if (lang < 0 || lang > 2)
        return;
    // Stored before the reload is scheduled, since both the measuring and the cell builders take
    // their texts from language().
    m_pGameData->setLanguage(lang);
    reloadTableSoon();
}

void OptionView::reloadTableSoon()
{
    // The sender is a button inside the table: rebuild the rows once its handler has returned.
    // The keyboard focus stays where it was (on the option just chosen, when chosen by key).
    scheduleOnce(
        [this](float) {
            if (!m_pTable)
                return;
            if (m_fit.on) // the labels of another language have other widths
                fitRows(m_fScreenWidth);
            // The focus has to be noted before reloadData replaces the cells it sits in, and
            // restored once the new ones exist. fitRows comes earlier still, because the reload
            // asks for the row sizes.
            const zarn::RowFocus place = zarn::FocusedRow(m_pTable);
            m_pTable->reloadData();
            zarn::RestoreRowFocus(m_pTable, place);
        },
        0.0f, "reloadTable");
}

// ---- clearing the records ----------------------------------------------------------------

void OptionView::addConfirmView()
{
    if (m_bClosing)
        return; // the view is pulling up: no dialog may outlive it
    ConfirmView *dialog = ConfirmView::create();
    // A back press on this dialog must never erase the records: it answers Cancel.
    if (!dialog || !dialog->init("clear_inquiry_msg_%d.png", this, 0.8f * m_fScale, language(), false))
        return;
    // An earlier dialog's reference is given up only after the new dialog was initialised, so a
    // failed init leaves m_pConfirm as it was.
    dropConfirmView();
    m_pConfirm = dialog;
    // Held until the dialog answers or this view is destroyed, so the destructor can still detach
    // it.
    m_pConfirm->retain();
    // Keeps the rows and the back key from reacting under the open dialog. Both answers call
    // resumeMainUIEvent; a new way to close the dialog must do so too, or the view stays deaf.
    pauseMainUIEvent();
}

// Gives up this view's reference and clears the pointer, so that the destructor doesn't release it
// a second time. It doesn't detach the delegate or take the dialog off the screen.
void OptionView::dropConfirmView()
{
    if (!m_pConfirm)
        return;
    m_pConfirm->release();
    m_pConfirm = nullptr;
}

void OptionView::pauseMainUIEvent()
{
    zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
}

void OptionView::resumeMainUIEvent()
{
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
}

// The dialog's confirming answer: the view becomes usable again, then the records are erased.
// Outside classic mode the kept deal goes with them.
void OptionView::inquiryOk()
{
    dropConfirmView();
    resumeMainUIEvent();
    if (m_pGameData)
        m_pGameData->clearData();
    // A deal kept in progress was dealt from the records just cleared.
    if (!IsClassicMode())
        zarn::DropKeptDeal();
}

// The declining answer, which a back press on the dialog also gives. It restores input and leaves
// the records and any kept deal untouched.
void OptionView::inquiryCancel()
{
    dropConfirmView();
    resumeMainUIEvent();
}
