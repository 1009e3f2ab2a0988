// Turns a node to an angle (degrees, clockwise) over a duration, the shorter way round;
// at the end the rotation is exactly the requested angle.
#pragma once

#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float start_ = 0, delta_ = 0, end_ = 0;
};

}  // namespace platform
