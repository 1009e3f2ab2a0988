// An action that lasts a duration: each frame adds its time to the elapsed time and applies
// progress elapsed / duration, clamped to 1; it is done once the elapsed time reaches the duration.
#pragma once

#include "platform/scene/actions/Action.h"

namespace platform {

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    /// Seconds accumulated since the action started.
    double getElapsed() const { return elapsed_; }

protected:
    double elapsed_ = 0;
};

}  // namespace platform
