// The two sprite sheets and their frames. The vehicle sheet is open for more frames: a later
// generator step (road signs, say) adds its frame drawers before the sheets are packed.
#pragma once

#include "Picture.h"

#include <functional>
#include <vector>

namespace art {

/// Appends frames to a list; called once each time the sheets are assembled.
using FrameProvider = std::function<void(std::vector<Picture>& frames)>;

/// Adds a provider of extra frames for "car_frame_sheet". Call it before spriteSheets(), for
/// example from a file-scope `VehicleSheetFrames` object in a .cpp of tools/art.
void appendVehicleSheetFrames(FrameProvider provider);

/// Registers a provider at static-initialisation time: `static VehicleSheetFrames signs{addSigns};`
struct VehicleSheetFrames {
    explicit VehicleSheetFrames(FrameProvider provider) { appendVehicleSheetFrames(std::move(provider)); }
};

/// "car_frame_sheet" (vehicle, lights, practice toggles, and any appended frames) and
/// "icon_unit_test" (unit icons and vehicle-type marks).
std::vector<Sheet> spriteSheets();

}  // namespace art
