#include "platform/input/Touch.h"

namespace platform {

Touch* Touch::create(int id, const Vec2& location) { return createRef<Touch>(id, location); }

}  // namespace platform
