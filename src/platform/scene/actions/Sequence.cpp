/*
 * Plays child actions back to back by turning overall progress into seconds and walking current_
 * along the list. A child is started only when its turn comes, so it reads the node as the earlier
 * ones left it, and it gets its final update and a stop before the next begins. One update can
 * finish several children.
 */
#include "platform/scene/actions/Sequence.h"

#include "platform/base/Log.h"

namespace platform {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createRef<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Sequence: a missing action was left out");
            continue;
        }
        actions_.pushBack(action);
        total += action->getDuration();
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::update(float t) {
    double now = t * static_cast<double>(duration_);
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* action = actions_.at(current_);
        if (!currentStarted_) {
            action->startWithTarget(target_);
            currentStarted_ = true;
        }
        double length = action->getDuration();
        double end = currentStart_ + length;
        // With children of 1 and 2 seconds, t = 0.5 makes now 1.5: the first is finished and the
        // second gets 0.25. At t = 1 the time test is bypassed, so rounding cannot leave the last
        // child unfinished.
        if (t < 1 && now + kTimeEpsilon < end) {
            action->update(static_cast<float>((now - currentStart_) / length));
            return;
        }
        action->update(1);
        // A call-back may have stopped this sequence (and so the current action) meanwhile.
        if (!target_) return;
        action->stop();
        currentStarted_ = false;
        currentStart_ = end;
        ++current_;
    }
}

void Sequence::stop() {
    // Only the child at current_ can be running: update has stopped the earlier ones and the later
    // ones have not started.
    if (currentStarted_ && current_ < actions_.size()) actions_.at(current_)->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

}  // namespace platform
