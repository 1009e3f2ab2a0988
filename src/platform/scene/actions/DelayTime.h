// Waits a duration and does nothing; the usual first half of delay-then-call.
#pragma once

#include "platform/scene/actions/ActionInterval.h"

namespace platform {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

}  // namespace platform
