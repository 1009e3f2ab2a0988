// Packs sheet frames into one texture: shelves of frames, tallest first, 2 pixels apart.
#pragma once

#include "Picture.h"

#include <vector>

namespace art {

struct FramePlace {
    int x = 0, y = 0;  ///< top-left corner in the texture
};

struct PackedSheet {
    int width = 0, height = 0;
    std::vector<FramePlace> places;  ///< parallel to the frames given
};

/// Deterministic for a given frame list; no two frames come closer than `padding` pixels, nor
/// closer to the texture edge.
PackedSheet packFrames(const std::vector<Picture>& frames, int padding = 2);

}  // namespace art
