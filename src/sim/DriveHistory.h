// The last practice-drive reports, kept in "drive_history.plist" in the writable folder:
// written atomically; a file that cannot be read is kept aside under a dated name (with a log
// line) rather than replaced, and the caller is told so once.
#pragma once

#include <string>
#include <vector>

#include "sim/DriveReport.h"

namespace drive_history {

inline constexpr const char* kFileName = "drive_history.plist";
inline constexpr std::size_t kMaxReports = 20;

/// The full path of the history file.
std::string path();

/// The stored reports, oldest first. A file that is there but cannot be read (or holds a
/// malformed report) is renamed aside and `keptAside` set; the reports that could be read
/// are returned.
std::vector<DriveReport> load(bool* keptAside = nullptr);

/// Appends `report`, keeps the last kMaxReports and writes the file atomically; false when
/// it could not be written (logged). `keptAside` as for load.
bool append(const DriveReport& report, bool* keptAside = nullptr);

}  // namespace drive_history
