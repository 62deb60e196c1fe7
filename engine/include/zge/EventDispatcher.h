// Delivers input to listeners in scene-graph priority: the node drawn last (topmost) first.
//
// Only listeners of nodes in the running scene whose node and ancestors are visible take
// part. An event goes to the listeners that were active when it arrived and still are when
// their turn comes: a listener paused, removed or resumed by an earlier handler of the same
// event is skipped. A paused listener receives nothing until resumed.
#ifndef ZGE_EVENT_DISPATCHER_H
#define ZGE_EVENT_DISPATCHER_H

#include "zge/Event.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace zge {

class EventListener;
class EventListenerTouchOneByOne;
class Node;

class EventDispatcher
{
public:
    ~EventDispatcher();
    // The dispatcher retains the listener; it is removed when the node is destroyed.
    // A listener already registered is refused with a message.
    void addEventListenerWithSceneGraphPriority(EventListener *listener, Node *node);
    void removeEventListener(EventListener *listener);
    void removeEventListenersForTarget(Node *node, bool recursive = false);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node *node, bool recursive = false);
    void resumeEventListenersForTarget(Node *node, bool recursive = false);
    size_t listenerCount() const { return _listeners.size(); }

    // The input queue: backends and the test harness push here; the director dispatches the
    // queue at the start of each frame. Dispatched input counts as a scene change
    // (SceneChanges.h), except pointer motion with no button held (Hover, HoverEnded): that
    // only moves the resting pointer, and the hover watcher decides whether it shows.
    void queueInput(const InputEvent &event) { _queue.push_back(event); }
    size_t queuedInputCount() const { return _queue.size(); }
    void clearQueuedInput() { _queue.clear(); }
    void dispatchQueuedInput(Node *scene);
    void dispatchInput(const InputEvent &event, Node *scene);

    // Ends the current touch with onTouchCancelled to its claimers (e.g. on a scene change).
    void cancelActiveTouch();
    bool hasActiveTouch() const { return _touchActive; }
    // Whether the listener would receive an event now (registered, enabled, not paused, its
    // node in the running scene and shown).
    bool isListenerActive(EventListener *listener) const { return listener && isActive(listener); }
    // Whether any listener registered on the node is active.
    bool hasActiveListener(const Node *node) const;

    // Where the pointer rests with no button held (world coordinates); false when it is
    // outside the window or a touch is under way.
    bool getHoverLocation(Vec2 *at) const;
    // Forgets where the pointer rests, as if it had left the window.
    void forgetHover() { _hovering = false; }
    // Called with each key no listener stopped (after the listeners), e.g. keyboard focus.
    using KeyFallback = std::function<void(const InputEvent &event, Node *scene)>;
    void setKeyFallback(KeyFallback fn) { _keyFallback = std::move(fn); }
    // Called once after dispatching input that moved the resting pointer or ended it, e.g. to
    // note a scene change when a hover look changes.
    using HoverWatcher = std::function<void()>;
    void setHoverWatcher(HoverWatcher fn) { _hoverWatcher = std::move(fn); }

private:
    // One event; true when it moved the resting pointer or ended it.
    bool dispatchOne(const InputEvent &event, Node *scene);
    void dispatchTouch(const InputEvent &event, Node *scene);
    void dispatchKey(const InputEvent &event, Node *scene);
    void dispatchScroll(const InputEvent &event, Node *scene);
    std::vector<EventListener *> listenersInPriorityOrder(Node *scene, int type);
    // Calls `deliver` for each listener of the type in priority order that is still active when
    // its turn comes, keeping it and its node alive during the call, until `deliver` returns true.
    void offerInPriorityOrder(Node *scene, int type, const std::function<bool(EventListener *)> &deliver);
    void collect(Node *node, std::vector<Node *> &out);
    bool isActive(EventListener *listener) const;
    void setPaused(Node *node, bool recursive, bool paused);

    std::vector<EventListener *> _listeners;             // retained, registration order
    std::vector<EventListenerTouchOneByOne *> _claimers; // retained
    std::deque<InputEvent> _queue;
    Touch _touch;
    bool _touchActive = false;
    int _nextTouchId = 0;
    Vec2 _hover;
    bool _hovering = false;
    KeyFallback _keyFallback;
    HoverWatcher _hoverWatcher;
};

} // namespace zge

#endif
