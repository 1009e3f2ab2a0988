// Blinks a node `times` times over a duration: each blink is hidden for its first half and
// shown for its second. Stopping restores the visibility the node had when the blink started.
#pragma once

#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace platform
