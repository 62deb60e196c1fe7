// The message bubble: a translucent rounded rectangle with red text above a given height,
// fading in, dismissed by a tap or after a time that grows with the text.
#include "PlayPokerView.h"

#include "GameData.h"
#include "RecordNotice.h"

#include "zge/Action.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"

#include <algorithm>
#include <cmath>

namespace {
const char *const kBubbleFont = "宋体";
const zge::Color3B kBubbleTextColor(254, 65, 65);
const zge::Color4F kBubbleFill(0.3019608f, 0.22745098f, 0.16078432f, 0.7f);
constexpr float kFadeSeconds = 0.6f;
} // namespace

// Builds one quarter arc of offsets and reuses it, mirrored, at all four corners. The points run
// from the left edge over the top, down the right side and back along the bottom. An n of 0 counts
// as 1, so the division is by at least one, and the result has 4 * (steps + 1) points: 84 for the
// 20 segments the bubble passes.
std::vector<zge::Vec2> RoundRectOutline(zge::Vec2 p, zge::Vec2 q, float r, unsigned n)
{
    std::vector<zge::Vec2> offsets;
    const unsigned steps = std::max(n, 1u);
    for (unsigned i = 0; i <= steps; ++i) {
        // The angle falls from 90 degrees to 0, so the offsets go from (r, 0) to (0, r). With r =
        // 4 and one step they are (4, 0) and (0, 4). Truncation keeps each offset whole, so
        // neighbouring points may coincide on a small radius.
        const double a = (steps - i) * (M_PI / 2) / steps;
        offsets.emplace_back(std::trunc(r * std::sin(a)), std::trunc(r * std::cos(a)));
    }
    // Sorting the coordinates lets the caller pass any two opposite corners in either order.
    const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    std::vector<zge::Vec2> out;
    out.reserve(4 * offsets.size());
    const zge::Vec2 tl(x0 + r, y1 - r), tr(x1 - r, y1 - r), br(x1 - r, y0 + r), bl(x0 + r, y0 + r);
    for (size_t i = 0; i < offsets.size(); ++i)
        out.emplace_back(tl.x - offsets[i].x, tl.y + offsets[i].y);
    // Every second corner walks the offsets backwards, so that its arc starts where the straight
    // edge from the previous corner ends. Walking forwards here would make the outline cross
    // itself. The test-then-decrement form also ends properly with an unsigned index.
    for (size_t i = offsets.size(); i-- > 0;)
        out.emplace_back(tr.x + offsets[i].x, tr.y + offsets[i].y);
    for (size_t i = 0; i < offsets.size(); ++i)
        out.emplace_back(br.x + offsets[i].x, br.y - offsets[i].y);
    for (size_t i = offsets.size(); i-- > 0;)
        out.emplace_back(bl.x - offsets[i].x, bl.y - offsets[i].y);
    return out;
}

// Returns a new node that has no parent yet, or null if none could be created; the caller has to
// add it to the tree.
zge::DrawNode *PlayPokerView::drawRoundRect(zge::Vec2 origin, zge::Vec2 destination, float radius, unsigned segments,
                                            bool, zge::Color4F color)
{
    zge::DrawNode *node = zge::DrawNode::create();
    if (node)
        node->drawPolygon(RoundRectOutline(origin, destination, radius, segments), color);
    return node;
}

