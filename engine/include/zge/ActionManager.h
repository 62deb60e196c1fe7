// Runs the actions of all nodes, in the order they were started.
//
// Safe against changes made from inside an action's callback: actions started there take
// their first step on the next frame, stopped ones are swept after the pass, and the node
// and action being stepped stay alive until the step returns.
#ifndef ZGE_ACTION_MANAGER_H
#define ZGE_ACTION_MANAGER_H

#include <cstddef>
#include <vector>

namespace zge {

class Action;
class Node;

class ActionManager
{
public:
    ~ActionManager();
    void addAction(Action *action, Node *target);
    void removeAction(Action *action);
    void removeActionByTag(int tag, Node *target);
    void removeAllActionsFromTarget(Node *target);
    void removeAllActions();
    Action *getActionByTag(int tag, Node *target) const;
    size_t getNumberOfRunningActionsInTarget(Node *target) const;
    size_t size() const;
    // True when an action would step in the next frame (its node is running).
    bool hasRunningActions() const;
    // Steps every action whose node is running; a step marks the scene as changed.
    void update(float dt);

private:
    struct Entry
    {
        Node *target;
        Action *action; // retained
        bool dead;
    };
    void sweep();
    std::vector<Entry> _entries;
    bool _updating = false;
    bool _needsSweep = false;
};

} // namespace zge

#endif
