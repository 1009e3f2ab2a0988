/*
 * Builds the call-back action, handing the function over by move.
 */
#include "platform/scene/actions/CallFunc.h"

namespace platform {

CallFunc* CallFunc::create(std::function<void()> function) { return createRef<CallFunc>(std::move(function)); }

}  // namespace platform
