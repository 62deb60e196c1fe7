// Actions: timed changes run on a node (Node::runAction), advanced by the frame's dt.
//
// Time is accumulated in double precision and an action whose elapsed time is within
// kTimeEpsilon of its duration is complete: a 0.6 s fade at 1/60 s ends on frame 36.
// A sequence passes the time left over by one step to the next, so a callback placed after
// a fade runs on the frame the fade ends, exactly once.
#ifndef ZGE_ACTION_H
#define ZGE_ACTION_H

#include "zge/Ref.h"
#include "zge/Types.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace zge {

class Node;

constexpr double kTimeEpsilon = 1e-6;

class Action : public Ref
{
public:
    // Binds the action to its node and captures the starting state.
    virtual void startWithTarget(Node *target);
    // Detaches from the node; a stopped action does nothing more.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node *getTarget() const { return _target; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

protected:
    Node *_target = nullptr; // not retained: the action manager keeps the pair consistent
    int _tag = -1;
};

// An action with a duration (0 for instant actions).
class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return _duration; }
    void startWithTarget(Node *target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Applies the state at progress t in [0, 1].
    virtual void update(float t) = 0;

protected:
    // Moves to the given elapsed time; the default applies update(elapsed / duration).
    virtual void advanceTo(double elapsed);
    float _duration = 0.0f;
    double _elapsed = 0.0;
    bool _started = false;
};

class MoveTo : public FiniteTimeAction
{
public:
    static MoveTo *create(float duration, const Vec2 &position);
    void startWithTarget(Node *target) override;
    void update(float t) override;

private:
    Vec2 _from, _to;
};

// Opacity from its value at the start to the given one.
class FadeTo : public FiniteTimeAction
{
public:
    static FadeTo *create(float duration, uint8_t opacity);
    void startWithTarget(Node *target) override;
    void update(float t) override;

protected:
    uint8_t _from = 0, _to = 0;
};

class FadeIn : public FadeTo
{
public:
    static FadeIn *create(float duration);
};

class FadeOut : public FadeTo
{
public:
    static FadeOut *create(float duration);
};

class DelayTime : public FiniteTimeAction
{
public:
    static DelayTime *create(float duration);
    void update(float) override {}
};

// Calls a function once.
class CallFunc : public FiniteTimeAction
{
public:
    static CallFunc *create(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> _fn;
    bool _called = false;
};

// Calls a function once with the node the action runs on.
class CallFuncN : public FiniteTimeAction
{
public:
    static CallFuncN *create(std::function<void(Node *)> fn);
    void update(float t) override;

private:
    std::function<void(Node *)> _fn;
    bool _called = false;
};

// Runs actions one after another. A null entry makes create() report it and return null.
class Sequence : public FiniteTimeAction
{
public:
    static Sequence *create(std::initializer_list<FiniteTimeAction *> actions);
    template <class... A>
    static Sequence *create(FiniteTimeAction *first, A *...rest)
    {
        return create({first, rest...});
    }
    ~Sequence() override;
    void startWithTarget(Node *target) override;
    void stop() override;
    bool isDone() const override;
    void update(float t) override;
    size_t size() const { return _actions.size(); }

protected:
    void advanceTo(double elapsed) override;

private:
    std::vector<FiniteTimeAction *> _actions; // retained
    std::vector<double> _starts;
    size_t _current = 0;
    bool _currentStarted = false;
};

} // namespace zge

#endif
