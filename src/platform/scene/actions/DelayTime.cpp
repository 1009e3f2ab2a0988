/*
 * Creates an interval action that is given only a length.
 */
#include "platform/scene/actions/DelayTime.h"

namespace platform {

DelayTime* DelayTime::create(float duration) { return createRef<DelayTime>(duration); }

}  // namespace platform
