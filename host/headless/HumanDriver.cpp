/*
 * Plays one decision of seat 0 by tapping the table's own sprites and buttons, then judges the
 * result by the match's turn count. An empty desk is a lead, whose cards come from Seat0Selection;
 * otherwise the prompt button picks the cards and pass is the fallback. Button state is read
 * afresh before play and pass, because the taps before them can change it.
 */
#include "HumanDriver.h"

#include "Seat0Policy.h"

#include <algorithm>

namespace zarn_headless {

bool TapCard(zge::Harness &h, const PlayPokerView *table, const SCard &card)
{
    const zge::Vec2 at = CardTapPoint(table, card);
    // A negative x is how CardTapPoint says the card has no place to tap.
    if (at.x < 0)
        return false;
    h.tap(at);
    return true;
}

bool TapAction(zge::Harness &h, const PlayPokerView *table, int index)
{
    const auto &buttons = table->getActionButtons();
    if (index < 0 || index >= static_cast<int>(buttons.size()))
        return false;
    return h.tapNode(buttons[index]);
}

bool IsActionActive(const PlayPokerView *table, int index)
{
    const auto &buttons = table->getActionButtons();
    return index >= 0 && index < static_cast<int>(buttons.size()) &&
           buttons[index]->getTag() == PlayPokerView::kTagActive;
}

bool TapButtonByImage(zge::Harness &h, const std::string &imagePrefix)
{
    zge::Button *found = h.findFirstOf<zge::Button>(
        [&](zge::Button *b) { return h.isShown(b) && b->isEnabled() && ShowsImage(b, imagePrefix); });
    return found && h.tapNode(found);
}

HumanTurn PlayHumanTurn(zge::Harness &h, PlayPokerView *table)
{
    if (table->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN || table->getActionButtons().size() != 4)
        return HumanTurn::NotOurTurn;
    CNpc &seat = static_cast<CNpc &>(*table->getSeat(0));
    // A tap that took the turn shows in the match's turn count.
    const int turns = table->getMatch().Turns();
    // Compares against the count taken before the first tap, so a tap the table ignores leaves it
    // unchanged and the turn ends as Stuck.
    auto took = [&] { return table->getMatch().Turns() > turns; };
    if (table->getDeskCard().empty()) {
        // The shared lead rule: tap each card of it, then play.
        const VecCard selection = Seat0Selection(seat, table->getDeskCard());
        if (selection.empty())
            return HumanTurn::Stuck;
        for (const SCard &card : selection) {
            if (!TapCard(h, table, card))
                return HumanTurn::Stuck;
        }
        if (!IsActionActive(table, PlayPokerView::kPlayButton))
            return HumanTurn::Stuck;
        TapAction(h, table, PlayPokerView::kPlayButton);
        return took() ? HumanTurn::Led : HumanTurn::Stuck;
    }
    if (IsActionActive(table, PlayPokerView::kPromptButton)) {
        TapAction(h, table, PlayPokerView::kPromptButton);
        if (IsActionActive(table, PlayPokerView::kPlayButton)) {
            TapAction(h, table, PlayPokerView::kPlayButton);
            return took() ? HumanTurn::Followed : HumanTurn::Stuck;
        }
        // The play check refused the suggestion: pass, as the simulator's prompt seat does.
    }
    // Reached with prompt inactive, or with play still inactive after prompt; a table that offers
    // no pass either is reported as Stuck.
    if (!IsActionActive(table, PlayPokerView::kPassButton))
        return HumanTurn::Stuck;
    TapAction(h, table, PlayPokerView::kPassButton);
    return took() ? HumanTurn::Passed : HumanTurn::Stuck;
}

} // namespace zarn_headless
