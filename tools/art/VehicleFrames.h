// Frames of the vehicle sheet drawn here: the car and truck bodies to their physics outlines,
// their tires, the turn-signal overlays, the two traffic-light states and the practice toggles.
#pragma once

#include "Picture.h"

#include <vector>

namespace art {

void addVehicleFrames(std::vector<Picture>& out);

}  // namespace art
