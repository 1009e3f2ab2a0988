// The real clock of the window loop: the seconds between two frames, measured on a steady
// clock. Headless runs and tests use no clock of their own: they pass fixed 1/60 s frames to
// Director::mainLoop, which is the virtual clock.
#pragma once

#include <chrono>

namespace platform {

class FrameClock {
public:
    /// A frame longer than this (a stall, a debugger stop) counts as this long.
    static constexpr float kLongestFrame = 0.25f;

    FrameClock() { reset(); }
    /// Seconds since the previous tick (or reset), at most kLongestFrame.
    float tick();
    /// Starts measuring afresh, e.g. when the loop restarts after the background.
    void reset() { last_ = std::chrono::steady_clock::now(); }

private:
    std::chrono::steady_clock::time_point last_;
};

}  // namespace platform
