// A frame read back from a renderer: RGBA pixels, 8 bits per channel, rows top to bottom,
// and the PNG writer for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  ///< width × height × 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    /// The pixel at column x, row y (row 0 at the top); transparent black outside.
    Color4B at(int x, int y) const;
};

/// Writes the image as a PNG file, atomically (a temporary beside it, then renamed).
/// False, with a log line, when it cannot be written.
bool savePng(const PixelImage& image, const std::string& path);

}  // namespace platform
