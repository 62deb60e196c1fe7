// The scene-graph node: position, anchor, size, scale, opacity and colour, z-order, tag,
// visibility, children, actions and scheduled callbacks.
//
// Geometry: a node's own space has its origin at the bottom-left corner of its content
// rectangle (0, 0, width, height). The anchor point (fractions of the content size) is the
// point that sits at `position` in the parent's space; scaling happens about the anchor.
// Node and Layer default to anchor (0, 0); Sprite to (0.5, 0.5).
//
// Draw order: children sorted by local z-order, equal z in the order they were added;
// children with z < 0 are drawn before their parent, the others after it.
//
// Opacity and colour: a node draws with its displayed opacity = own opacity × the parent's
// displayed opacity / 255 when the parent has cascading enabled (otherwise just its own).
//
// Actions and scheduled callbacks of a node run only while the node is part of the running
// scene (isRunning()); removing a node with cleanup stops them for good.
#ifndef ZGE_NODE_H
#define ZGE_NODE_H

#include "zge/Ref.h"
#include "zge/SceneChanges.h"
#include "zge/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace zge {

class Action;
class Renderer;

// What a node needs to draw itself: where its own space lies in the world, and the opacity
// and colour it is displayed with.
struct DrawContext
{
    Transform2D toWorld;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
};

class Node : public Ref
{
public:
    static constexpr int kInvalidTag = -1;

    ZGE_CREATE_FUNC(Node)
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- tree -------------------------------------------------------------------------
    // The parent retains the child. Adding a child that already has a parent is refused
    // with a message.
    virtual void addChild(Node *child);
    virtual void addChild(Node *child, int localZOrder);
    virtual void addChild(Node *child, int localZOrder, int tag);
    // cleanup: stop the child's (and its descendants') actions and scheduled callbacks.
    virtual void removeChild(Node *child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    Node *getParent() const { return _parent; }
    // Children in the order they were added (not the draw order).
    const std::vector<Node *> &getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // First direct child with the tag, or null.
    Node *getChildByTag(int tag) const;
    // Children in draw order (sorted by z-order, then insertion).
    const std::vector<Node *> &getChildrenInDrawOrder();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    void reorderChild(Node *child, int localZOrder);

    // --- geometry ---------------------------------------------------------------------
    void setPosition(const Vec2 &p) { changeTo(_position, p); }
    void setPosition(float x, float y) { changeTo(_position, Vec2(x, y)); }
    const Vec2 &getPosition() const { return _position; }
    void setPositionX(float x) { changeTo(_position.x, x); }
    void setPositionY(float y) { changeTo(_position.y, y); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    void setAnchorPoint(const Vec2 &a) { changeTo(_anchorPoint, a); }
    const Vec2 &getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const
    {
        return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
    }

    virtual void setContentSize(const Size &s) { changeTo(_contentSize, s); }
    const Size &getContentSize() const { return _contentSize; }

    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy)
    {
        changeTo(_scaleX, sx);
        changeTo(_scaleY, sy);
    }
    void setScaleX(float s) { changeTo(_scaleX, s); }
    void setScaleY(float s) { changeTo(_scaleY, s); }
    // The x scale (the common scale when both are equal).
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    void setVisible(bool v) { changeTo(_visible, v); }
    bool isVisible() const { return _visible; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    void setName(const std::string &name) { _name = name; }
    const std::string &getName() const { return _name; }

    // The content rectangle in the parent's space, after scale (normalised when mirrored).
    Rect getBoundingBox() const;
    Transform2D getNodeToParentTransform() const;
    Transform2D getNodeToWorldTransform() const;
    Transform2D getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2 &worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2 &nodePoint) const;
    // The bounding box expressed in world space.
    Rect getWorldBoundingBox() const;

    // --- opacity and colour -----------------------------------------------------------
    virtual void setOpacity(uint8_t opacity) { changeTo(_opacity, opacity); }
    uint8_t getOpacity() const { return _opacity; }
    // The opacity the node is drawn with, after cascading from its ancestors.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool on) { changeTo(_cascadeOpacity, on); }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    virtual void setColor(const Color3B &c) { changeTo(_color, c); }
    const Color3B &getColor() const { return _color; }
    Color3B getDisplayedColor() const;
    void setCascadeColorEnabled(bool on) { changeTo(_cascadeColor, on); }
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- actions ------------------------------------------------------------------------
    // Starts the action on this node and returns it (null input: nothing happens, null returned).
    Action *runAction(Action *action);
    void stopAllActions();
    void stopAction(Action *action);
    void stopActionByTag(int tag);
    Action *getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ---------------------------------------------------------------------
    // update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // A callback every `interval` seconds (0: every frame), identified by key; scheduling a
    // key again replaces the earlier one.
    void schedule(const std::function<void(float)> &callback, float interval, const std::string &key);
    // Once, after `delay` seconds.
    void scheduleOnce(const std::function<void(float)> &callback, float delay, const std::string &key);
    void unschedule(const std::string &key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string &key) const;

    // --- lifecycle ----------------------------------------------------------------------
    // Called when the node (with its parent chain) joins / leaves the running scene.
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and scheduled callbacks of this node and its descendants.
    virtual void cleanup();
    bool isRunning() const { return _running; }

    // --- drawing ------------------------------------------------------------------------
    // Draws the subtree; `parent` describes the parent's world transform and what it passes
    // down (its displayed opacity/colour if cascading, else full).
    virtual void visit(Renderer &renderer, const DrawContext &parent);
    // Draws this node alone; override in nodes that draw something. The content rectangle
    // (0, 0, w, h) maps to the world through ctx.toWorld.
    virtual void draw(Renderer &renderer, const DrawContext &ctx) {}

    // Order in which this node was added to its parent (ties of z-order).
    unsigned getOrderOfArrival() const { return _orderOfArrival; }
    // Number of event listeners registered for this node (kept by the event dispatcher).
    int listenerCount() const { return _listenerCount; }

protected:
    // Sets a field that affects drawing; a different value marks the scene as changed.
    template <class T>
    static void changeTo(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        noteSceneChange();
    }

private:
    friend class EventDispatcher;
    void detachChild(size_t index, bool cleanup);
    void markDrawOrderDirty()
    {
        _drawOrderDirty = true;
        noteSceneChange();
    }

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    bool _visible = true;
    int _tag = kInvalidTag;
    std::string _name;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    Color3B _color;
    bool _cascadeColor = false;
    bool _running = false;
    int _listenerCount = 0;
    Node *_parent = nullptr;
    std::vector<Node *> _children;
    std::vector<Node *> _drawOrder;
    bool _drawOrderDirty = false;
};

} // namespace zge

#endif