void PlayPokerView::addMsgView(const std::string &text, float y)
{
    // Older bubbles are sent fading before the new one joins the children. Called after addChild,
    // this would also fade out the new bubble, since they are found by tag.
    disappearMsgView(0);
    zge::Layer *bubble = zge::Layer::create();
    if (!bubble)
        return;
    bubble->setTag(kMsgViewTag);

    const float s = m_fUIScale, W = m_fWinWidth, size = m_layout.fMsgFontSize;
    // A first label without a size measures the natural width of the text. The real label then
    // gets that width, capped at fMsgMaxWidth, so short text keeps a narrow box and long text has
    // to wrap.
    float w = 0;
    if (zge::Label *probe = zge::Label::create(text, kBubbleFont, size))
        w = std::min(probe->getContentSize().width, m_layout.fMsgMaxWidth);
    zge::Label *label = zge::Label::create(text, kBubbleFont, size, zge::Size(w, 0), zge::TextHAlignment::Center,
                                           zge::TextVAlignment::Center);
    if (!label)
        return;
    label->setColor(kBubbleTextColor);
    // The height is known only once the label is laid out at its final width. The parameter y is
    // the lower edge of the text, not of the box: with y = 200, h = 40 and s = 1 the centre is at
    // 220 and the box reaches from 194 to 246.
    const float h = label->getContentSize().height;
    const zge::Vec2 centre(W / 2, y + h / 2);
    label->setPosition(centre);

    const zge::Vec2 margin(w / 2 + 6 * s, h / 2 + 6 * s);
    if (zge::DrawNode *shape = drawRoundRect(centre - margin, centre + margin, 4, 20, true, kBubbleFill))
        bubble->addChild(shape);
    bubble->addChild(label);

    if (zge::Button *catcher = zge::Button::create()) {
        // The button has no image of its own and covers exactly the drawn rectangle, so a tap
        // anywhere on the bubble dismisses it.
        catcher->setPreferredSize(zge::Size(2 * margin.x, 2 * margin.y));
        catcher->setPosition(centre);
        catcher->addHandler(zge::ControlEvent::TouchUpInside,
                            [this](zge::Ref *sender, zge::ControlEvent e) { msgViewTouchDownAction(sender, e); });
        bubble->addChild(catcher);
    }

    // The shape and the text are children, so the layer's opacity has to cascade for the fades to
    // show on them.
    bubble->setCascadeOpacityEnabled(true);
    bubble->setOpacity(0);
    bubble->runAction(zge::FadeIn::create(kFadeSeconds));
    addChild(bubble);

    const int n = static_cast<int>(text.size());
    // The length is counted in bytes and divided as integers, with ten seconds as the minimum. A
    // text of 60 bytes stays 14 seconds for language 0 and 22 seconds for the others.
    const int seconds = m_nLanguage == 0 ? n / 15 + 10 : n / 5 + 10;
    runAction(zge::Sequence::create(zge::DelayTime::create(static_cast<float>(seconds)),
                                    zge::CallFunc::create([this] { disappearMsgView(0); })));
}

// Starts a fade on every child that is a layer with the bubble's tag, and does nothing if there is
// none. Removal waits for the callback at the end of the fade, so the child list does not change
// during this loop.
void PlayPokerView::disappearMsgView(float)
{
    for (zge::Node *child : getChildren()) {
        if (child->getTag() != kMsgViewTag || !dynamic_cast<zge::Layer *>(child))
            continue;
        child->runAction(
            zge::Sequence::create(zge::FadeOut::create(kFadeSeconds),
                                  zge::CallFuncN::create([this](zge::Node *n) { msgViewFadeoutStop(n); })));
    }
}

void PlayPokerView::msgViewFadeoutStop(zge::Node *sender)
{
    // The parent check makes the call harmless for a bubble that is already detached.
    if (dynamic_cast<zge::Layer *>(sender) && sender->getParent() == this)
        sender->removeFromParent();
}

void PlayPokerView::msgViewTouchDownAction(zge::Ref *, zge::ControlEvent)
{
    disappearMsgView(0);
}

namespace {
constexpr int kRecordNoticeZOrder = 1000;
} // namespace

void PlayPokerView::onEnter()
{
    zge::Layer::onEnter();
    handKeysForTurn(false); // the table holds the keyboard focus from the start
    // The handler captures this view, so onExit has to clear it under the same key before the view
    // can go away.
    zarn::SetRecordNoticeHandler(this, [this] {
        const int language = m_pGameData ? std::clamp(m_pGameData->getLaguage(), 0, 2) : 0;
        addMsgView(zarn::RecordNoticeText(language), m_ptSeatPos[0].y + m_fHandCardHeight);
        // Above the buttons that settlement adds after it (the ready button would hide it).
        if (!getChildren().empty() && getChildren().back()->getTag() == kMsgViewTag)
            getChildren().back()->setLocalZOrder(kRecordNoticeZOrder);
    });
}

void PlayPokerView::onExit()
{
    zarn::ClearRecordNoticeHandler(this);
    zge::Layer::onExit();
}
