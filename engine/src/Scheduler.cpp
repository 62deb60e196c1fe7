/*
 * Keeps a list of per-frame updates and keyed timed callbacks and runs them from update(), passing
 * over targets that are not running. Cancelling only marks an entry dead; sweep() erases the dead
 * ones, and holds off while update() walks the list, so callbacks may schedule and unschedule.
 * Entries added during that walk are marked fresh and wait for the next update.
 */
#include "zge/Scheduler.h"

#include "zge/Action.h"
#include "zge/Node.h"

#include <algorithm>
#include <limits>

namespace zge {

Scheduler::~Scheduler()
{
    unscheduleAll();
}

// Dead entries do not count, so a key is free again before the sweep. Update entries match by
// target alone; the key passed for them is ignored.
int Scheduler::find(const std::string &key, const Node *target, bool isUpdate) const
{
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry &e = *_entries[i];
        if (!e.dead && e.target == target && e.isUpdate == isUpdate && (isUpdate || e.key == key))
            return int(i);
    }
    return -1;
}

void Scheduler::scheduleUpdate(Node *target)
{
    if (!target || find("", target, true) >= 0)
        return;
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->isUpdate = true;
    e->fresh = _updating;
    _entries.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(Node *target)
{
    int i = find("", target, true);
    if (i >= 0) {
        _entries[size_t(i)]->dead = true;
        _needsSweep = true;
        sweep();
    }
}

void Scheduler::schedule(const SchedulerFunc &fn, Node *target, float interval, const std::string &key, unsigned times,
                         float delay)
{
    if (!fn)
        return;
    // An entry with the same key and target is replaced, not adjusted: its elapsed time and call
    // count are dropped.
    int old = find(key, target, false);
    if (old >= 0) {
        _entries[size_t(old)]->dead = true;
        _needsSweep = true;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->fn = fn;
    e->interval = std::max(0.0, double(interval));
    // A negative delay means that the first call comes after one interval.
    e->nextFire = delay >= 0 ? double(delay) : e->interval;
    e->times = times;
    e->fresh = _updating;
    _entries.push_back(std::move(e));
    sweep();
}

void Scheduler::unschedule(const std::string &key, Node *target)
{
    int i = find(key, target, false);
    if (i >= 0) {
        _entries[size_t(i)]->dead = true;
        _needsSweep = true;
        sweep();
    }
}

void Scheduler::unscheduleAllForTarget(Node *target)
{
    for (auto &e : _entries) {
        if (!e->dead && e->target == target) {
            e->dead = true;
            _needsSweep = true;
        }
    }
    sweep();
}

void Scheduler::unscheduleAll()
{
    // Called from a callback, this also stops the rest of the current walk, as update() skips dead
    // entries.
    for (auto &e : _entries)
        e->dead = true;
    _needsSweep = true;
    sweep();
}

bool Scheduler::isScheduled(const std::string &key, const Node *target) const
{
    return find(key, target, false) >= 0;
}

bool Scheduler::isUpdateScheduled(const Node *target) const
{
    return find("", target, true) >= 0;
}

size_t Scheduler::size() const
{
    size_t n = 0;
    for (const auto &e : _entries)
        if (!e->dead)
            ++n;
    return n;
}

double Scheduler::secondsUntilDue() const
{
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto &e : _entries) {
        if (e->dead || (e->target && !e->target->isRunning()))
            continue;
        // A one-shot with interval 0 is left out, as it may still be waiting out its delay: due at
        // 2 s with 0.5 s elapsed, it gives 1.5.
        if (e->isUpdate || (e->interval <= 0 && e->times != 1))
            return 0;
        soonest = std::min(soonest, std::max(0.0, e->nextFire - e->elapsed));
    }
    return soonest;
}

void Scheduler::update(float dt)
{
    if (_updating)
        return;
    _updating = true;
    for (auto &e : _entries)
        e->fresh = false;
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        // The raw pointer survives a callback that grows the vector: the entries sit behind
        // unique_ptr and none is erased before the sweep.
        Entry *e = _entries[i].get();
        if (e->dead || e->fresh || (e->target && !e->target->isRunning()))
            continue;
        Node *target = e->target;
        // Held across the calls, so that a callback dropping the last other reference does not
        // destroy the target in mid-use.
        if (target)
            target->retain();
        if (e->isUpdate) {
            target->update(dt);
        } else {
            e->elapsed += double(dt);
            // Several calls in one frame when dt spans several intervals; bounded.
            for (int guard = 0; guard < 10000 && !e->dead && e->elapsed >= e->nextFire - kTimeEpsilon; ++guard) {
                ++e->fired;
                // Marked before the last call, so the callback already sees its key as free and
                // can schedule it again.
                if (e->times != kRepeatForever && e->fired >= e->times) {
                    e->dead = true;
                    _needsSweep = true;
                }
                SchedulerFunc fn = e->fn; // the entry may be replaced from inside the call
                fn(e->interval > 0 ? float(e->interval) : dt);
                if (e->interval <= 0) {
                    e->nextFire = e->elapsed + e->interval + kTimeEpsilon * 2; // once per frame
                    break;
                }
                // Counted from the due time, not from now, so leftover time is kept: interval 0.1
                // and a first dt of 0.35 give three calls, and the next is due at 0.4.
                e->nextFire += e->interval;
            }
        }
        if (target)
            target->release();
    }
    // Must be cleared first, or sweep() would return at once.
    _updating = false;
    sweep();
}

void Scheduler::sweep()
{
    if (_updating || !_needsSweep)
        return;
    _needsSweep = false;
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const std::unique_ptr<Entry> &e) { return e->dead; }),
        _entries.end());
}

} // namespace zge
