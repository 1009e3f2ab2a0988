// Per-frame updates and timers, driven by the director's frame time.
//
// How time accumulates: every frame adds its dt to each active timer. A timer with a first
// delay fires on the first frame whose accumulated time reaches the delay, otherwise on the
// first frame whose accumulated time reaches the interval; then each time another interval
// has accumulated since the previous due time (the remainder carries over, so a timer keeps
// its rate). A timer fires at most once per frame, and it carries at most one period of
// lateness: after a stall it fires once, may catch up once on the next frame, and then keeps
// its rate from there, so a stall never bursts. An interval of 0 fires every frame.
// "Reaches" allows a microsecond of rounding slack. A call-back receives the time
// accumulated for that firing. A timer scheduled from inside a timer call-back counts from
// the due time of the firing that scheduled it, not from the frame it fired on, so a chain of
// one-shot timers keeps its schedule too. Timers bound to a node accumulate only while the
// node is running and not paused; a timer scheduled during an update starts on the next frame.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

using TimerCallback = std::function<void(float)>;
/// Identifies one scheduled timer; 0 is never a valid handle.
using TimerHandle = std::uint64_t;
/// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = UINT_MAX;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Calls `target->update(dt)` every frame, in the order nodes were scheduled.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    /// A timer firing after `delay` (if > 0) and then every `interval` seconds, `repeat` more
    /// times (kRepeatForever for ever). Bound to `target` when given (may be none). A timer
    /// with the same key and target replaces the old one.
    TimerHandle schedule(TimerCallback callback, Node* target, float interval, unsigned repeat, float delay,
                         const std::string& key);
    /// One call after `delay` seconds, bound to no node.
    TimerHandle scheduleOnce(TimerCallback callback, float delay);
    void unschedule(TimerHandle handle);
    void unschedule(const std::string& key, const Node* target);
    bool isScheduled(TimerHandle handle) const;
    bool isScheduled(const std::string& key, const Node* target) const;
    /// Stops the node's timers and its per-frame update.
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();

    /// One frame: per-frame updates first, then timers.
    void update(float dt);

private:
    struct Timer {
        TimerHandle handle;
        Node* target;
        std::string key;
        TimerCallback callback;
        double interval, delay, elapsed;
        unsigned repeat, fired;
        bool waitingForDelay, removed;
    };
    struct UpdateEntry {
        Node* target;
        bool removed;
    };
    void removeTimer(Timer& timer);
    void fire(Timer& timer, double amount, double lateness);
    void compact();
    /// The lateness a timer scheduled now inherits: that of the firing in progress, if any.
    double inheritedLateness(double period) const;

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    TimerHandle nextHandle_ = 1;
    int updating_ = 0;
    /// How late the firing whose call-back is running was due (negative outside call-backs).
    double firingLateness_ = -1;
};

}  // namespace platform
