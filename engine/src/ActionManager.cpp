/*
 * Runs actions on nodes: an added action is kept as an entry with its target and stepped once per
 * update() while that target is running. Removal has two stages: an entry is first marked dead and
 * its action stopped, then sweep() erases the dead entries and releases their actions. During
 * update() the sweep is held back, so callbacks may add or remove actions while the loop walks the
 * vector.
 */
#include "zge/ActionManager.h"

#include "zge/Action.h"
#include "zge/Log.h"
#include "zge/Node.h"
#include "zge/SceneChanges.h"

#include <algorithm>

namespace zge {

ActionManager::~ActionManager()
{
    removeAllActions();
}

void ActionManager::addAction(Action *action, Node *target)
{
    if (!action || !target)
        return;
    if (action->getTarget()) {
        logMessage("runAction: the action is already running (ignored)");
        return;
    }
    // This reference belongs to the entry and is given back in sweep().
    action->retain();
    _entries.push_back({target, action, false});
    // The entry is stored before the start, so code run from startWithTarget() can already find
    // the action by its tag.
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action *action)
{
    for (Entry &e : _entries) {
        if (!e.dead && e.action == action) {
            e.dead = true;
            e.action->stop();
            _needsSweep = true;
        }
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node *target)
{
    for (Entry &e : _entries) {
        if (!e.dead && e.target == target && e.action->getTag() == tag) {
            e.dead = true;
            e.action->stop();
            _needsSweep = true;
            // Stops at the first live match in order of adding: with two actions of tag 7 on one
            // node, the second runs on until another call.
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node *target)
{
    for (Entry &e : _entries) {
        if (!e.dead && e.target == target) {
            e.dead = true;
            e.action->stop();
            _needsSweep = true;
        }
    }
    sweep();
}

void ActionManager::removeAllActions()
{
    for (Entry &e : _entries) {
        if (!e.dead) {
            e.dead = true;
            e.action->stop();
            _needsSweep = true;
        }
    }
    sweep();
}

Action *ActionManager::getActionByTag(int tag, Node *target) const
{
    for (const Entry &e : _entries)
        if (!e.dead && e.target == target && e.action->getTag() == tag)
            return e.action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(Node *target) const
{
    size_t n = 0;
    for (const Entry &e : _entries)
        if (!e.dead && e.target == target)
            ++n;
    return n;
}

size_t ActionManager::size() const
{
    size_t n = 0;
    for (const Entry &e : _entries)
        if (!e.dead)
            ++n;
    return n;
}

// Unlike size(), this leaves out actions whose target is not running, because update() would skip
// them.
bool ActionManager::hasRunningActions() const
{
    for (const Entry &e : _entries)
        if (!e.dead && e.target->isRunning())
            return true;
    return false;
}

void ActionManager::update(float dt)
{
    // A nested call from an action's callback returns at once, so no action is stepped twice in
    // one pass.
    if (_updating)
        return;
    _updating = true;
    const size_t count = _entries.size(); // actions added during the pass wait for the next frame
    // Walks by index because a callback may add an action and make the vector reallocate, which
    // would break iterators and references.
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].dead || !_entries[i].target->isRunning())
            continue;
        Node *target = _entries[i].target;
        Action *action = _entries[i].action;
        // A callback may drop the last other reference to either object, yet isDone() and stop()
        // are still called after the step.
        target->retain();
        action->retain();
        noteSceneChange();
        action->step(dt);
        // The entry may have been stopped from a callback; `_entries` never shrinks mid-pass.
        if (!_entries[i].dead && action->isDone()) {
            _entries[i].dead = true;
            action->stop();
            _needsSweep = true;
        }
        action->release();
        target->release();
    }
    _updating = false;
    sweep();
}

void ActionManager::sweep()
{
    // Called during a pass, this leaves _needsSweep set; update() calls again once _updating is
    // cleared.
    if (_updating || !_needsSweep)
        return;
    _needsSweep = false;
    std::vector<Action *> dropped;
    // The actions are collected inside the predicate because the elements past `keep` have
    // unspecified contents afterwards.
    auto keep = std::remove_if(_entries.begin(), _entries.end(), [&](const Entry &e) {
        if (e.dead)
            dropped.push_back(e.action);
        return e.dead;
    });
    _entries.erase(keep, _entries.end());
    // Releasing may destroy nodes that remove their own actions: done after the vector is consistent.
    for (Action *a : dropped)
        a->release();
}

} // namespace zge
