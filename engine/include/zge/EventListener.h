// Event listeners, registered on a node with scene-graph priority (EventDispatcher).
#ifndef ZGE_EVENT_LISTENER_H
#define ZGE_EVENT_LISTENER_H

#include "zge/Event.h"
#include "zge/Ref.h"

#include <functional>

namespace zge {

class Node;

class EventListener : public Ref
{
public:
    enum class Type { TouchOneByOne, Keyboard, Scroll };
    Type getType() const { return _type; }
    // A disabled listener receives nothing (independent of pausing).
    void setEnabled(bool on) { _enabled = on; }
    bool isEnabled() const { return _enabled; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    Node *getAssociatedNode() const { return _node; }

protected:
    explicit EventListener(Type t) : _type(t) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    Node *_node = nullptr;
};

// The single touch. onTouchBegan returns true to claim the touch: a claiming listener then
// receives the touch's moves and its end (or cancellation). With swallowing on, a claimed
// touch is not offered to the listeners beneath.
class EventListenerTouchOneByOne : public EventListener
{
public:
    static EventListenerTouchOneByOne *create();
    std::function<bool(Touch *, Event *)> onTouchBegan;
    std::function<void(Touch *, Event *)> onTouchMoved;
    std::function<void(Touch *, Event *)> onTouchEnded;
    std::function<void(Touch *, Event *)> onTouchCancelled;
    void setSwallowTouches(bool on) { _swallow = on; }
    bool isSwallowTouches() const { return _swallow; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    bool _swallow = false;
};

// Keys; every active key listener receives each key, topmost first, unless one stops it.
class EventListenerKeyboard : public EventListener
{
public:
    static EventListenerKeyboard *create();
    std::function<void(KeyCode, Event *)> onKeyPressed;
    std::function<void(KeyCode, Event *)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

// The mouse wheel: offered topmost first until a handler returns true (it scrolled).
// `notches` is positive when the wheel turns away from the user (content moves down).
class EventListenerScroll : public EventListener
{
public:
    static EventListenerScroll *create();
    std::function<bool(const Vec2 &world, float notches, Event *)> onScroll;

    EventListenerScroll() : EventListener(Type::Scroll) {}
};

} // namespace zge

#endif
