/*
 * Builds a panel that slides down over its parent layer, pauses the parent's input and gives it
 * back once the panel has slid out again. The back button and the back key both lead to pullUp,
 * whose animation ends in viewPullUpStop, where the panel is removed and the parent resumed.
 */
#include "PullDownView.h"

#include "EngineSetup.h"
#include "ScreenControls.h"
#include "ScreenFit.h"

#include "zge/Action.h"
#include "zge/Button.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/NineSlice.h"
#include "zge/Sprite.h"

#include <algorithm>

namespace {
constexpr float kSlideSeconds = 0.39f;
}

void PullDownView::buildView(zge::Layer *parent, float scale)
{
    zarn::ConfigureEngine();
    m_pParentLayer = parent;
    zge::Director *director = zge::Director::getInstance();
    const zge::Size visible = director->getVisibleSize();
    const float w = visible.width, h = visible.height;

    // Width and height are scaled separately, so the picture fills the screen without keeping its
    // proportions. If it cannot be loaded, the panel opens without it.
    if (zge::Sprite *bg = zge::Sprite::create("main_bg.png")) {
        const zge::Size size = bg->getContentSize();
        if (size.width > 0 && size.height > 0)
            bg->setScale(w / size.width, h / size.height);
        bg->setPosition(w / 2, h / 2);
        addChild(bg);
    }

    if (zge::Node *back = makeBackButton(scale)) {
        const zge::Size size = back->getBoundingBox().size;
        back->setPosition(w - size.width, size.height);
        addChild(back);
    }

    // The panel starts one screen height up, just out of view, and slides to the origin.
    setPosition(0, h);
    runAction(zge::MoveTo::create(kSlideSeconds, {0, 0}));

    // The matching resume is in viewPullUpStop, so a panel removed by another route would leave
    // the parent paused.
    if (m_pParentLayer)
        director->getEventDispatcher()->pauseEventListenersForTarget(m_pParentLayer, true);

    ListenForBackKey(this, [this] { ExitThisView(); });
}

zge::Node *PullDownView::makeBackButton(float scale)
{
    zge::NineSlice *up = zge::NineSlice::create("back_btn_up_0.png");
    zge::NineSlice *down = zge::NineSlice::create("back_btn_down_0.png");
    if (!up)
        return nullptr;
    // Large enough to touch, outside classic mode.
    const float height = up->getContentSize().height;
    const zge::Size visible = zge::Director::getInstance()->getVisibleSize();
    // The scale is only ever raised: a 60 px high image with a 90 px minimum gets at least 1.5.
    if (zarn::KeepsPhoneMinimums(visible.width, visible.height) && height > 0)
        scale = std::max(scale, zarn::MinTouchPx() / height);
    up->setScale(scale);
    zge::Button *button = zge::Button::create(up);
    if (!button)
        return nullptr;
    if (down) {
        down->setScale(scale);
        button->setBackgroundForState(down, zge::ButtonState::Highlighted);
    }
    button->addHandler(zge::ControlEvent::TouchUpInside,
                       [this](zge::Ref *sender, zge::ControlEvent e) { backBtnDown(sender, e); });
    return button;
}

void PullDownView::pullUp(zge::Node *panel)
{
    if (!panel || m_bClosing)
        return;
    // Never reset, so a second press during the slide does nothing and a panel closes once.
    m_bClosing = true;
    // Back may be pressed during the entrance, whose move would otherwise pull against this one.
    panel->stopAllActions();
    const float h = zge::Director::getInstance()->getVisibleSize().height;
    panel->runAction(zge::Sequence::create(zge::MoveTo::create(kSlideSeconds, {0, h}),
                                           zge::CallFuncN::create([this](zge::Node *n) { viewPullUpStop(n); })));
}

void PullDownView::backBtnDown(zge::Ref *sender, zge::ControlEvent)
{
    // The button's parent is the panel, because buildView adds it there directly.
    auto *button = dynamic_cast<zge::Node *>(sender);
    if (button)
        pullUp(button->getParent());
}

void PullDownView::ExitThisView()
{
    pullUp(this);
}

void PullDownView::viewPullUpStop(zge::Node *node)
{
    if (!dynamic_cast<zge::Layer *>(node))
        return;
    // Removal may drop the last other reference to the panel, and m_pParentLayer is still read
    // afterwards.
    zge::RefPtr<zge::Node> keep(node);
    node->removeFromParent();
    if (m_pParentLayer)
        zge::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(m_pParentLayer, true);
}
