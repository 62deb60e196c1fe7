/*
 * Keeps a tree of reference-counted nodes in which a parent holds one reference to each child and
 * the child points back without owning. Adding a child to a running node enters it at once;
 * removing a running child makes it exit first. visit() walks the tree from the top, combining
 * transform, opacity and colour on the way down and drawing in z-order. Actions and timed
 * callbacks live in the Director's managers with the node as their target, so the destructor has
 * to withdraw them there.
 */
#include "zge/Node.h"

#include "zge/Action.h"
#include "zge/ActionManager.h"
#include "zge/Director.h"
#include "zge/EventDispatcher.h"
#include "zge/Log.h"
#include "zge/Scheduler.h"

#include <algorithm>

namespace zge {

namespace {
// Shared by all nodes and increased on each addChild(); it decides the order of siblings with
// equal z.
unsigned g_arrival = 0;

// Multiplies two values where 255 stands for 1, rounding to nearest: 128 by 128 gives (16384 +
// 127) / 255 = 64, and 255 leaves the other value unchanged.
uint8_t mul8(uint8_t a, uint8_t b)
{
    return uint8_t((unsigned(a) * b + 127) / 255);
}
Color3B mulColor(const Color3B &a, const Color3B &b)
{
    return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)};
}
} // namespace

Node::Node() = default;

Node::~Node()
{
    for (Node *c : _children) {
        // A child may outlive this node through references held elsewhere, so its back pointer is
        // cleared before the release.
        c->_parent = nullptr;
        c->release();
    }
    _children.clear();
    Director *d = Director::getInstance();
    d->getActionManager()->removeAllActionsFromTarget(this);
    d->getScheduler()->unscheduleAllForTarget(this);
    if (_listenerCount > 0)
        d->getEventDispatcher()->removeEventListenersForTarget(this);
}

void Node::addChild(Node *child)
{
    if (child)
        addChild(child, child->_localZOrder, child->_tag);
    else
        addChild(child, 0, kInvalidTag);
}

void Node::addChild(Node *child, int localZOrder)
{
    addChild(child, localZOrder, child ? child->_tag : kInvalidTag);
}

// Null, a child that already has a parent, and a child that is this node or one of its ancestors
// are logged and ignored. To move a node, remove it from its old parent first.
void Node::addChild(Node *child, int localZOrder, int tag)
{
    if (!child) {
        logMessage("addChild: null child ignored");
        return;
    }
    if (child->_parent) {
        logMessage("addChild: the node already has a parent (ignored)");
        return;
    }
    // Starts at this node itself, so adding a node to itself is caught as well. A cycle would make
    // the walks along _parent endless.
    for (const Node *p = this; p; p = p->_parent) {
        if (p == child) {
            logMessage("addChild: a node cannot be added below itself (ignored)");
            return;
        }
    }
    child->retain();
    _children.push_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_tag = tag;
    // A node that is removed and added again gets a new number, so it is drawn after its siblings
    // of equal z.
    child->_orderOfArrival = ++g_arrival;
    markDrawOrderDirty();
    // Comes last, so that onEnter() finds the child fully linked with its z-order and tag set.
    if (_running)
        child->onEnter();
}

