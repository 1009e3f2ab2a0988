// The application icon: a steering wheel on the house orange, drawn at any size for the
// desktop's icon theme and the window.
#pragma once

#include <string>

namespace art {

/// Writes the icon as a square PNG of `size` pixels; false when it cannot be written.
bool writeAppIcon(int size, const std::string& path);

}  // namespace art
