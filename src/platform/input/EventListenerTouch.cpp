#include "platform/input/EventListenerTouch.h"

namespace platform {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() { return createRef<EventListenerTouchOneByOne>(); }

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() { return createRef<EventListenerTouchAllAtOnce>(); }

}  // namespace platform
