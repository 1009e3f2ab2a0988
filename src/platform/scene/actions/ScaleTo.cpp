/*
 * Scales a node on x and y independently, each axis running linearly from the scale read at start
 * to its own goal. The single-scale create uses the same value for both axes.
 */
#include "platform/scene/actions/ScaleTo.h"

#include "platform/scene/Node.h"

namespace platform {

ScaleTo* ScaleTo::create(float duration, float scale) { return createRef<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createRef<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) {
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The goals are written directly here, so rounding in the blend below cannot leave the node
    // slightly off.
    if (t >= 1) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace platform
