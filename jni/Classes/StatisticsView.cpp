/*
 * Shows the player's deal statistics as a plate of ten rows with one column for free mode and one
 * for chip mode, plus a button that resets them. build loads the statistics, lays out the labels
 * for an upright or wide screen and lets fillValues write the numbers, which can be repeated
 * without a new layout. The reset button opens a confirm dialog and pauses this view's listeners;
 * inquiryOk and inquiryCancel are the two answers, and both drop the dialog and resume the
 * listeners. The language index and the scale are stored at the start of build because the label,
 * button and dialog code reads them later.
 */
#include "StatisticsView.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "LevelSetting.h"
#include "LevelTexts.h"
#include "ScreenControls.h"
#include "ScreenFit.h"

#include "zge/Director.h"
#include "zge/DrawNode.h"
#include "zge/EventDispatcher.h"
#include "zge/Label.h"
#include "zge/NineSlice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char *const kFont = "宋体";
// Each text table here is indexed by language in this order: English, Traditional Chinese,
// Simplified Chinese. The same index ends the reset button's and dialog's image names.
const char *const kTitle[3] = {"Statistics", "統計", "统计"};
// The first index is the mode, 0 for free and 1 for chips, matching the numbers used in SStatsKey.
const char *const kModeHead[2][3] = {{"Free mode (coins)", "自由模式（金幣）", "自由模式（金币）"},
                                     {"Chip mode (chips)", "籌碼模式（籌碼）", "筹码模式（筹码）"}};
constexpr int kRows = 10;
// The row order is tied to the case numbers in StatisticsValueText: moving or adding a row means
// changing both, and kRows with them.
const char *const kRowText[kRows][3] = {
    {"Deals played", "已玩牌局", "已玩牌局"},
    {"Deals won", "獲勝牌局", "获胜牌局"},
    {"Current winning streak", "目前連勝", "目前连胜"},
    {"Best winning streak", "最佳連勝", "最佳连胜"},
    {"Won", "贏得", "赢得"},
    {"Paid", "付出", "付出"},
    {"Best single deal", "單局最佳", "单局最佳"},
    {"Cards left when beaten (average)", "落敗時平均剩牌", "落败时平均剩牌"},
    {"Chip matches played", "已玩籌碼比賽", "已玩筹码比赛"},
    {"Chip matches won", "獲勝籌碼比賽", "获胜筹码比赛"},
};

const zge::Color3B kHeadColour{255, 222, 130};
const zge::Color3B kTextColour{90, 35, 5};
const zge::Color4F kPlateFill(0.96f, 0.90f, 0.77f, 0.96f);
const zge::Color4F kPlateEdge(0.85f, 0.65f, 0.23f, 1.0f);
const zge::Color4F kStripe(0.55f, 0.35f, 0.12f, 0.10f);

const char *LanguageHint(int language)
{
    return language == 1 ? "zh-tw" : language == 2 ? "zh-cn" : "";
}

// Builds the outline counterclockwise from the right edge, with seven points per corner, 15
// degrees apart. The centres must stay in the order top right, top left, bottom left, bottom
// right, since corner n sweeps from n * 90 degrees. The radius should not exceed half the shorter
// side, or the centres cross over.
void RoundRect(zge::DrawNode *node, float x0, float y0, float x1, float y1, float r, const zge::Color4F &colour)
{
    std::vector<zge::Vec2> points;
    const int steps = 6;
    const float cx[4] = {x1 - r, x0 + r, x0 + r, x1 - r}, cy[4] = {y1 - r, y1 - r, y0 + r, y0 + r};
    for (int corner = 0; corner < 4; ++corner) {
        for (int k = 0; k <= steps; ++k) {
            const float a = static_cast<float>((corner * 90 + k * 90.0 / steps) * 3.14159265358979 / 180.0);
            points.push_back({cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)});
        }
    }
    node->drawPolygon(points, colour);
}

std::string Count(std::int64_t n)
{
    return std::to_string(n);
}

} // namespace

