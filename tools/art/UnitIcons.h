// Frames of the unit-icon sheet: one pictogram per course test unit, shown in the middle of a
// grid cell, and the car / truck marks of the unit list's title.
#pragma once

#include "Picture.h"

#include <vector>

namespace art {

void addUnitIconFrames(std::vector<Picture>& out);

}  // namespace art
