#include "platform/scene/actions/ActionInterval.h"

#include <algorithm>

namespace platform {

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.f, duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // The last step lands exactly on 1 so end values are exact.
    float t = 1;
    if (elapsed_ + kTimeEpsilon < duration_) t = static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return elapsed_ + kTimeEpsilon >= duration_; }

}  // namespace platform
