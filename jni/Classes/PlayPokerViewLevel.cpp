// The opponents' level at the table: the computer seats' choosers for each deal, the caption
// beside the score panel (for a level other than Classic), and the leaderboards kept to matches at the Classic level.
#include "PlayPokerView.h"

#include "AdmobHelper.h"
#include "ClassicMode.h"
#include "LevelSetting.h"
#include "LevelTexts.h"
#include "ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace {

const char *const kCaptionFont = "宋体";
const zge::Color3B kCaptionColor(245, 222, 183);

} // namespace

CLevelChooser::EMode PlayPokerView::s_eLevelChooserMode = CLevelChooser::EMode::Thread;

void PlayPokerView::setLevelChooserMode(CLevelChooser::EMode mode)
{
    s_eLevelChooserMode = mode;
}

void PlayPokerView::applySeatLevel(std::uint64_t matchSeed)
{
    setSeatLevel(IsClassicMode() ? ESeatLevel::Classic : zarn::ChosenSeatLevel(), matchSeed);
}

void PlayPokerView::setSeatLevel(ESeatLevel level, std::uint64_t matchSeed)
{
    const bool changed = level != m_eSeatLevel || (!m_pLevelCaption && level != ESeatLevel::Classic);
    m_eSeatLevel = level;
    for (int p = 1; p <= 3; ++p) {
        std::unique_ptr<CLevelChooser> &chooser = m_apLevelChooser[p];
        if (chooser && chooser->Level() != level) {
            m_match.RemoveObserver(chooser.get());
            if (m_pChooser[p] == chooser.get())
                m_pChooser[p] = nullptr;
            chooser.reset();
        }
        // Classic seats choose with their own strategy, inside the table's frame, as always.
        if (level == ESeatLevel::Classic)
            continue;
        if (!chooser) {
            chooser.reset(new CLevelChooser(p, level, s_eLevelChooserMode));
            m_match.AddObserver(chooser.get());
        }
        m_pChooser[p] = chooser.get();
        chooser->NewMatch(MixSeed(matchSeed, static_cast<std::uint64_t>(p)));
    }
    if (changed)
        layLevelCaption();
}

void PlayPokerView::dropLevelChoosers()
{
    for (int p = 1; p <= 3; ++p) {
        if (!m_apLevelChooser[p])
            continue;
        m_match.RemoveObserver(m_apLevelChooser[p].get());
        if (m_pChooser[p] == m_apLevelChooser[p].get())
            m_pChooser[p] = nullptr;
        if (m_pAsked == m_apLevelChooser[p].get())
            m_pAsked = nullptr;
        m_apLevelChooser[p].reset();
    }
}

void PlayPokerView::layLevelCaption()
{
    if (IsClassicMode() || !m_pJifenPannel || !m_pGameData)
        return;
    if (m_pLevelCaption) {
        m_pLevelCaption->removeFromParent();
        m_pLevelCaption = nullptr;
    }
    // The Classic seats are the table as it always was: no caption.
    if (m_eSeatLevel == ESeatLevel::Classic)
        return;
    // Beside the score panel, level with its top row (upright: see below).
    const float s = m_layout.fPanelScale;
    const zge::Size panel = m_pJifenPannel->getContentSize();
    const float size = std::round(std::max(0.22f * panel.height * s, zarn::MinTextPx()));
    zge::Label *label =
        zge::Label::create(OpponentsCaption(m_eSeatLevel, m_pGameData->getLaguage()), kCaptionFont, size,
                           zge::Size(0, 0), zge::TextHAlignment::Left, zge::TextVAlignment::Center);
    if (!label)
        return;
    label->setColor(kCaptionColor);
    label->setAnchorPoint({0, 0.5f});
    if (m_layout.bPortrait) {
        // Upright the corner buttons stand right of the panel: on the felt, under the left seat's
        // money instead.
        const float seatBottom = m_layout.ptSeatPos[3].y - m_layout.fSeatCardHeight / 2;
        label->setPosition(m_layout.portrait.fLeft, seatBottom - 2.2f * size);
    } else {
        const float right = m_pJifenPannel->getPositionX() + panel.width * s / 2;
        const float top = m_pJifenPannel->getPositionY() + panel.height * s / 2;
        label->setPosition(right + 0.6f * size, top - 109 * s / 2);
    }
    addChild(label, 0);
    m_pLevelCaption = label;
}

void PlayPokerView::submitBoardScore(int board, int value)
{
    // The boards compare players against the same opponents: the Classic seats.
    if (m_eSeatLevel != ESeatLevel::Classic || board < 0 || board > 4)
        return;
    AdmobHelper::submitScore(kLeaderboardIds[board], value);
}
