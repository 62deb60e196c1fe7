#include "HumanDriver.h"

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
    return index >= 0 && index < static_cast<int>(buttons.size()) && buttons[index]->getTag() == 1;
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
    if (table->getFrameState() != 2 || table->getActionButtons().size() != 4)
        return HumanTurn::NotOurTurn;
    const int before = table->getSeat(0)->GetHandCardNum();
    if (table->getDeskCard().empty()) {
        const VecCard &hand = table->getSeat(0)->GetHandCard();
        if (hand.empty() || !TapCard(h, table, hand.front()) || !IsActionActive(table, 3))
            return HumanTurn::Stuck;
        TapAction(h, table, 3);
        return table->getSeat(0)->GetHandCardNum() < before ? HumanTurn::Led : HumanTurn::Stuck;
    }
    if (IsActionActive(table, 0)) {
        TapAction(h, table, 0);
        if (IsActionActive(table, 3)) {
            TapAction(h, table, 3);
            return table->getSeat(0)->GetHandCardNum() < before ? HumanTurn::Followed : HumanTurn::Stuck;
        }
    }
    if (!IsActionActive(table, 2))
        return HumanTurn::Stuck;
    TapAction(h, table, 2);
    return table->getFrameState() == 3 ? HumanTurn::Passed : HumanTurn::Stuck;
}

} // namespace zarn_headless
