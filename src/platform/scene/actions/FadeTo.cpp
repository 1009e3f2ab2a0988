/*
 * Blends a node's opacity linearly from the value read at start to a stored goal, so a restarted
 * fade begins at whatever opacity the node has then.
 */
#include "platform/scene/actions/FadeTo.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createRef<FadeTo>(duration, opacity); }
FadeIn* FadeIn::create(float duration) { return createRef<FadeIn>(duration); }
FadeOut* FadeOut::create(float duration) { return createRef<FadeOut>(duration); }

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    // Fading from 255 to 0, t = 0.5 gives 127.5, which lround takes to 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

}  // namespace platform
