/*
 * Works out from the drawn table where to tap. CardTapPoint gathers the boxes of the hand sprites
 * drawn above a card, asks LargestFreeSquare for the biggest part left showing, then recentres the
 * height on that square's middle line. ShowsImage is independent of them and tells a button by the
 * file name of its background texture. Nothing is kept between calls, so a point holds only while
 * the sprites stay where they were.
 */
#include "TapPoints.h"

#include "zge/NineSlice.h"
#include "zge/Sprite.h"
#include "zge/Texture.h"

#include <algorithm>
#include <utility>

namespace zarn_headless {

zge::Vec2 CardTapPoint(const PlayPokerView *table, const SCard &card)
{
    const auto &sprites = table->getSeatViews(0).m_mapHandSprite;
    auto it = sprites.find(card);
    if (it == sprites.end())
        return zge::Vec2(-1, -1);
    const zge::Sprite *sprite = it->second;
    const zge::Rect box = sprite->getWorldBoundingBox();
    std::vector<zge::Rect> covers;
    // Only a strictly higher z-order counts as covering; the boxes are whole bounding boxes in
    // world space.
    for (const auto &other : sprites)
        if (other.second != sprite && other.second->getLocalZOrder() > sprite->getLocalZOrder())
            covers.push_back(other.second->getWorldBoundingBox());
    const zge::Rect free = LargestFreeSquare(box, covers);
    if (free.size.width <= 0) {
        // Covered whole: the left strip, one step wide, as the rules' hand always shows it.
        const float strip = std::min(box.size.width, table->getLayout().fHandCardStep);
        return zge::Vec2(box.getMinX() + strip / 2, box.getMidY());
    }
    // Across the square's middle, the middle of the longest span left showing: a raised card
    // still covers that point.
    const float x = free.getMidX();
    // Starts as the box's full height and is cut by each cover that crosses x: a box from 0 to 100
    // with a cover from 60 to 100 leaves 0 to 60, so the tap lands at 30.
    std::vector<std::pair<float, float>> spans{{box.getMinY(), box.getMaxY()}};
    for (const zge::Rect &c : covers) {
        if (c.getMinX() >= x || c.getMaxX() <= x)
            continue;
        std::vector<std::pair<float, float>> left;
        for (const auto &span : spans) {
            if (c.getMinY() > span.first)
                left.emplace_back(span.first, std::min(span.second, c.getMinY()));
            if (c.getMaxY() < span.second)
                left.emplace_back(std::max(span.first, c.getMaxY()), span.second);
        }
        spans = left;
    }
    // The square's own height is the fallback, replaced only by a strictly longer span.
    std::pair<float, float> longest{free.getMinY(), free.getMaxY()};
    for (const auto &span : spans)
        if (span.second - span.first > longest.second - longest.first)
            longest = span;
    return zge::Vec2(x, (longest.first + longest.second) / 2);
}

// A free square slides left and down until its edges meet the box's or a cover's, so only those
// edges need trying as its left and bottom sides.
zge::Rect LargestFreeSquare(const zge::Rect &box, const std::vector<zge::Rect> &covers)
{
    std::vector<float> xs{box.getMinX()}, ys{box.getMinY()};
    for (const zge::Rect &c : covers) {
        xs.push_back(c.getMaxX());
        ys.push_back(c.getMaxY());
    }
    // Writes *where only on success. The comparisons are strict, so a square may touch a cover's
    // edge.
    auto place = [&](float side, zge::Rect *where) {
        for (float x : xs) {
            if (x < box.getMinX() || x + side > box.getMaxX())
                continue;
            for (float y : ys) {
                if (y < box.getMinY() || y + side > box.getMaxY())
                    continue;
                bool free = true;
                for (const zge::Rect &c : covers)
                    free = free &&
                           !(c.getMinX() < x + side && c.getMaxX() > x && c.getMinY() < y + side && c.getMaxY() > y);
                if (free) {
                    *where = zge::Rect(x, y, side, side);
                    return true;
                }
            }
        }
        return false;
    };
    zge::Rect found;
    float lo = 0, hi = std::min(box.size.width, box.size.height);
    // The full size is tried first because the halving below nears hi without ever testing it.
    if (place(hi, &found))
        return found;
    // Halving works because wherever a square fits, a smaller one fits too. With hi at 80 the
    // first try is 40, then 60 or 20.
    for (int i = 0; i < 40; ++i) {
        const float mid = (lo + hi) / 2;
        (place(mid, &found) ? lo : hi) = mid;
    }
    return lo > 0 && place(lo, &found) ? found : zge::Rect();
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
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // taken.
    const std::string file = path.substr(path.find_last_of('/') + 1);
    return file.compare(0, imagePrefix.size(), imagePrefix) == 0;
}

} // namespace zarn_headless