// Ignores a node that is not a direct child. Without cleanup its actions and callbacks stay
// registered, so it can be added again with them.
void Node::removeChild(Node *child, bool cleanup)
{
    if (!child || child->_parent != this)
        return;
    child->retain(); // alive through onExit/cleanup callbacks
    if (child->_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // Searched only now, because onExit() or cleanup() may have changed the children or already
    // removed this child. The test keeps the parent's reference from being released twice.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end() && child->_parent == this) {
        _children.erase(it);
        child->_parent = nullptr;
        markDrawOrderDirty();
        child->release();
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node *c = getChildByTag(tag))
        removeChild(c, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Removal callbacks may change _children or remove siblings. The copy keeps the loop valid,
    // the extra references keep its nodes alive, and removeChild() skips those that have already
    // left.
    std::vector<Node *> snapshot = _children;
    for (Node *c : snapshot)
        c->retain();
    for (Node *c : snapshot)
        removeChild(c, cleanup);
    for (Node *c : snapshot)
        c->release();
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent)
        _parent->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in the order they were added, not in
// draw order.
Node *Node::getChildByTag(int tag) const
{
    for (Node *c : _children)
        if (c->_tag == tag)
            return c;
    return nullptr;
}

// Returns the cached list itself, sorted again only after a change. The arrival number settles
// equal z values, so the result is well defined although std::sort is not stable.
const std::vector<Node *> &Node::getChildrenInDrawOrder()
{
    if (_drawOrderDirty || _drawOrder.size() != _children.size()) {
        _drawOrder = _children;
        std::sort(_drawOrder.begin(), _drawOrder.end(), [](const Node *a, const Node *b) {
            if (a->_localZOrder != b->_localZOrder)
                return a->_localZOrder < b->_localZOrder;
            return a->_orderOfArrival < b->_orderOfArrival;
        });
        _drawOrderDirty = false;
    }
    return _drawOrder;
}

void Node::setLocalZOrder(int z)
{
    if (_localZOrder == z)
        return;
    _localZOrder = z;
    if (_parent)
        _parent->markDrawOrderDirty();
}

void Node::reorderChild(Node *child, int localZOrder)
{
    if (child && child->_parent == this)
        child->setLocalZOrder(localZOrder);
}

Transform2D Node::getNodeToParentTransform() const
{
    Transform2D t;
    t.sx = _scaleX;
    t.sy = _scaleY;
    t.tx = _position.x - _scaleX * _anchorPoint.x * _contentSize.width;
    t.ty = _position.y - _scaleY * _anchorPoint.y * _contentSize.height;
    return t;
}

Transform2D Node::getNodeToWorldTransform() const
{
    Transform2D t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the topmost
    // one last.
    for (const Node *p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

Transform2D Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2 &worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2 &nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    return getNodeToParentTransform().applyRect({0, 0, _contentSize.width, _contentSize.height});
}

Rect Node::getWorldBoundingBox() const
{
    return getNodeToWorldTransform().applyRect({0, 0, _contentSize.width, _contentSize.height});
}

// Recurses upwards until a parent does not cascade or there is none, then starts from 255. An
// opacity of 128 below a cascading parent of 128 shows as 64.
uint8_t Node::getDisplayedOpacity() const
{
    uint8_t inherited = (_parent && _parent->_cascadeOpacity) ? _parent->getDisplayedOpacity() : 255;
    return mul8(_opacity, inherited);
}

Color3B Node::getDisplayedColor() const
{
    Color3B inherited = (_parent && _parent->_cascadeColor) ? _parent->getDisplayedColor() : Color3B::white();
    return mulColor(_color, inherited);
}

Action *Node::runAction(Action *action)
{
    if (!action) {
        logMessage("runAction: null action ignored");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAllActions()
{
    Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action *action)
{
    // Actions running on another node are left alone.
    if (action && action->getTarget() == this)
        Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::getInstance()->getActionManager()->removeActionByTag(tag, this);
}

Action *Node::getActionByTag(int tag) const
{
    return Director::getInstance()->getActionManager()->getActionByTag(tag, const_cast<Node *>(this));
}

size_t Node::getNumberOfRunningActions() const
{
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(const_cast<Node *>(this));
}

void Node::scheduleUpdate()
{
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)> &callback, float interval, const std::string &key)
{
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, key);
}

void Node::scheduleOnce(const std::function<void(float)> &callback, float delay, const std::string &key)
{
    Director::getInstance()->getScheduler()->schedule(callback, this, 0.0f, key, 1, delay);
}

void Node::unschedule(const std::string &key)
{
    Director::getInstance()->getScheduler()->unschedule(key, this);
}

void Node::unscheduleAllCallbacks()
{
    Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string &key) const
{
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::onEnter()
{
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild(). The _running test below avoids entering a child twice.
    _running = true;
    std::vector<Node *> snapshot = _children;
    for (Node *c : snapshot)
        if (c->_parent == this && !c->_running)
            c->onEnter();
}

void Node::onExit()
{
    std::vector<Node *> snapshot = _children;
    for (Node *c : snapshot)
        if (c->_parent == this && c->_running)
            c->onExit();
    // Cleared last, the reverse of onEnter(): children exit while this node still counts as
    // running.
    _running = false;
}

// Stops actions and callbacks in the whole subtree but leaves the children attached.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node *> snapshot = _children;
    for (Node *c : snapshot)
        c->cleanup();
}

// An invisible node hides its whole subtree.
void Node::visit(Renderer &renderer, const DrawContext &parent)
{
    if (!_visible)
        return;
    DrawContext ctx;
    ctx.toWorld = parent.toWorld.concat(getNodeToParentTransform());
    ctx.opacity = mul8(_opacity, parent.opacity);
    ctx.color = mulColor(_color, parent.color);
    // The transform is always passed down. Opacity and colour are passed only when they cascade;
    // otherwise the children start again from 255 and white.
    DrawContext down{ctx.toWorld, _cascadeOpacity ? ctx.opacity : uint8_t(255),
                     _cascadeColor ? ctx.color : Color3B::white()};
    const std::vector<Node *> &order = getChildrenInDrawOrder();
    size_t i = 0;
    // The list is sorted by z, so this stops at the first child with z of 0 or more. Negative
    // children are drawn behind the node's own content, the others over it.
    for (; i < order.size() && order[i]->_localZOrder < 0; ++i)
        order[i]->visit(renderer, down);
    draw(renderer, ctx);
    for (; i < order.size(); ++i)
        order[i]->visit(renderer, down);
}

} // namespace zge