// The text of one cell; mode 1 is the chip column. A dash marks a figure that does not exist for
// that column or has nothing to show yet.
std::string StatisticsValueText(const SDealStats &s, int row, int mode)
{
    char buf[64];
    switch (row) {
    case 0:
        return Count(s.nPlayed);
    case 1:
        // The cast matches %lld on platforms where the 64-bit type is a plain long. A cell reads
        // like "12 (40%)".
        std::snprintf(buf, sizeof buf, "%lld (%.0f%%)", static_cast<long long>(s.nWon), s.WinRate());
        return buf;
    case 2:
        return Count(s.nStreak);
    case 3:
        return Count(s.nBestStreak);
    case 4:
        // The sign is added only above zero, so an untouched record shows 0 and not +0.
        return s.nGained > 0 ? "+" + Count(s.nGained) : "0";
    case 5:
        return s.nPaid > 0 ? "-" + Count(s.nPaid) : "0";
    case 6:
        return s.nBestDeal > 0 ? "+" + Count(s.nBestDeal) : "-";
    case 7:
        // Without a lost deal there is nothing to average.
        if (s.nLostDeals == 0)
            return "-";
        std::snprintf(buf, sizeof buf, "%.1f", s.AverageCardsLeft());
        return buf;
    case 8:
        // Chip matches exist only in chip mode, so the free column gets a dash in this row and the
        // next.
        return mode == 1 ? Count(s.nChipMatches) : "-";
    case 9:
        return mode == 1 ? Count(s.nChipMatchesWon) : "-";
    default:
        return "";
    }
}

StatisticsView::~StatisticsView()
{
    // An open dialog has this view as its delegate, so it must be detached before the view is
    // gone.
    dropConfirmView();
}

// align is negative for left, 0 for centre and positive for right. The anchor follows it, so the x
// given to setPosition is the text's left edge, middle or right edge. Returns null when the label
// cannot be created.
zge::Label *StatisticsView::makeLabel(const std::string &text, float size, const zge::Color3B &colour, int align)
{
    zge::Label *label = zge::Label::create(text, kFont, size, {0, 0},
                                           align < 0   ? zge::TextHAlignment::Left
                                           : align > 0 ? zge::TextHAlignment::Right
                                                       : zge::TextHAlignment::Center,
                                           zge::TextVAlignment::Center);
    if (!label)
        return nullptr;
    if (*LanguageHint(m_nLanguage))
        label->setLanguageHint(LanguageHint(m_nLanguage));
    label->setColor(colour);
    label->setAnchorPoint({align < 0 ? 0.0f : align > 0 ? 1.0f : 0.5f, 0.5f});
    return label;
}

