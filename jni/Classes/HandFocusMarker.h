// The marker of the card that has the keyboard focus in the human's hand: a gold frame
// around the part of the card left showing. It asks where to draw every frame and draws
// nothing while there is no focused card.
#ifndef ZARN_HAND_FOCUS_MARKER_H
#define ZARN_HAND_FOCUS_MARKER_H

#include "zge/Node.h"

#include <functional>

class HandFocusMarker : public zge::Node
{
public:
    using Locate = std::function<bool(zge::Rect *world)>;
    static HandFocusMarker *create(Locate locate) { return zge::createAndInit<HandFocusMarker>(std::move(locate)); }

    HandFocusMarker() = default;
    bool init(Locate locate);
    void draw(zge::Renderer &renderer, const zge::DrawContext &ctx) override;

private:
    Locate m_locate;
};

#endif
