// One frame of the program, as the script runner sees it: the headless loop steps the
// director on a virtual clock; the window also pumps its events and presents.
#pragma once

namespace desktop {

class FrameStepper {
public:
    virtual ~FrameStepper() = default;
    /// Runs one frame of `dt` seconds. False when the program must end (the window closed).
    virtual bool step(float dt) = 0;
    /// Seconds of program time so far (the sum of the frames' dt).
    virtual double elapsed() const = 0;
};

}  // namespace desktop
