/*
 * Turns touches on a node into control events and shows the matching look. Control's listener
 * claims a touch, _tracking marks it as held, and the touch steps adjust the highlight before
 * sendEvents calls the registered handlers. activate() runs the same began and ended steps without
 * a finger, while FocusProxy swaps them for a single callback. Button derives its state from the
 * enabled and highlighted flags, and updateLook then picks the background to show.
 */
#include "zge/Button.h"

#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/EventListener.h"
#include "zge/Label.h"
#include "zge/Log.h"
#include "zge/NineSlice.h"

#include <cmath>

namespace zge {

// --- Control ------------------------------------------------------------------------------

bool Control::init()
{
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    auto *listener = EventListenerTouchOneByOne::create();
    if (!listener)
        return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch *t, Event *) {
        // _tracking refuses a second finger while the first still holds the control, so one press
        // is followed at a time.
        if (!_enabled || _tracking || !containsWorldPoint(t->getLocation()))
            return false;
        return touchBegan(t->getLocation());
    };
    listener->onTouchMoved = [this](Touch *t, Event *) {
        if (!_tracking)
            return;
        touchMoved(t->getLocation(), containsWorldPoint(t->getLocation()));
    };
    listener->onTouchEnded = [this](Touch *t, Event *) {
        if (!_tracking)
            return;
        // Cleared before the handlers run, so a TouchUp handler can call activate() without being
        // turned away as still held.
        _tracking = false;
        touchEnded(t->getLocation(), containsWorldPoint(t->getLocation()));
    };
    listener->onTouchCancelled = [this](Touch *, Event *) {
        if (!_tracking)
            return;
        _tracking = false;
        touchCancelled();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _listener = listener;
    return true;
}

bool Control::takesInput() const
{
    return _enabled && _listener && Director::getInstance()->getEventDispatcher()->isListenerActive(_listener);
}

// Presses and releases at the centre of the world bounding box, so handlers get TouchDown and
// TouchUpInside as from a tap. Returns false when the control is disabled or a finger already
// holds it.
bool Control::activate()
{
    if (!_enabled || _tracking)
        return false;
    RefPtr<Control> keep(this); // a handler may remove this control from the screen
    Rect box = getWorldBoundingBox();
    Vec2 centre{box.getMidX(), box.getMidY()};
    if (!touchBegan(centre))
        return false;
    if (!_tracking)
        return true; // disabled by its own TouchDown handler
    _tracking = false;
    touchEnded(centre, true);
    return true;
}

unsigned Control::addHandler(ControlEvent events, ControlHandler handler)
{
    if (!handler || events == ControlEvent::None)
        return 0;
    unsigned id = _nextId++;
    _handlers.push_back({id, events, std::move(handler)});
    return id;
}

void Control::removeHandler(unsigned id)
{
    for (auto it = _handlers.begin(); it != _handlers.end(); ++it) {
        if (it->id == id) {
            _handlers.erase(it);
            return;
        }
    }
}

// Splits a mask into single events and sends them from the lowest bit upwards, so a handler
// registered for both DragInside and DragEnter is called twice when both are set, each time with
// one event.
void Control::sendEvents(ControlEvent events)
{
    RefPtr<Control> keep(this); // a handler may remove this control from the screen
    for (unsigned bit = 1; bit != 0 && bit <= unsigned(ControlEvent::ValueChanged); bit <<= 1) {
        if (!(unsigned(events) & bit))
            continue;
        // Handlers may add or remove handlers while running, which would invalidate a loop over
        // _handlers itself. The copy is taken again for each bit, so a handler added during one
        // event is first called for the next one in the mask.
        std::vector<Entry> snapshot = _handlers;
        for (const Entry &e : snapshot) {
            // An earlier handler may have removed this one since the copy was made; looking its id
            // up again keeps a removed handler from being called.
            bool stillThere = false;
            for (const Entry &cur : _handlers)
                stillThere = stillThere || cur.id == e.id;
            if (stillThere && (unsigned(e.events) & bit))
                e.fn(this, ControlEvent(bit));
        }
    }
}

void Control::setEnabled(bool on)
{
    if (on == _enabled)
        return;
    _enabled = on;
    if (!on) {
        _tracking = false; // a control disabled while held reports nothing more
        _highlighted = false;
    }
    updateLook();
}

void Control::setHighlighted(bool on)
{
    if (on == _highlighted)
        return;
    _highlighted = on;
    updateLook();
}

Rect Control::touchArea() const
{
    return {0, 0, getContentSize().width, getContentSize().height};
}

Rect Control::getWorldTouchArea() const
{
    return getNodeToWorldTransform().applyRect(touchArea());
}

bool Control::containsWorldPoint(const Vec2 &world) const
{
    Rect area = touchArea();
    if (area.size.width <= 0 || area.size.height <= 0)
        return false;
    // With a zero scale on either axis the control covers no area and the transform has no inverse
    // to bring the point back into local space.
    Transform2D t = getNodeToWorldTransform();
    if (t.sx == 0 || t.sy == 0)
        return false;
    if (!area.containsPoint(convertToNodeSpace(world)))
        return false;
    for (const Node *p = getParent(); p; p = p->getParent()) {
        auto *window = dynamic_cast<const TouchWindow *>(p);
        if (window && !window->showsWorldPoint(world))
            return false;
    }
    return true;
}

// _tracking is set before TouchDown goes out, because a handler may disable the control and
// setEnabled then has to clear it; activate() checks the flag afterwards.
bool Control::touchBegan(const Vec2 &)
{
    _tracking = true;
    _wasInside = true;
    setHighlighted(true);
    sendEvents(ControlEvent::TouchDown);
    return true;
}

// A move reports where the finger is, plus a crossing when that has changed: leaving gives
// DragOutside with DragExit, staying out gives DragOutside alone, coming back gives DragInside
// with DragEnter.
void Control::touchMoved(const Vec2 &, bool inside)
{
    setHighlighted(inside);
    ControlEvent e = inside ? ControlEvent::DragInside : ControlEvent::DragOutside;
    if (inside != _wasInside)
        e = e | (inside ? ControlEvent::DragEnter : ControlEvent::DragExit);
    _wasInside = inside;
    sendEvents(e);
}

void Control::touchEnded(const Vec2 &, bool inside)
{
    setHighlighted(false);
    sendEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchCancelled()
{
    setHighlighted(false);
    sendEvents(ControlEvent::TouchCancel);
}

// --- FocusProxy ---------------------------------------------------------------------------

bool FocusProxy::init(const Size &size, std::function<void()> press)
{
    if (!Control::init())
        return false;
    setContentSize(size);
    _press = std::move(press);
    return true;
}

bool FocusProxy::activate()
{
    if (!isEnabled() || !_press)
        return false;
    RefPtr<Control> keep(this);
    _press();
    return true;
}

// --- Button -------------------------------------------------------------------------------

Button *Button::create(Node *background)
{
    return createAndInit<Button>(nullptr, background);
}

Button *Button::create(Label *title, Node *background)
{
    return createAndInit<Button>(title, background);
}

bool Button::init()
{
    if (!Control::init())
        return false;
    relayout();
    return true;
}

bool Button::init(Label *title, Node *background)
{
    if (!init())
        return false;
    setBackgroundForState(background, ButtonState::Normal);
    setTitleLabel(title);
    return true;
}

// Null empties the slot. A node serves one state only, since after the first call it has a parent
// and is refused for another.
void Button::setBackgroundForState(Node *background, ButtonState state)
{
    Node *&slot = _backgrounds[int(state)];
    if (background == slot)
        return;
    if (background && background->getParent()) {
        logMessage("Button: a background that already has a parent is refused");
        return;
    }
    if (slot)
        slot->removeFromParent();
    slot = background;
    if (background)
        addChild(background, -1);
    relayout();
}

Node *Button::getCurrentBackground() const
{
    Node *bg = _backgrounds[int(getState())];
    return bg ? bg : _backgrounds[int(ButtonState::Normal)];
}

ButtonState Button::getState() const
{
    if (!isEnabled())
        return ButtonState::Disabled;
    return isHighlighted() ? ButtonState::Highlighted : ButtonState::Normal;
}

void Button::setTitleLabel(Label *title)
{
    if (title == _title)
        return;
    if (title && title->getParent()) {
        logMessage("Button: a title that already has a parent is refused");
        return;
    }
    if (_title)
        _title->removeFromParent();
    _title = title;
    if (title)
        addChild(title, 1);
    relayout();
}

void Button::setPreferredSize(const Size &size)
{
    _preferred = {std::max(0.0f, size.width), std::max(0.0f, size.height)};
    relayout();
}

void Button::setTitleMargins(float horizontal, float vertical)
{
    _marginH = std::max(0.0f, horizontal);
    _marginV = std::max(0.0f, vertical);
    relayout();
}

// Without a full preferred size the button wraps the normal background at its own scale, or
// failing that the title plus margins on both sides. A 100x40 background scaled by 0.5 gives
// 50x20; a 60x20 title with margins 10 and 5 gives 80x30.
void Button::relayout()
{
    Size size = _preferred;
    Node *normal = _backgrounds[int(ButtonState::Normal)];
    if (size.width <= 0 || size.height <= 0) {
        if (normal) {
            size = {normal->getContentSize().width * std::fabs(normal->getScaleX()),
                    normal->getContentSize().height * std::fabs(normal->getScaleY())};
        } else if (_title) {
            size = {_title->getContentSize().width + 2 * _marginH, _title->getContentSize().height + 2 * _marginV};
        } else {
            size = _preferred;
        }
    }
    Node::setContentSize(size);
    const Vec2 centre{size.width / 2, size.height / 2};
    for (Node *bg : _backgrounds) {
        if (!bg)
            continue;
        bg->setAnchorPoint({0.5f, 0.5f});
        bg->setPosition(centre);
        auto *nine = dynamic_cast<NineSlice *>(bg);
        // The slice is sized in its own units, before its scale: a button 200 wide with a
        // background scaled by 2 asks for 100, which covers the 200. Other kinds of background are
        // centred but not stretched.
        if (nine && _preferred.width > 0 && _preferred.height > 0 && bg->getScaleX() != 0 && bg->getScaleY() != 0)
            nine->setPreferredSize({size.width / std::fabs(bg->getScaleX()), size.height / std::fabs(bg->getScaleY())});
    }
    if (_title) {
        _title->setAnchorPoint({0.5f, 0.5f});
        _title->setPosition(centre);
    }
    updateLook();
}

bool Button::acceptsFocus() const
{
    return _title || _backgrounds[int(ButtonState::Normal)];
}

void Button::updateLook()
{
    Node *shown = getCurrentBackground();
    for (Node *bg : _backgrounds)
        if (bg)
            bg->setVisible(bg == shown);
}

} // namespace zge
