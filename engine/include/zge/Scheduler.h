// Per-frame update callbacks and repeating timers, per node.
//
// Entries run in the order they were scheduled, only while their node is running. Scheduling
// or unscheduling from inside a callback is safe: new entries start on the next frame,
// removed ones never run again.
#ifndef ZGE_SCHEDULER_H
#define ZGE_SCHEDULER_H

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zge {

class Node;

using SchedulerFunc = std::function<void(float)>;

class Scheduler
{
public:
    static constexpr unsigned kRepeatForever = 0;
    ~Scheduler();

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node *target);
    void unscheduleUpdate(Node *target);
    // Calls fn every `interval` seconds (0: every frame) after a first wait of `delay`
    // (negative: one interval); `times` calls in all, kRepeatForever for no limit.
    // The same (target, key) again replaces the earlier entry.
    void schedule(const SchedulerFunc &fn, Node *target, float interval, const std::string &key,
                  unsigned times = kRepeatForever, float delay = -1.0f);
    void unschedule(const std::string &key, Node *target);
    void unscheduleAllForTarget(Node *target);
    void unscheduleAll();
    bool isScheduled(const std::string &key, const Node *target) const;
    bool isUpdateScheduled(const Node *target) const;
    size_t size() const;
    // Seconds of game time until an entry of a running node is called: 0 when an update or
    // every-frame callback is scheduled, infinity when nothing is.
    double secondsUntilDue() const;

    void update(float dt);

private:
    struct Entry
    {
        Node *target = nullptr;
        std::string key;
        SchedulerFunc fn;
        bool isUpdate = false;
        double interval = 0;
        double elapsed = 0;
        double nextFire = 0; // elapsed time of the next call
        unsigned times = 0;
        unsigned fired = 0;
        bool dead = false;
        bool fresh = true; // scheduled during the current pass: waits for the next one
    };
    void sweep();
    int find(const std::string &key, const Node *target, bool isUpdate) const;
    std::vector<std::unique_ptr<Entry>> _entries; // stable addresses: callbacks may schedule more
    bool _updating = false;
    bool _needsSweep = false;
};

} // namespace zge

#endif
