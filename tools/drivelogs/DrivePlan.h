// The model drives of the whole course: for the car and for the truck, the rear-axle path of
// each leg (forwards or reversing) and the rows at which the vehicle passes chosen points, so
// that every test unit begins and ends at the rows of the catalogue.
#pragma once

#include <vector>

#include "LoopGeometry.h"

namespace drivelogs {

/// The vehicle's rear axle is at `at` (picture coordinates) at log row `row`. Two marks at
/// the same point make the vehicle stand still between their rows.
struct Mark {
    coursegen::Point at;
    int row;
};

/// One stretch driven in one direction. The leg starts where and when the previous one ended;
/// its last mark is its end.
struct Leg {
    bool reverse;
    coursegen::CornerList rearAxle;
    std::vector<Mark> marks;
};

struct DrivePlan {
    int vehicleType;
    std::vector<Leg> legs;
};

const DrivePlan& carDrive();
const DrivePlan& truckDrive();

}  // namespace drivelogs
