// What the vehicle's rule handlers need from the drive layer that owns the vehicle.
#pragma once

class PhysicCarOwner {
public:
    virtual ~PhysicCarOwner() = default;
    /// True while a recorded log is replayed: faults are not deducted then.
    virtual bool isDemonstrationMode() const = 0;
    /// The stop watch's verdict in a stop box: 1 = stood on the stop strip, 3 = stood elsewhere.
    virtual void verhicleHasStopTestWithResult(int result) = 0;
    /// Calls the vehicle's keepTrackingCarSpeed again after `seconds` on the owner's clock.
    virtual void scheduleKeepTrackingCarSpeed(float seconds) = 0;
};
