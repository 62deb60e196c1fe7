/*
 * Keeps the listeners registered on nodes and offers input to them from the node drawn last back
 * to the one drawn first. Queued events are taken as one batch and go through dispatchOne() to the
 * touch, key or scroll path. One touch is followed at a time: listeners that accept its beginning
 * are put in _claimers, and just those hear of its moves and its end. Handlers may remove
 * listeners, free nodes or cancel the touch, so the loops run over retained copies and check each
 * listener again before calling it. A registration holds one reference to the listener and a claim
 * holds another.
 */
#include "zge/EventDispatcher.h"

#include "zge/EventListener.h"
#include "zge/Log.h"
#include "zge/Node.h"
#include "zge/SceneChanges.h"

#include <algorithm>

namespace zge {

EventListenerTouchOneByOne *EventListenerTouchOneByOne::create()
{
    // The new listener is autoreleased, so it has to be registered or retained before the pool
    // drains. A failed allocation gives null.
    auto *l = new (std::nothrow) EventListenerTouchOneByOne();
    if (l)
        l->autorelease();
    return l;
}

EventListenerKeyboard *EventListenerKeyboard::create()
{
    auto *l = new (std::nothrow) EventListenerKeyboard();
    if (l)
        l->autorelease();
    return l;
}

EventListenerScroll *EventListenerScroll::create()
{
    auto *l = new (std::nothrow) EventListenerScroll();
    if (l)
        l->autorelease();
    return l;
}

EventDispatcher::~EventDispatcher()
{
    removeAllEventListeners();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener *listener, Node *node)
{
    if (!listener || !node) {
        logMessage("addEventListenerWithSceneGraphPriority: null listener or node ignored");
        return;
    }
    // A listener belongs to one node at a time; it must be removed before it can be added to
    // another.
    if (listener->_registered) {
        logMessage("addEventListenerWithSceneGraphPriority: the listener is already registered (ignored)");
        return;
    }
    listener->retain();
    listener->_registered = true;
    listener->_paused = false;
    // The node is not retained here, so its listeners have to be removed before it is freed.
    listener->_node = node;
    // Must match the number of entries in _listeners for this node, because lookups and pausing
    // skip nodes whose count is 0.
    ++node->_listenerCount;
    _listeners.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener *listener)
{
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end())
        return;
    _listeners.erase(it);
    listener->_registered = false;
    if (listener->_node)
        --listener->_node->_listenerCount;
    listener->_node = nullptr;
    // A listener removed in the middle of a touch also loses its claim and the reference that came
    // with it. It gets no cancel callback.
    auto c = std::find(_claimers.begin(), _claimers.end(), listener);
    if (c != _claimers.end()) {
        _claimers.erase(c);
        listener->release();
    }
    // Comes last, as it may free the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForTarget(Node *node, bool recursive)
{
    if (!node)
        return;
    // Collected first because each removal erases from _listeners, which would upset a loop
    // running over it.
    std::vector<EventListener *> doomed;
    for (EventListener *l : _listeners)
        if (l->_node == node)
            doomed.push_back(l);
    for (EventListener *l : doomed)
        removeEventListener(l);
    if (recursive)
        for (Node *c : node->getChildren())
            removeEventListenersForTarget(c, true);
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener *> all = _listeners;
    for (EventListener *l : all)
        removeEventListener(l);
}

// Marks just the listeners registered at this moment; one added to a paused node later starts
// unpaused.
void EventDispatcher::setPaused(Node *node, bool recursive, bool paused)
{
    if (!node)
        return;
    if (node->_listenerCount > 0)
        for (EventListener *l : _listeners)
            if (l->_node == node)
                l->_paused = paused;
    if (recursive)
        for (Node *c : node->getChildren())
            setPaused(c, true, paused);
}

void EventDispatcher::pauseEventListenersForTarget(Node *node, bool recursive)
{
    setPaused(node, recursive, true);
}

void EventDispatcher::resumeEventListenersForTarget(Node *node, bool recursive)
{
    setPaused(node, recursive, false);
}

bool EventDispatcher::isActive(EventListener *l) const
{
    if (!l->_registered || l->_paused || !l->_enabled || !l->_node || !l->_node->isRunning())
        return false;
    // A hidden ancestor hides the whole branch, so its listeners get nothing even if their own
    // node is visible.
    for (const Node *n = l->_node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// Nodes in draw order (the order visit() draws them), skipping hidden subtrees.
void EventDispatcher::collect(Node *node, std::vector<Node *> &out)
{
    if (!node->isVisible())
        return;
    const std::vector<Node *> &order = node->getChildrenInDrawOrder();
    // Children with negative z lie behind their parent: with z of -1, 0 and 2 the order is the
    // first child, the node, then the other two. This relies on the children being sorted by z.
    size_t i = 0;
    for (; i < order.size() && order[i]->getLocalZOrder() < 0; ++i)
        collect(order[i], out);
    out.push_back(node);
    for (; i < order.size(); ++i)
        collect(order[i], out);
}

std::vector<EventListener *> EventDispatcher::listenersInPriorityOrder(Node *scene, int type)
{
    std::vector<EventListener *> result;
    if (!scene || _listeners.empty())
        return result;
    std::vector<Node *> nodes;
    collect(scene, nodes);
    // Walked backwards, so what is drawn on top is asked first. Listeners on the same node keep
    // the order in which they were added.
    for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
        if ((*n)->_listenerCount == 0)
            continue;
        for (EventListener *l : _listeners)
            if (l->_node == *n && int(l->getType()) == type && isActive(l))
                result.push_back(l);
    }
    return result;
}

void EventDispatcher::dispatchQueuedInput(Node *scene)
{
    // Events queued by handlers wait for the next frame.
    std::deque<InputEvent> batch;
    batch.swap(_queue);
    bool hoverMoved = false;
    // The |= operator evaluates its right side each time, so no event is skipped. The hover
    // watcher then runs once for the batch, however many hover events it held.
    for (const InputEvent &e : batch)
        hoverMoved |= dispatchOne(e, scene);
    if (hoverMoved && _hoverWatcher)
        _hoverWatcher();
}

void EventDispatcher::dispatchInput(const InputEvent &event, Node *scene)
{
    if (dispatchOne(event, scene) && _hoverWatcher)
        _hoverWatcher();
}

// Returns true for pure hover events, which leave before noteSceneChange(), so moving the pointer
// does not by itself cause a redraw. Other input does, even if no listener takes it.
bool EventDispatcher::dispatchOne(const InputEvent &event, Node *scene)
{
    switch (event.kind) {
    case InputEvent::Kind::Hover:
        _hover = event.location;
        _hovering = true;
        return true;
    case InputEvent::Kind::HoverEnded:
        _hovering = false;
        return true;
    default:
        break;
    }
    noteSceneChange();
    switch (event.kind) {
    case InputEvent::Kind::KeyPressed:
    case InputEvent::Kind::KeyReleased:
        dispatchKey(event, scene);
        break;
    case InputEvent::Kind::Scroll:
        dispatchScroll(event, scene);
        break;
    default:
        // A cancelled touch is left out, so it leaves the hover position as it was.
        if (event.kind == InputEvent::Kind::TouchBegan || event.kind == InputEvent::Kind::TouchMoved ||
            event.kind == InputEvent::Kind::TouchEnded) {
            _hover = event.location; // a mouse rests where it was released
            _hovering = true;
        }
        dispatchTouch(event, scene);
        break;
    }
    return false;
}

namespace {
// Keeps a listener and its node alive while a handler runs.
struct HoldDuringCall
{
    EventListener *listener;
    Node *node;
    // The node is remembered here because removing the listener during the call clears its own
    // link, and the destructor must release the node that was retained.
    explicit HoldDuringCall(EventListener *l) : listener(l), node(l->getAssociatedNode())
    {
        listener->retain();
        if (node)
            node->retain();
    }
    ~HoldDuringCall()
    {
        if (node)
            node->release();
        listener->release();
    }
};
} // namespace

// Calls deliver for each active listener of the type until one returns true. Candidates are
// retained up front, since an earlier handler may remove a later one.
void EventDispatcher::offerInPriorityOrder(Node *scene, int type, const std::function<bool(EventListener *)> &deliver)
{
    std::vector<EventListener *> candidates = listenersInPriorityOrder(scene, type);
    for (EventListener *l : candidates)
        l->retain();
    for (EventListener *l : candidates) {
        // Checked again because the handlers before it may have paused, hidden or removed this
        // listener.
        if (!isActive(l))
            continue;
        HoldDuringCall hold(l);
        if (deliver(l))
            break;
    }
    for (EventListener *l : candidates)
        l->release();
}

void EventDispatcher::dispatchTouch(const InputEvent &event, Node *scene)
{
    using K = InputEvent::Kind;
    if (event.kind == K::TouchBegan) {
        // A second beginning without an end cancels the first touch, so its claimers are not left
        // waiting.
        if (_touchActive)
            cancelActiveTouch();
        _touch._id = _nextTouchId++;
        _touch._start = _touch._previous = _touch._location = event.location;
        _touchActive = true;
        Event ev(Event::Type::Touch);
        offerInPriorityOrder(scene, int(EventListener::Type::TouchOneByOne), [&](EventListener *l) {
            auto *t = static_cast<EventListenerTouchOneByOne *>(l);
            if (!t->onTouchBegan)
                return false;
            // The handler may have removed its listener or cancelled the touch while saying yes;
            // in either case no claim is recorded.
            if (t->onTouchBegan(&_touch, &ev) && t->isRegistered() && _touchActive) {
                t->retain();
                _claimers.push_back(t);
                // A swallowing claimer keeps the touch from the nodes beneath. Otherwise the offer
                // goes on and several listeners can claim the same touch.
                if (t->isSwallowTouches())
                    return true;
            }
            return ev.isStopped() || !_touchActive;
        });
        return;
    }
    if (!_touchActive)
        return; // a move or end without a beginning
    // A cancellation keeps the last known position. For moves at 10, 14 and 15 the last handler
    // sees 14 as previous and 15 as current.
    if (event.kind != K::TouchCancelled) {
        _touch._previous = _touch._location;
        _touch._location = event.location;
    }
    std::vector<EventListenerTouchOneByOne *> claimers = _claimers;
    for (auto *t : claimers)
        t->retain();
    Event ev(Event::Type::Touch);
    for (auto *t : claimers) {
        // A listener whose claim was dropped by an earlier handler is passed over, as is one now
        // paused or hidden.
        if (!isActive(t) || std::find(_claimers.begin(), _claimers.end(), t) == _claimers.end())
            continue;
        HoldDuringCall hold(t);
        if (event.kind == K::TouchMoved) {
            if (t->onTouchMoved)
                t->onTouchMoved(&_touch, &ev);
        } else if (event.kind == K::TouchEnded) {
            if (t->onTouchEnded)
                t->onTouchEnded(&_touch, &ev);
        } else {
            if (t->onTouchCancelled)
                t->onTouchCancelled(&_touch, &ev);
        }
        if (ev.isStopped())
            break;
    }
    for (auto *t : claimers)
        t->release();
    if (event.kind == K::TouchEnded || event.kind == K::TouchCancelled) {
        std::vector<EventListenerTouchOneByOne *> done;
        // Swapped out before releasing, so code run by a release finds an empty claim list.
        done.swap(_claimers);
        _touchActive = false;
        for (auto *t : done)
            t->release();
    }
}

void EventDispatcher::cancelActiveTouch()
{
    if (!_touchActive)
        return;
    std::vector<EventListenerTouchOneByOne *> done;
    // The touch is closed before the callbacks, so a handler that cancels again returns at once.
    // Unlike dispatchTouch(), this also tells paused or hidden claimers, so they can undo a
    // pressed state.
    done.swap(_claimers);
    _touchActive = false;
    Event ev(Event::Type::Touch);
    for (auto *t : done) {
        if (t->isRegistered() && t->onTouchCancelled) {
            HoldDuringCall hold(t);
            t->onTouchCancelled(&_touch, &ev);
        }
    }
    for (auto *t : done)
        t->release();
}

void EventDispatcher::dispatchKey(const InputEvent &event, Node *scene)
{
    Event ev(Event::Type::Keyboard);
    ev.setModifiers(event.modifiers);
    const bool pressed = event.kind == InputEvent::Kind::KeyPressed;
    offerInPriorityOrder(scene, int(EventListener::Type::Keyboard), [&](EventListener *l) {
        auto *k = static_cast<EventListenerKeyboard *>(l);
        if (pressed && k->onKeyPressed)
            k->onKeyPressed(event.key, &ev);
        if (!pressed && k->onKeyReleased)
            k->onKeyReleased(event.key, &ev);
        // Keyboard listeners all receive the key until one stops the event. The fallback gets it
        // only if nobody did.
        return ev.isStopped();
    });
    if (!ev.isStopped() && _keyFallback)
        _keyFallback(event, scene);
}

void EventDispatcher::dispatchScroll(const InputEvent &event, Node *scene)
{
    Event ev(Event::Type::Touch);
    offerInPriorityOrder(scene, int(EventListener::Type::Scroll), [&](EventListener *l) {
        auto *s = static_cast<EventListenerScroll *>(l);
        // The first onScroll that returns true takes the scroll; a listener without a handler lets
        // it pass.
        return s->onScroll && s->onScroll(event.location, event.scroll, &ev);
    });
}

bool EventDispatcher::hasActiveListener(const Node *node) const
{
    for (EventListener *l : _listeners)
        if (l->_node == node && isActive(l))
            return true;
    return false;
}

bool EventDispatcher::getHoverLocation(Vec2 *at) const
{
    // No hover is reported while a touch is active or once the pointer has left, and *at is then
    // untouched. Passing null just asks whether there is one.
    if (!_hovering || _touchActive)
        return false;
    if (at)
        *at = _hover;
    return true;
}

} // namespace zge
