/*
 * Turns seat 0's card sprites into world points to tap and tells buttons apart by the file name of
 * their normal image, reading the view without changing it.
 */
#include "TapPoints.h"

#include "zge/NineSlice.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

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
    // Half the strip centres the tap in the uncovered part: a card 100 wide with a step of 40 is
    // tapped 20 from its left edge.
    return zge::Vec2(box.getMinX() + strip / 2, box.getMidY());
}

bool ShowsImage(zge::Button *button, const std::string &imagePrefix)
{
    zge::Node *bg = button->getBackgroundForState(zge::ButtonState::Normal);
    zge::Texture *texture = nullptr;
    if (auto *slice = dynamic_cast<zge::NineSlice *>(bg))
        texture = slice->getTexture();
    else if (auto *sprite = dynamic_cast<zge::Sprite *>(bg))
        texture = sprite->getTexture();
    if (!texture)
        return false;
    const std::string &path = texture->getPath();
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.compare(0, imagePrefix.size(), imagePrefix) == 0;
}

} // namespace zarn_headless
