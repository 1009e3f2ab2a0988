// Turns a model drive into log rows: the pose of the vehicle body every 0.03 s and the
// steering angle that turns the front wheels along the path at that moment.
#pragma once

#include <string>
#include <vector>

#include "DrivePlan.h"

namespace drivelogs {

struct PoseRow {
    double x, y;    ///< body position, world units (y up)
    double rotate;  ///< body angle, degrees counter-clockwise
    double angle;   ///< steering angle, degrees, positive to the left
};

/// The rows of the drive, row 0 to the last mark's row. Marks that do not lie on their leg,
/// go backwards along it or in time, are reported in `problems` (and the rows are empty).
std::vector<PoseRow> sampleDrive(const DrivePlan& plan, std::vector<std::string>& problems);

}  // namespace drivelogs
