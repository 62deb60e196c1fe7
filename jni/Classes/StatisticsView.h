// The statistics panel, opened from the main menu outside classic mode: per mode (and, once the
// table has opponent levels, per level) the deals played and won, the streaks, the points or chips
// won and paid, the best deal, the cards left when beaten and the chip matches. It drops in like
// the help panel; its reset button asks first, in the confirmation dialog.
#ifndef ZARN_STATISTICS_VIEW_H
#define ZARN_STATISTICS_VIEW_H

#include "ConfirmView.h"
#include "PlayerStats.h"
#include "PullDownView.h"

#include <string>
#include <vector>

namespace zge {
class Label;
}

class StatisticsView : public PullDownView, public ConfirmViewDelegate
{
public:
    ZGE_CREATE_FUNC(StatisticsView)
    ~StatisticsView() override;

    // Builds the panel over `parent` (whose input pauses while it is open) in the language, at the
    // menu's scale, and starts its entrance; the caller adds it to `parent`.
    void build(zge::Layer *parent, float scale, int language);

    void resetBtnDown(zge::Ref *sender, zge::ControlEvent controlEvent);
    void inquiryOk() override;
    void inquiryCancel() override;

    // The texts shown, row by row ("label|free|chip"), for tests.
    std::vector<std::string> shownRows() const;
    const CPlayerStats &getStats() const { return m_stats; }

private:
    void fillValues();
    zge::Label *makeLabel(const std::string &text, float size, const zge::Color3B &colour, int align);
    void dropConfirmView();

    CPlayerStats m_stats;
    int m_nLanguage = 0;
    float m_fScale = 1.0f;
    std::vector<zge::Label *> m_vRowLabels;  // children
    std::vector<zge::Label *> m_vFreeValues; // children
    std::vector<zge::Label *> m_vChipValues; // children
    ConfirmView *m_pConfirm = nullptr;       // the open reset dialog, retained until it answers
};

// One value as the panel shows it, for row `row` (0..9) of `stats`; "-" for a chip-match row of
// free mode.
std::string StatisticsValueText(const SDealStats &stats, int row, int mode);

#endif