void StatisticsView::build(zge::Layer *parent, float scale, int language)
{
    // An index outside 0 to 2 falls back to English, which keeps the table lookups in range.
    m_nLanguage = (language >= 0 && language <= 2) ? language : 0;
    m_fScale = scale;
    m_stats = CPlayerStats::Load();
    buildView(parent, scale);

    const zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    const float insetL = AdmobHelper::deviceSafeAreaInsetsLeft(), insetR = AdmobHelper::deviceSafeAreaInsetsRight();
    // Between the background's wooden bands: the header ends at 80/1080 of the height, the footer
    // starts at 124/1080 from the bottom.
    const float top = H * (1.0f - 90.0f / 1080.0f), bottom = H * (134.0f / 1080.0f);
    // Upright, the width holds the rows: the text is sized to it (never under a phone's smallest
    // text) and the labels and heads wrap within their columns.
    const bool upright = zarn::IsPortraitScreen(W, H);
    // Zero switches the minimum off: the max calls below then change nothing.
    const float minText = zarn::KeepsPhoneMinimums(W, H) ? zarn::MinTextPx() : 0.0f;
    const float titleSize = std::round(0.055f * H);
    const float roomW = W - insetL - insetR - 0.04f * W;
    float headSize = std::round(0.032f * H), rowSize = std::round(0.031f * H);
    // On an upright 1080 by 1920 screen without insets, roomW is 1036.8, so the size is 43 rather
    // than the 60 that the height alone would give.
    if (upright)
        headSize = rowSize = std::round(std::min(rowSize, roomW / 24.0f));
    // The minimum is applied after the fitting and rounded up, so neither step can push the text
    // below it.
    headSize = std::max(headSize, std::ceil(minText));
    rowSize = std::max(rowSize, std::ceil(minText));
    // On a 1920 by 1080 screen without insets or a higher minimum, the row size is 33 and the
    // plate 1386 wide, running from 267 to 1653.
    const float plateW = std::min(roomW, 42.0f * rowSize);
    const float plateX0 = insetL + (W - insetL - insetR - plateW) / 2, plateX1 = plateX0 + plateW;

    // Against a level other than Classic the title names it: its deals are counted apart.
    std::string heading = kTitle[m_nLanguage];
    // Classic mode counts as the Classic level whatever level is chosen. fillValues makes the same
    // choice, and the two must agree or the title would name another level than the numbers.
    const ESeatLevel level = IsClassicMode() ? ESeatLevel::Classic : zarn::ChosenSeatLevel();
    if (level != ESeatLevel::Classic)
        heading += std::string(" · ") + OpponentsCaption(level, m_nLanguage);
    if (zge::Label *title = makeLabel(heading, titleSize, kHeadColour, 0)) {
        title->setPosition(W / 2, top - 0.6f * titleSize);
        addChild(title, 2);
    }
    const float plateTop = top - 1.3f * titleSize, plateBottom = bottom;
    if (zge::DrawNode *plate = zge::DrawNode::create()) {
        // The edge is a larger plate drawn first, with the fill laid over it. Both the sides and
        // the radius grow by 3, so the border is equally wide around the corners.
        RoundRect(plate, plateX0 - 3, plateBottom - 3, plateX1 + 3, plateTop + 3, 0.6f * rowSize + 3, kPlateEdge);
        RoundRect(plate, plateX0, plateBottom, plateX1, plateTop, 0.6f * rowSize, kPlateFill);
        addChild(plate, 1);
        // The column heads take 1.4 row heights and the rows one each, so the plate is divided by
        // 11.4. The same formula below must stay in step, or the text leaves its stripes.
        const float rowH = (plateTop - plateBottom) / (kRows + 1.4f);
        for (int r = 0; r < kRows; r += 2) {
            const float y1 = plateTop - (1.4f + r) * rowH, y0 = y1 - rowH;
            std::vector<zge::Vec2> stripe = {
                {plateX0 + 8, y0}, {plateX1 - 8, y0}, {plateX1 - 8, y1}, {plateX0 + 8, y1}};
            plate->drawPolygon(stripe, kStripe);
        }
    }
    const float rowH = (plateTop - plateBottom) / (kRows + 1.4f);
    const float labelX = plateX0 + 0.8f * rowSize;
    // These are the right edges of the value columns, whose labels are aligned right.
    const float freeX = plateX0 + (upright ? 0.76f : 0.68f) * plateW, chipX = plateX1 - 0.8f * rowSize;
    // Upright, the label column ends 0.24 of the plate width before freeX and the values take
    // 0.22, leaving a gap of 0.02: 20 pixels on a plate 1000 wide.
    const float labelW = upright ? freeX - 0.24f * plateW - labelX : 0.0f;
    const float valueW = upright ? 0.22f * plateW : 0.0f;
    for (int mode = 0; mode < 2; ++mode) {
        if (zge::Label *head = makeLabel(kModeHead[mode][m_nLanguage], headSize, kTextColour, 1)) {
            if (upright)
                head->setWidth(valueW);
            head->setPosition(mode == 0 ? freeX : chipX, plateTop - 0.7f * rowH);
            addChild(head, 2);
        }
    }
    for (int r = 0; r < kRows; ++r) {
        const float y = plateTop - (1.4f + r + 0.5f) * rowH;
        zge::Label *label = makeLabel(kRowText[r][m_nLanguage], rowSize, kTextColour, -1);
        zge::Label *free = makeLabel("", rowSize, kTextColour, 1);
        zge::Label *chip = makeLabel("", rowSize, kTextColour, 1);
        // Labels are stored in threes or not at all, so the three lists keep equal lengths;
        // fillValues and shownRows use one index for all of them.
        if (!label || !free || !chip)
            continue;
        if (upright)
            label->setWidth(labelW);
        label->setPosition(labelX, y);
        free->setPosition(freeX, y);
        chip->setPosition(chipX, y);
        addChild(label, 2);
        addChild(free, 2);
        addChild(chip, 2);
        m_vRowLabels.push_back(label);
        m_vFreeValues.push_back(free);
        m_vChipValues.push_back(chip);
    }
    fillValues();

    char up[32], down[32];
    std::snprintf(up, sizeof up, "stats_reset_up_%d.png", m_nLanguage);
    std::snprintf(down, sizeof down, "stats_reset_down_%d.png", m_nLanguage);
    // On screens that keep phone minimums the button is enlarged until its image reaches the
    // smallest touch height: an image 60 high with a minimum of 90 needs a scale of at least 1.5.
    // The floor of 1 on the height prevents a division by zero.
    float resetScale = scale;
    if (zarn::KeepsPhoneMinimums(W, H))
        if (zge::NineSlice *measure = zge::NineSlice::create(up))
            resetScale = std::max(scale, zarn::MinTouchPx() / std::max(1.0f, measure->getContentSize().height));
    if (zge::Button *reset = CreateImageButton(
            up, down, resetScale, [this](zge::Ref *sender, zge::ControlEvent e) { resetBtnDown(sender, e); })) {
        // In the footer, across from the back button (which stands its own height up).
        const zge::Size size = reset->getBoundingBox().size;
        // The reset button's own height stands in when the back button's image cannot be loaded.
        float backHeight = size.height;
        if (zge::NineSlice *back = zge::NineSlice::create("back_btn_up_0.png"))
            backHeight = back->getContentSize().height * scale;
        // The second value keeps the button's lower edge at least 1 % of the screen height above
        // the bottom when the back button is low.
        reset->setPosition(insetL + 0.04f * W + size.width / 2, std::max(backHeight, size.height / 2 + 0.01f * H));
        addChild(reset, 2);
    }
}

