#include "HumanDriver.h"

#include "Seat0Policy.h"

#include <algorithm>

namespace zarn_headless {

zge::Vec2 CardTapPoint(const PlayPokerView *table, const SCard &card)
{
    const auto &sprites = table->getSeatViews(0).m_mapHandSprite;
    auto it = sprites.find(card);
    if (it == sprites.end())
        return zge::Vec2(-1, -1);
    const zge::Rect box = it->second->getWorldBoundingBox();
    // Cards to the right lie on top; the left strip, one step wide, is always visible.
    const float strip = std::min(box.size.width, table->getLayout().fHandCardStep);
    return zge::Vec2(box.getMinX() + strip / 2, box.getMidY());
}

bool TapCard(zge::Harness &h, const PlayPokerView *table, const SCard &card)
{
    const zge::Vec2 at = CardTapPoint(table, card);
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
    zge::Button *found = h.findFirstOf<zge::Button>([&](zge::Button *b) {
        if (!h.isShown(b) || !b->isEnabled())
            return false;
        zge::Node *bg = b->getBackgroundForState(zge::ButtonState::Normal);
        zge::Texture *texture = nullptr;
        if (auto *slice = dynamic_cast<zge::NineSlice *>(bg))
            texture = slice->getTexture();
        else if (auto *sprite = dynamic_cast<zge::Sprite *>(bg))
            texture = sprite->getTexture();
        if (!texture)
            return false;
        const std::string &path = texture->getPath();
        const std::string file = path.substr(path.find_last_of('/') + 1);
        return file.compare(0, imagePrefix.size(), imagePrefix) == 0;
    });
    return found && h.tapNode(found);
}

HumanTurn PlayHumanTurn(zge::Harness &h, PlayPokerView *table)
{
    if (table->getFrameState() != PlayPokerView::FRAME_HUMAN_TURN || table->getActionButtons().size() != 4)
        return HumanTurn::NotOurTurn;
    CNpc &seat = static_cast<CNpc &>(*table->getSeat(0));
    const int before = seat.GetHandCardNum();
    if (table->getDeskCard().empty()) {
        // The shared lead rule: tap each card of it, then play.
        const VecCard selection = Seat0Selection(seat, table->getDeskCard());
        if (selection.empty())
            return HumanTurn::Stuck;
        for (const SCard &card : selection) {
            if (!TapCard(h, table, card))
                return HumanTurn::Stuck;
        }
        if (!IsActionActive(table, kPlayButton))
            return HumanTurn::Stuck;
        TapAction(h, table, kPlayButton);
        return seat.GetHandCardNum() < before ? HumanTurn::Led : HumanTurn::Stuck;
    }
    if (IsActionActive(table, kPromptButton)) {
        TapAction(h, table, kPromptButton);
        if (IsActionActive(table, kPlayButton)) {
            TapAction(h, table, kPlayButton);
            return seat.GetHandCardNum() < before ? HumanTurn::Followed : HumanTurn::Stuck;
        }
        // The play check refused the suggestion: pass, as the simulator's prompt seat does.
    }
    if (!IsActionActive(table, kPassButton))
        return HumanTurn::Stuck;
    TapAction(h, table, kPassButton);
    return table->getFrameState() == PlayPokerView::FRAME_AFTER_PASS ? HumanTurn::Passed : HumanTurn::Stuck;
}

} // namespace zarn_headless
