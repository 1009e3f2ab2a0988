// The desktop dump: the program's state as one JSON document — time, frame and visible
// sizes, the running scene's node tree, the host's state and the system's own sections.
#pragma once

#include <string>

namespace desktop {

/// {"time", "frame", "visible", "scene", "host", "game", "drive"} at `seconds` of program time.
std::string buildStateDump(double seconds);
/// buildStateDump written to `path` (relative to the working directory), atomically.
bool writeStateDump(const std::string& path, double seconds);

}  // namespace desktop
