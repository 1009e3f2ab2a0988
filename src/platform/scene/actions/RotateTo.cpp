/*
 * Turns a node by an offset worked out at start from its current rotation and the wanted angle.
 */
#include "platform/scene/actions/RotateTo.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

RotateTo* RotateTo::create(float duration, float degrees) { return createRef<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!target) return;
    start_ = target->getRotation();
    // The turn needed, folded into (-180, 180].
    float delta = std::fmod(end_ - start_, 360.f);
    if (delta > 180) delta -= 360;
    // From 350 to 10 the difference is -340, and adding 360 makes it a turn of +20.
    if (delta <= -180) delta += 360;
    delta_ = delta;
}

void RotateTo::update(float t) {
    if (!target_) return;
    // That turn would end at 370, so the last step writes end_ itself.
    target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

}  // namespace platform
