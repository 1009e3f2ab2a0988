/*
 * Runs the node updates and then the timers, once per frame. While a pass runs, removal only marks
 * entries, and the outermost update erases them at its end, so indexes and the running call-back
 * stay valid. Timers sit behind unique_ptr, so growing the vector during a pass does not move the
 * Timer being fired. Each firing publishes its lateness in firingLateness_, which schedule reads
 * to time a timer created inside the call-back. Targets are plain pointers that stay unretained
 * between passes, so a node must be unscheduled before it is destroyed.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/actions/Action.h"

namespace platform {

void Scheduler::scheduleUpdate(Node* target) {
    // Entries marked removed do not count as scheduled, so a node can be unscheduled and scheduled
    // again within one pass; it then moves to the end of the order.
    if (!target || isUpdateScheduled(target)) return;
    updates_.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : updates_)
        if (!entry.removed && entry.target == target) entry.removed = true;
    if (!updating_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const UpdateEntry& e) { return !e.removed && e.target == target; });
}

TimerHandle Scheduler::schedule(TimerCallback callback, Node* target, float interval, unsigned repeat, float delay,
                                const std::string& key) {
    if (!callback) {
        log("Scheduler: no call-back to schedule under '%s'", key.c_str());
        return 0;
    }
    // An empty key replaces nothing, so many unkeyed timers can share a target.
    if (!key.empty()) unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->handle = nextHandle_++;
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    // Intervals below the rounding slack count as every frame.
    timer->interval = interval > kTimeEpsilon ? interval : 0;
    timer->delay = std::max(0.f, delay);
    // Scheduled from a timer's call-back: due one delay after that firing was due.
    timer->elapsed = inheritedLateness(timer->delay > 0 ? timer->delay : timer->interval);
    timer->repeat = repeat;
    timer->fired = 0;
    timer->waitingForDelay = delay > 0;
    timer->removed = false;
    TimerHandle handle = timer->handle;
    timers_.push_back(std::move(timer));
    return handle;
}

TimerHandle Scheduler::scheduleOnce(TimerCallback callback, float delay) {
    // A repeat of 0 means a single firing, and the empty key keeps one-shot timers from replacing
    // each other.
    return schedule(std::move(callback), nullptr, 0, 0, delay, std::string());
}

void Scheduler::removeTimer(Timer& timer) {
    if (timer.removed) return;
    timer.removed = true;
    // Drop the call-back now unless it may be the one running.
    if (!updating_) compact();
}

void Scheduler::unschedule(TimerHandle handle) {
    for (auto& timer : timers_)
        if (!timer->removed && timer->handle == handle) {
            // Outside a pass this erases from timers_ and invalidates the loop's iterators, so the
            // return has to follow at once.
            removeTimer(*timer);
            return;
        }
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (auto& timer : timers_)
        if (!timer->removed && timer->target == target && timer->key == key) {
            removeTimer(*timer);
            return;
        }
}

bool Scheduler::isScheduled(TimerHandle handle) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [handle](const auto& t) { return !t->removed && t->handle == handle; });
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return !t->removed && t->target == target && t->key == key; });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    // Marks everything first and compacts once after both loops, because erasing inside them would
    // break the iteration.
    for (auto& timer : timers_)
        if (!timer->removed && timer->target == target) timer->removed = true;
    for (UpdateEntry& entry : updates_)
        if (entry.target == target) entry.removed = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) timer->removed = true;
    for (UpdateEntry& entry : updates_) entry.removed = true;
    if (!updating_) compact();
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return t->removed; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.removed; }),
                   updates_.end());
}

double Scheduler::inheritedLateness(double period) const {
    // Outside a call-back the value is -1 and a new timer starts from zero. Within a firing 0.03 s
    // late, a timer with a 0.1 s delay starts at 0.03 and waits 0.07 more.
    if (firingLateness_ <= 0) return 0;
    // At most one period behind: a stall never turns into a run of firings.
    return std::min(firingLateness_, period);
}

void Scheduler::fire(Timer& timer, double amount, double lateness) {
    ++timer.fired;
    // The first firing is not a repeat: with repeat 2, fired reaches 3 on the third call, which is
    // the last. The mark is set before the call-back, so isScheduled already answers false inside
    // the last one.
    bool last = timer.repeat != kRepeatForever && timer.fired > timer.repeat;
    if (last) timer.removed = true;
    // The call-back may unschedule or replace timers, itself included: during a pass that only
    // marks them, so the Timer and its call-back stay intact until the pass ends.
    const double outer = firingLateness_;
    firingLateness_ = std::max(0.0, lateness);
    timer.callback(static_cast<float>(amount));
    // Puts back the outer value instead of -1, since a call-back that runs update itself nests one
    // firing in another.
    firingLateness_ = outer;
}

void Scheduler::update(float dt) {
    // A counter, not a flag: a nested pass must not erase entries that the outer one is still
    // walking.
    ++updating_;
    // Indexes stay valid during the pass: removal only marks, and additions append.
    const std::size_t updateCount = updates_.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        if (updates_[i].removed) continue;
        Node* target = updates_[i].target;
        if (!target->isActive()) continue;
        // Keeps the node alive if its own update drops the last other reference to it.
        target->retain();
        target->update(dt);
        target->release();
    }
    // Counted after the node updates, so a timer scheduled by one of those already gets this
    // frame's dt, while one added by a timer call-back waits for the next pass.
    const std::size_t timerCount = timers_.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->removed) continue;
        Node* target = timer->target;
        // An inactive node's timers gain no time, so they resume with the same wait left.
        if (target && !target->isActive()) continue;
        if (target) target->retain();
        timer->elapsed += dt;
        if (timer->waitingForDelay) {
            // With delay 1, interval 0.5 and 1.2 accumulated, the call-back receives 1.2, and 0.2
            // carries over, leaving 0.3 until the next firing.
            if (timer->elapsed + kTimeEpsilon >= timer->delay) {
                timer->waitingForDelay = false;
                double amount = timer->elapsed;
                double late = std::max(0.0, timer->elapsed - timer->delay);
                // The interval counts from the due time, with at most one period carried.
                timer->elapsed = timer->interval > 0 ? std::min(late, timer->interval) : 0;
                fire(*timer, amount, late);
            }
        } else if (timer->interval <= 0) {
            double amount = timer->elapsed;
            timer->elapsed = 0;
            fire(*timer, amount, 0);
        } else if (timer->elapsed + kTimeEpsilon >= timer->interval) {
            // Once per frame; what is left over carries, at most one period of it.
            double late = std::max(0.0, timer->elapsed - timer->interval);
            // With interval 0.1 and 0.35 accumulated, the lateness of 0.25 is cut to 0.1, so the
            // next frame fires again and the other 0.15 is dropped.
            timer->elapsed = std::min(late, timer->interval);
            fire(*timer, timer->interval, late);
        }
        if (target) target->release();
    }
    if (--updating_ == 0) compact();
}

}  // namespace platform
