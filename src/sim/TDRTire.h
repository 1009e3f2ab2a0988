// One wheel of the vehicle: a small dynamic body pushed by capped drive impulses that also
// cancel its sideways sliding.
#pragma once

#include <memory>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "sim/FixtureUserData.h"

/// Pedal bits of the control flags.
inline constexpr int kControlThrottle = 4;
inline constexpr int kControlBrake = 8;

class TDRTire {
public:
    /// vehicleType 2 makes a truck tire (10 x 20); anything else a car tire (8 x 16). With
    /// `noCollision` the tire takes part in no contact at all.
    TDRTire(b2World* world, float density, bool isFront, float x, float y, float angle, int vehicleType,
            bool noCollision);
    /// Destroys the tire's body (and the joints on it) through its world.
    ~TDRTire();
    TDRTire(const TDRTire&) = delete;
    TDRTire& operator=(const TDRTire&) = delete;

    /// One drive and grip impulse for this frame's pedals.
    void updateDrive(int controlFlags);

    /// The body's velocity along its forward axis (local +y).
    b2Vec2 getForwardVelocity() const;
    bool isFront() const { return userData_->isFront; }

    b2Fixture* fixture = nullptr;
    float maxForwardSpeed = 3000.0f;
    float maxBackwardSpeed = -300.0f;
    float maxDriveForce = 0.0f;
    float maxImpulse = 300.0f;
    float traction = 1.0f;
    b2Vec2 lateralAxis{2.0f, 0.0f};
    b2Body* body = nullptr;

private:
    std::unique_ptr<CarTireFUDR> userData_;
};
