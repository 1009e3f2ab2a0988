// Runs an interval action again and again; it is never done and ends only when stopped.
// Time left over when one round ends carries into the next round.
#pragma once

#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

private:
    ActionInterval* inner_ = nullptr;
};

}  // namespace platform
