/*
 * Draws a two-tone frame around a rectangle that a stored callback reports anew at each draw, so
 * the node keeps no card position that could go stale. The widths of the bars come from the card's
 * height and the view's scale.
 */
#include "HandFocusMarker.h"

#include "zge/Director.h"
#include "zge/Renderer.h"
#include "zge/View.h"

#include <algorithm>

bool HandFocusMarker::init(Locate locate)
{
    if (!zge::Node::init())
        return false;
    m_locate = std::move(locate);
    return true;
}

void HandFocusMarker::draw(zge::Renderer &renderer, const zge::DrawContext &)
{
    zge::Rect r;
    if (!m_locate || !m_locate(&r) || r.size.width <= 0 || r.size.height <= 0)
        return;
    const zge::View *view = zge::Director::getInstance()->getView();
    const float px = view && view->getScaleX() > 0 ? 1.0f / view->getScaleX() : 1.0f;
    // At a view scale of 2, px is 0.5 and the floor is 2 units; a part 180 high gives 180 / 45 =
    // 4, which wins.
    const float t = std::max(4 * px, r.size.height / 45); // bolder with the cards
    const zge::Color4B gold{255, 214, 74, 255}, edge{40, 24, 8, 200};
    // The side bars stop short of the top and bottom bars, so the translucent edge colour does not
    // overlap itself in the corners.
    auto frame = [&](const zge::Rect &b, float w, const zge::Color4B &c) {
        renderer.fillRect({b.getMinX(), b.getMaxY() - w, b.size.width, w}, c);
        renderer.fillRect({b.getMinX(), b.getMinY(), b.size.width, w}, c);
        renderer.fillRect({b.getMinX(), b.getMinY() + w, w, b.size.height - 2 * w}, c);
        renderer.fillRect({b.getMaxX() - w, b.getMinY() + w, w, b.size.height - 2 * w}, c);
    };
    // The edge frame is t + px wide and must go first: the gold one covers its middle, from px to
    // t, and leaves a dark line px wide on both sides.
    frame(r, t + px, edge);
    frame({r.getMinX() + px, r.getMinY() + px, r.size.width - 2 * px, r.size.height - 2 * px}, t - px, gold);
}
