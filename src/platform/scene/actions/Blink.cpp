/*
 * Drives a node's visibility from progress alone: starting saves whether the node was visible,
 * each update shows or hides it, and stopping puts the saved state back.
 */
#include "platform/scene/actions/Blink.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace platform {

Blink* Blink::create(float duration, int times) { return createRef<Blink>(duration, times); }

bool Blink::init(float duration, int times) {
    if (times < 1) {
        log("Blink: %d blinks asked; at least one is needed", times);
        return false;
    }
    times_ = times;
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (!target_) return;
    float slice = 1.f / times_;
    // With two blinks slice is 0.5: t = 0.6 leaves 0.1 and hides the node, t = 0.8 leaves 0.3 and
    // shows it.
    float within = std::fmod(t, slice);
    target_->setVisible(within > slice / 2);
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

}  // namespace platform
