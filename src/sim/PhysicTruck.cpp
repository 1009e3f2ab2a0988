// The truck's numbers.
#include "sim/PhysicTruck.h"

// Supplies the truck's fixed numbers and leaves the driving to PhysicCar: setupBody hands the
// layout to the base class, which builds the body from it.
PhysicTruck::PhysicTruck(PhysicCarOwner* owner_) : PhysicCar(owner_) { vehicleType = VehicleTruck; }

const VehicleLayout& PhysicTruck::truckLayout() {
    // Built on the first call and then shared, so the returned reference stays valid for later
    // callers.
    static const VehicleLayout layout = {
        {
            {b2Vec2(-15.0f, -20.0f), false, true, 12000.0f},
            {b2Vec2(15.0f, -20.0f), false, true, 12000.0f},
            {b2Vec2(-30.0f, 60.0f), true, false, 10000.0f},
            {b2Vec2(30.0f, 60.0f), true, false, 10000.0f},
            {b2Vec2(-28.5f, -48.0f), false, false, 12000.0f},
            {b2Vec2(28.5f, -48.0f), false, false, 12000.0f},
        },
        {b2Vec2(24, -84), b2Vec2(28, -62), b2Vec2(28, 32), b2Vec2(22, 83), b2Vec2(-22, 83), b2Vec2(-28, 32),
         b2Vec2(-28, -62), b2Vec2(-24, -84)},
        0.1f,
        500.0f,
        2,
    };
    return layout;
}

void PhysicTruck::setupBody(b2World* world, float x, float y, float angle) {
    setupWithLayout(world, x, y, angle, truckLayout());
}