void StatisticsView::fillValues()
{
    // The numbers of the opponents' level the player has chosen.
    const std::string level =
        zarn::StatisticsLevelName(IsClassicMode() ? ESeatLevel::Classic : zarn::ChosenSeatLevel());
    // Key 0 is free mode and key 1 chip mode, both at the same level.
    const SDealStats free = m_stats.Get(SStatsKey{0, level}), chip = m_stats.Get(SStatsKey{1, level});
    for (size_t r = 0; r < m_vFreeValues.size(); ++r) {
        m_vFreeValues[r]->setString(StatisticsValueText(free, static_cast<int>(r), 0));
        m_vChipValues[r]->setString(StatisticsValueText(chip, static_cast<int>(r), 1));
    }
}

// Reads the texts back from the labels, one string per row, such as "Deals played|12|3".
std::vector<std::string> StatisticsView::shownRows() const
{
    std::vector<std::string> out;
    for (size_t r = 0; r < m_vRowLabels.size(); ++r)
        out.push_back(m_vRowLabels[r]->getString() + "|" + m_vFreeValues[r]->getString() + "|" +
                      m_vChipValues[r]->getString());
    return out;
}

void StatisticsView::resetBtnDown(zge::Ref *, zge::ControlEvent)
{
    // A further press while the dialog is open is ignored, so there is one dialog at a time.
    if (m_pConfirm)
        return;
    ConfirmView *dialog = ConfirmView::create();
    // The back key on this dialog keeps the statistics: it answers Cancel.
    if (!dialog || !dialog->init("stats_reset_msg_%d.png", this, 0.96f * m_fScale, m_nLanguage, false))
        return;
    m_pConfirm = dialog;
    // This reference keeps the pointer valid until dropConfirmView releases it. The listeners are
    // paused only once the dialog is up; pausing before a failed init would leave the view without
    // an answer to resume it.
    m_pConfirm->retain();
    zge::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(this, true);
}

void StatisticsView::dropConfirmView()
{
    if (!m_pConfirm)
        return;
    // Detached before the release because the dialog may live on through other references and must
    // not call back into this view. Clearing the pointer makes a second call harmless and lets the
    // reset button open a new dialog.
    m_pConfirm->detachDelegate();
    m_pConfirm->release();
    m_pConfirm = nullptr;
}

void StatisticsView::inquiryOk()
{
    dropConfirmView();
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
    m_stats.Reset();
    // Saved at once; otherwise the next build would load the old numbers again.
    m_stats.Save();
    fillValues();
}

// Leaves the statistics as they are, in memory and in storage.
void StatisticsView::inquiryCancel()
{
    dropConfirmView();
    zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(this, true);
}
