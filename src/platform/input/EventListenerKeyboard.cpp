#include "platform/input/EventListenerKeyboard.h"

namespace platform {

EventListenerKeyboard* EventListenerKeyboard::create() { return createRef<EventListenerKeyboard>(); }

}  // namespace platform
