// Whole-file writes through a temporary file and a rename, so a reader never sees half a file.
#pragma once

#include <string>

namespace bankgen {

/// Writes `bytes` to `path` through a temporary file and a rename, creating parent folders.
bool writeFileAtomically(const std::string& path, const std::string& bytes, std::string& error);

}  // namespace bankgen
