// An action that happens at once: its first step applies it and it is done.
#pragma once

#include "platform/scene/actions/Action.h"

namespace platform {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override {
        FiniteTimeAction::startWithTarget(target);
        done_ = false;
    }
    void step(float dt) override {
        if (done_) return;
        done_ = true;
        update(1);
    }
    bool isDone() const override { return done_; }

private:
    bool done_ = false;
};

}  // namespace platform
