// What the steering wheel and pedals report to: the drive layer implements it,
// the wheel layer calls it (steering value, pedal bits and the recording controls).
#pragma once

#include <cstdint>

class SteeringWheelJoystickDelegate {
public:
    // steeringDegrees: wanted front-wheel angle, positive to the left, within -33.75..33.75.
    // controlFlags: 4 = throttle pressed, 8 = brake pressed, 0 = no pedal.
    virtual void onSteeringChange(float steeringDegrees, int32_t controlFlags) {}
    virtual void startLogControl() {}
    virtual void stopLogControl() {}
    virtual void replayLogControl() {}
    virtual void pauseRunningLog() {}

protected:
    // Never deleted through this interface: the wheel does not own its delegate.
    ~SteeringWheelJoystickDelegate() = default;
};
