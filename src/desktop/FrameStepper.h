// One frame of the program, as the script runner sees it: the headless loop steps the
// director on a virtual clock; the window also pumps its events and presents.
#pragma once

namespace desktop {

/// Seconds of program time. Whole 1/60 s frames are counted, not summed as floats, so a
/// minute of frames reads exactly 60 in a dump.
class ProgramClock {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    void advance(float dt) {
        if (dt == kFrameSeconds) {
            ++frames_;
        } else {
            other_ += dt;
        }
    }
    double seconds() const { return static_cast<double>(frames_) / 60.0 + other_; }

private:
    long long frames_ = 0;
    double other_ = 0;
};

class FrameStepper {
public:
    virtual ~FrameStepper() = default;
    /// Runs one frame of `dt` seconds. False when the program must end (the window closed).
    virtual bool step(float dt) = 0;
    /// Seconds of program time so far (the sum of the frames' dt).
    virtual double elapsed() const = 0;
};

}  // namespace desktop
