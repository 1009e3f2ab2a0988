/*
 * Moves a node along a straight line, working each position out from the start position and not
 * from the previous one. MoveBy is given its offset; MoveTo works it out at start.
 */
#include "platform/scene/actions/MoveTo.h"

#include "platform/scene/Node.h"

namespace platform {

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createRef<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) { return createRef<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The base call must come first because it reads start_: from (10, 0) to (30, 0) the offset is
    // (20, 0).
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    if (!target_) return;
    target_->setPosition(t >= 1 ? end_ : start_ + delta_ * t);
}

}  // namespace platform
