/*
 * Builds a notice near the bottom of the screen that fades in, waits and removes itself. The
 * text's size fixes the rounded box behind it and the invisible button over it, and a tap on that
 * button replaces the timed sequence with an immediate fade. The notice is attached to the parent
 * last, so a failure to make the layer or the label leaves the scene unchanged.
 */
#include "RecordNoticeView.h"

#include "PlayPokerView.h"
#include "RecordNotice.h"

#include "zge/Action.h"
#include "zge/Button.h"
#include "zge/DrawNode.h"
#include "zge/Label.h"

#include <algorithm>

namespace zarn {
namespace {
const zge::Color3B kTextColor(254, 65, 65);
const zge::Color4F kFill(0.3019608f, 0.22745098f, 0.16078432f, 0.7f);
constexpr float kFadeSeconds = 0.6f;
constexpr float kShownSeconds = 10.0f;

zge::Sequence *FadeOutAndRemove()
{
    return zge::Sequence::create(zge::FadeOut::create(kFadeSeconds),
                                 zge::CallFuncN::create([](zge::Node *n) { n->removeFromParent(); }));
}
} // namespace

zge::Layer *AddRecordNoticeView(zge::Node *parent, int language, zge::Size visible)
{
    if (!parent)
        return nullptr;
    zge::Layer *notice = zge::Layer::create();
    if (!notice)
        return nullptr;
    notice->setTag(kRecordNoticeTag);
    const char *text = RecordNoticeText(std::clamp(language, 0, 2));
    // One 24th of the height, but not under 16, which takes over below a height of 384.
    const float fontSize = std::max(16.0f, visible.height / 24);
    zge::Label *label = zge::Label::create(text, "宋体", fontSize);
    if (!label)
        return nullptr;
    label->setColor(kTextColor);
    const zge::Size size = label->getContentSize();
    // The label's lower edge sits at a seventh of the height: 700 high with a text of 30 gives a
    // centre at 100 + 15 = 115.
    const zge::Vec2 centre(visible.width / 2, visible.height / 7 + size.height / 2);
    label->setPosition(centre);
    const float pad = fontSize / 2;
    // Half the size of the box. A font of 30 makes pad 15, so the box exceeds the text by 15 at
    // each side and 7.5 above and below.
    const zge::Vec2 margin(size.width / 2 + pad, size.height / 2 + pad / 2);
    if (zge::DrawNode *shape = zge::DrawNode::create()) {
        shape->drawPolygon(RoundRectOutline(centre - margin, centre + margin, pad / 2, 20), kFill);
        notice->addChild(shape);
    }
    notice->addChild(label);
    if (zge::Button *catcher = zge::Button::create()) {
        catcher->setPreferredSize(zge::Size(2 * margin.x, 2 * margin.y));
        catcher->setPosition(centre);
        catcher->addHandler(zge::ControlEvent::TouchUpInside, [notice](zge::Ref *, zge::ControlEvent) {
            // Ends the running sequence, whose own fade and removal would otherwise still come.
            // The plain pointer holds because the button is a child of the notice.
            notice->stopAllActions();
            notice->runAction(FadeOutAndRemove());
        });
        notice->addChild(catcher);
    }
    // Lets the box and the text follow the layer's fade; starting from 0 avoids a flash at full
    // strength.
    notice->setCascadeOpacityEnabled(true);
    notice->setOpacity(0);
    notice->runAction(zge::Sequence::create(zge::FadeIn::create(kFadeSeconds), zge::DelayTime::create(kShownSeconds),
                                            zge::FadeOut::create(kFadeSeconds),
                                            zge::CallFuncN::create([](zge::Node *n) { n->removeFromParent(); })));
    parent->addChild(notice, 1000);
    return notice;
}

} // namespace zarn
