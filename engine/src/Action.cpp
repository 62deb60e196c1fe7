/*
 * Runs timed changes on a node: moves, fades, waits, callbacks and chains of these. Each step adds
 * the frame time to a running total, advanceTo turns the total into a fraction of the duration,
 * and update applies that fraction, with 1 meaning finished. Moves and fades read their start
 * values in startWithTarget, so it must come before stepping. Sequence walks its children along
 * one timeline instead, and its update turns a fraction back into seconds so that sequences can
 * nest.
 */
#include "zge/Action.h"

#include "zge/Log.h"
#include "zge/Node.h"

#include <algorithm>
#include <cmath>

namespace zge {

void Action::startWithTarget(Node *target)
{
    _target = target;
}

void Action::stop()
{
    // Clearing the target makes a stopped action inert: step returns early without it, and so do
    // the move and fade updates.
    _target = nullptr;
}

// --- FiniteTimeAction ---------------------------------------------------------------------

void FiniteTimeAction::startWithTarget(Node *target)
{
    Action::startWithTarget(target);
    _elapsed = 0.0;
    _started = true;
}

void FiniteTimeAction::step(float dt)
{
    if (!_target)
        return;
    _elapsed += double(dt);
    advanceTo(_elapsed);
}

void FiniteTimeAction::advanceTo(double elapsed)
{
    // A zero duration ends here and so is kept from the division below. The tolerance matches
    // isDone, so the step that makes the action done also delivers an exact 1.
    if (_duration <= 0.0f || elapsed >= double(_duration) - kTimeEpsilon) {
        update(1.0f);
    } else {
        update(float(std::max(0.0, elapsed / double(_duration))));
    }
}

bool FiniteTimeAction::isDone() const
{
    return _started && _elapsed >= double(_duration) - kTimeEpsilon;
}

// --- MoveTo -------------------------------------------------------------------------------

MoveTo *MoveTo::create(float duration, const Vec2 &position)
{
    MoveTo *a = new (std::nothrow) MoveTo();
    if (!a)
        return nullptr;
    a->_duration = std::max(0.0f, duration);
    a->_to = position;
    a->autorelease();
    return a;
}

void MoveTo::startWithTarget(Node *target)
{
    FiniteTimeAction::startWithTarget(target);
    if (target)
        _from = target->getPosition();
}

void MoveTo::update(float t)
{
    if (!_target)
        return;
    // The end is set outright because the interpolation below can miss it by a rounding error.
    if (t >= 1.0f) {
        _target->setPosition(_to);
        return;
    }
    _target->setPosition(_from + (_to - _from) * t);
}

// --- FadeTo / FadeIn / FadeOut -----------------------------------------------------------

FadeTo *FadeTo::create(float duration, uint8_t opacity)
{
    FadeTo *a = new (std::nothrow) FadeTo();
    if (!a)
        return nullptr;
    a->_duration = std::max(0.0f, duration);
    a->_to = opacity;
    a->autorelease();
    return a;
}

void FadeTo::startWithTarget(Node *target)
{
    FiniteTimeAction::startWithTarget(target);
    if (target)
        _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target)
        return;
    float v = float(_from) + (float(_to) - float(_from)) * std::min(1.0f, t);
    // Fading from 255 to 0 at t = 0.5 gives 127.5, stored as 128. The clamp keeps the value within
    // a byte before the cast.
    _target->setOpacity(uint8_t(std::lround(std::min(255.0f, std::max(0.0f, v)))));
}

FadeIn *FadeIn::create(float duration)
{
    FadeIn *a = new (std::nothrow) FadeIn();
    if (!a)
        return nullptr;
    a->_duration = std::max(0.0f, duration);
    a->_to = 255;
    a->autorelease();
    return a;
}

FadeOut *FadeOut::create(float duration)
{
    FadeOut *a = new (std::nothrow) FadeOut();
    if (!a)
        return nullptr;
    a->_duration = std::max(0.0f, duration);
    a->_to = 0;
    a->autorelease();
    return a;
}

// --- DelayTime ----------------------------------------------------------------------------

DelayTime *DelayTime::create(float duration)
{
    DelayTime *a = new (std::nothrow) DelayTime();
    if (!a)
        return nullptr;
    a->_duration = std::max(0.0f, duration);
    a->autorelease();
    return a;
}

// --- CallFunc / CallFuncN -----------------------------------------------------------------

CallFunc *CallFunc::create(std::function<void()> fn)
{
    CallFunc *a = new (std::nothrow) CallFunc();
    if (!a)
        return nullptr;
    a->_fn = std::move(fn);
    a->autorelease();
    return a;
}

void CallFunc::update(float t)
{
    if (_called || t < 1.0f)
        return;
    // Set before the call, so an update reached from inside the callback does not run it again.
    _called = true;
    if (_fn)
        _fn();
}

CallFuncN *CallFuncN::create(std::function<void(Node *)> fn)
{
    CallFuncN *a = new (std::nothrow) CallFuncN();
    if (!a)
        return nullptr;
    a->_fn = std::move(fn);
    a->autorelease();
    return a;
}

void CallFuncN::update(float t)
{
    if (_called || t < 1.0f || !_target)
        return;
    _called = true;
    if (_fn)
        _fn(_target);
}

// --- Sequence -----------------------------------------------------------------------------

Sequence *Sequence::create(std::initializer_list<FiniteTimeAction *> actions)
{
    // The whole list is checked before anything is retained, so a refusal has no references to
    // give back.
    for (FiniteTimeAction *a : actions) {
        if (!a) {
            logMessage("Sequence::create: a null action in the list (no sequence made)");
            return nullptr;
        }
    }
    Sequence *s = new (std::nothrow) Sequence();
    if (!s)
        return nullptr;
    double t = 0.0;
    for (FiniteTimeAction *a : actions) {
        a->retain();
        s->_actions.push_back(a);
        s->_starts.push_back(t);
        t += double(a->getDuration());
    }
    s->_duration = float(t);
    s->autorelease();
    return s;
}

Sequence::~Sequence()
{
    for (FiniteTimeAction *a : _actions)
        a->release();
}

void Sequence::startWithTarget(Node *target)
{
    FiniteTimeAction::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    if (_current < _actions.size() && _currentStarted)
        _actions[_current]->stop();
    FiniteTimeAction::stop();
}

bool Sequence::isDone() const
{
    // Judged by children finished, not by time, so an empty sequence is done once started.
    return _started && _current >= _actions.size();
}

void Sequence::update(float t)
{
    advanceTo(t >= 1.0f ? double(_duration) : double(t) * double(_duration));
}

void Sequence::advanceTo(double elapsed)
{
    retain(); // a callback may stop and drop this sequence
    // One long step can pass through several children. With durations 0.5, 0 and 0.5 the starts
    // are 0, 0.5 and 0.5; at 0.6 the first two get update(1) and the third about 0.2.
    while (_target && _current < _actions.size()) {
        FiniteTimeAction *a = _actions[_current];
        if (!_currentStarted) {
            // Started only when reached, so a move begins from where the previous child left the
            // node.
            a->startWithTarget(_target);
            _currentStarted = true;
        }
        double local = elapsed - _starts[_current];
        double dur = double(a->getDuration());
        bool finishes = dur <= 0.0 || local >= dur - kTimeEpsilon;
        a->update(finishes ? 1.0f : float(std::max(0.0, local / dur)));
        // The target is null here when the child's callback stopped this sequence; stop() has then
        // already stopped the child, so the index stays put.
        if (!finishes || !_target)
            break;
        a->stop();
        ++_current;
        _currentStarted = false;
    }
    release();
}

} // namespace zge
