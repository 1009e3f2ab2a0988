// Review pictures of the course signs: the course review sheet with every sign drawn where the
// list puts it, and the driver's view of each sign — the course turned heading-up around it
// the way the drive layer's heading-up camera turns it, with the sign turned by its "rotate".
#pragma once

#include <string>
#include <vector>

#include "RoadSignTable.h"

namespace roadsigns {

/// The course (the review sheet with `labelled`, else the plain picture) with the signs over
/// it, numbered in list order, each with an arrow along its approach. Written atomically.
bool paintSignSheet(const std::vector<CourseSign>& signs, const std::string& pngPath, bool labelled,
                    std::string* error);

/// One tile per sign: the course around it as the heading-up view shows it to a driver
/// approaching it (travel straight up the tile), the sign turned by its "rotate".
bool paintDriverViews(const std::vector<CourseSign>& signs, const std::string& pngPath, std::string* error);

}  // namespace roadsigns
