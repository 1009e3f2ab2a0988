/*
 * Turns steady-clock readings into bounded frame times: after a 2 s stall, tick() returns 0.25.
 */
#include "platform/scene/FrameClock.h"

#include <algorithm>

namespace platform {

float FrameClock::tick() {
    auto now = std::chrono::steady_clock::now();
    float seconds = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    return std::clamp(seconds, 0.f, kLongestFrame);
}

}  // namespace platform
