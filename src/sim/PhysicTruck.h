// The truck: the same vehicle as the car with a longer, wider body and bigger tires.
#pragma once

#include "sim/PhysicCar.h"

class PhysicTruck : public PhysicCar {
public:
    explicit PhysicTruck(PhysicCarOwner* owner);
    void setupBody(b2World* world, float x, float y, float angle) override;

    static const VehicleLayout& truckLayout();
};
