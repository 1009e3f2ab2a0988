/*
 * Runs child actions against one shared clock. They are started together, each is given its own
 * share of progress, and finished_ marks those that have had their final update, so later updates
 * and stop pass over them.
 */
#include "platform/scene/actions/Spawn.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace platform {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createRef<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            log("Spawn: a missing action was left out");
            continue;
        }
        actions_.pushBack(action);
        longest = std::max(longest, action->getDuration());
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::update(float t) {
    double now = t * static_cast<double>(duration_);
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_.at(i);
        double length = action->getDuration();
        // With children of 1 and 2 seconds, t = 0.75 makes now 1.5: the first is finished and the
        // second gets 0.75.
        if (t < 1 && now + kTimeEpsilon < length) {
            action->update(static_cast<float>(now / length));
            continue;
        }
        // The flag is set before the update because a call-back in it may call stop(), which
        // empties finished_; writing the flag afterwards would index an empty vector.
        finished_[i] = true;
        action->update(1);
        if (target_) action->stop();
    }
}

void Spawn::stop() {
    // finished_ is empty before the first start and after a stop, so the size check makes a
    // repeated stop pass over the children.
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (i < finished_.size() && !finished_[i]) actions_.at(i)->stop();
    finished_.clear();
    ActionInterval::stop();
}

}  // namespace platform
