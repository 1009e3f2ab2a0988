/*
 * Plays one interval action round after round on the same target, passing it frame time through
 * step and restarting it when it is done.
 */
#include "platform/scene/actions/RepeatForever.h"

#include "platform/base/Log.h"

namespace platform {

RepeatForever* RepeatForever::create(ActionInterval* action) { return createRef<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    // This reference is held until the destructor releases it; a failed init leaves inner_ null,
    // which the destructor allows for.
    action->retain();
    inner_ = action;
    return initWithDuration(0);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // Start the next round with what the last one overshot; a zero-length round restarts
    // once per frame rather than spinning.
    while (target_ && inner_->isDone()) {
        // An inner action of 1 second that has reached 1.25 leaves 0.25, which the fresh round
        // gets at once.
        double over = inner_->getElapsed() - inner_->getDuration();
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->getDuration() <= 0 || over <= kTimeEpsilon) break;
        inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    // An inner action without a target is not running and needs no stop.
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

}  // namespace platform
