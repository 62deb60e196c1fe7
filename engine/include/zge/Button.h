// Controls: nodes that take the single touch themselves and report what happened through
// handlers; and the push button.
//
// A control is centre-anchored. It claims a touch that begins inside its content rectangle
// while it is enabled (and visible, with its listeners not paused), swallows it, tracks
// whether the finger is inside, and reports:
//   TouchDown on the claim; DragEnter / DragExit / DragInside / DragOutside on moves;
//   TouchUpInside or TouchUpOutside on the end; TouchCancel when the touch is cancelled.
// A control disabled while held reports nothing more for that touch. Pausing the listeners
// of an ancestor recursively (EventDispatcher::pauseEventListenersForTarget) pauses the
// control too. Inside a table view only the part shown through its window takes touches.
#ifndef ZGE_BUTTON_H
#define ZGE_BUTTON_H

#include "zge/Node.h"

#include <functional>
#include <vector>

namespace zge {

class Event;
class EventListenerTouchOneByOne;
class Label;
class Touch;

enum class ControlEvent : unsigned {
    None = 0,
    TouchDown = 1u << 0,
    DragInside = 1u << 1,
    DragOutside = 1u << 2,
    DragEnter = 1u << 3,
    DragExit = 1u << 4,
    TouchUpInside = 1u << 5,
    TouchUpOutside = 1u << 6,
    TouchCancel = 1u << 7,
    ValueChanged = 1u << 8,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b)
{
    return ControlEvent(unsigned(a) | unsigned(b));
}
constexpr bool hasEvent(ControlEvent set, ControlEvent e)
{
    return (unsigned(set) & unsigned(e)) != 0;
}

// A handler gets the control that sent the event and the event.
using ControlHandler = std::function<void(Ref *sender, ControlEvent event)>;

// A node that shows its children through a window (the table view): controls inside take
// only touches the window shows.
class TouchWindow
{
public:
    virtual ~TouchWindow() = default;
    virtual bool showsWorldPoint(const Vec2 &world) const = 0;
};

class Control : public Node
{
public:
    // Registers a handler for one event or several (combined with |); returns its id.
    unsigned addHandler(ControlEvent events, ControlHandler handler);
    void removeHandler(unsigned id);
    void removeAllHandlers() { _handlers.clear(); }
    size_t handlerCount() const { return _handlers.size(); }

    virtual void setEnabled(bool on);
    bool isEnabled() const { return _enabled; }
    bool isHighlighted() const { return _highlighted; }
    bool isTracking() const { return _tracking; }

    // Whether the world point lies in the content rectangle and in every window above.
    bool containsWorldPoint(const Vec2 &world) const;
    // The rectangle that takes touches, in world coordinates (before any window clips it).
    Rect getWorldTouchArea() const;
    // Whether the touch listener would take a touch now (enabled, shown, not paused).
    bool takesInput() const;

    // Keyboard: presses the control as a tap at its centre does (the same hooks and handlers:
    // TouchDown, then TouchUpInside). False when it is disabled or held by the finger.
    virtual bool activate();
    // Keyboard: Left/Right on a control with a value (a slider) step it; false when the
    // control has none (the arrows then move the focus).
    virtual bool stepByKey(int direction)
    {
        (void)direction;
        return false;
    }
    // Whether keyboard focus may rest on this control: controls that look pressable
    // (acceptsFocus) unless turned off here.
    void setFocusable(bool on) { _focusable = on; }
    bool isFocusable() const { return _focusable && acceptsFocus(); }
    // Focus moves through a screen's controls by this order first, then in reading order
    // (rows from the top, left to right in a row). Default 0; toolbars may come later.
    void setFocusOrder(int order) { _focusOrder = order; }
    int getFocusOrder() const { return _focusOrder; }

protected:
    Control() = default;
    // Centre anchor, cascading opacity, and the touch listener.
    bool init() override;
    // Runs the handlers registered for the event (each event bit separately).
    void sendEvents(ControlEvent events);
    virtual void setHighlighted(bool on);
    // Called when the enabled or highlighted state changes.
    virtual void updateLook() {}
    // The rectangle (node space) that takes touches; the content rectangle by default.
    virtual Rect touchArea() const;
    // Keyboard focus can rest here (push buttons with an image or title, switches).
    virtual bool acceptsFocus() const { return false; }

    // Touch hooks for subclasses; the base handles claiming, highlighting and the events.
    virtual bool touchBegan(const Vec2 &world);
    virtual void touchMoved(const Vec2 &world, bool inside);
    virtual void touchEnded(const Vec2 &world, bool inside);
    virtual void touchCancelled();

private:
    struct Entry
    {
        unsigned id;
        ControlEvent events;
        ControlHandler fn;
    };
    std::vector<Entry> _handlers;
    unsigned _nextId = 1;
    bool _enabled = true;
    bool _highlighted = false;
    bool _tracking = false;
    bool _wasInside = false;
    bool _focusable = true;
    int _focusOrder = 0;
    EventListenerTouchOneByOne *_listener = nullptr; // registered on this node
};

// A keyboard stop for something that is not a control, such as a row of a table view that
// its delegate acts on: it takes no touches (they go to what lies beneath), takes the focus,
// and pressing it runs the function, which should be the touch's own handler.
class FocusProxy : public Control
{
public:
    static FocusProxy *create(const Size &size, std::function<void()> press)
    {
        return createAndInit<FocusProxy>(size, std::move(press));
    }
    FocusProxy() = default;
    bool init(const Size &size, std::function<void()> press);
    bool activate() override;

protected:
    bool touchBegan(const Vec2 &) override { return false; }
    bool acceptsFocus() const override { return true; }

private:
    std::function<void()> _press;
};

enum class ButtonState { Normal, Highlighted, Disabled };

// Push button: a background node per state (typically a NineSlice), an optional title label.
//
// Shows the highlighted background while held with the finger inside, the disabled one
// while disabled; a state without its own background shows the normal one. Without a
// preferred size the button is as large as its normal background as drawn (content size
// times scale), or its title with margins; with one, it is that size and NineSlice
// backgrounds are stretched to fill it. An image-less button with a preferred size draws
// nothing and still takes taps.
class Button : public Control
{
public:
    ZGE_CREATE_FUNC(Button)
    static Button *create(Node *background);
    static Button *create(Label *title, Node *background);

    Button() = default;
    bool init() override;
    bool init(Label *title, Node *background);

    // Installs (or with null removes) the background of a state; the old one is removed.
    void setBackgroundForState(Node *background, ButtonState state);
    Node *getBackgroundForState(ButtonState state) const { return _backgrounds[int(state)]; }
    // The background shown now.
    Node *getCurrentBackground() const;
    ButtonState getState() const;

    void setTitleLabel(Label *title);
    Label *getTitleLabel() const { return _title; }

    // Zero size: size from the background (the default).
    void setPreferredSize(const Size &size);
    const Size &getPreferredSize() const { return _preferred; }
    // Space around the title when the button sizes itself by it.
    void setTitleMargins(float horizontal, float vertical);

    void setContentSize(const Size &size) override { setPreferredSize(size); }

protected:
    void updateLook() override;
    // A button that draws nothing (a tap catcher) takes no focus.
    bool acceptsFocus() const override;

private:
    void relayout();
    Node *_backgrounds[3] = {nullptr, nullptr, nullptr}; // children
    Label *_title = nullptr;                             // child
    Size _preferred;
    float _marginH = 12, _marginV = 4;
};

} // namespace zge

#endif
