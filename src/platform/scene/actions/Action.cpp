#include "platform/scene/actions/Action.h"

namespace platform {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

}  // namespace platform
