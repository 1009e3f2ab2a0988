// Stored files of the writable folder (results, settings, …): reading one as a dictionary
// without ever losing it, and clearing the leftovers of interrupted atomic writes.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace platform {

struct StoredDictionary {
    ValueMap values;          ///< what could be read (every whole entry of a damaged XML file)
    bool unreadable = false;  ///< the file exists but is no property-list dictionary
    std::string keptPath;     ///< where its bytes were kept; empty when nothing had to be kept
};

/// The dictionary in the bytes of a stored file, no file touched: `unreadable` when they are
/// no property-list dictionary, with every whole entry of a damaged XML file in `values`.
StoredDictionary interpretStoredBytes(const std::string& bytes);

/// Reads `path` as a property-list dictionary. A missing file gives an empty one. An
/// unreadable file is logged by name, its whole entries are kept in `values`, and its bytes are
/// copied beside it under keptNameFor() (once: an identical kept copy is reused) so that the
/// next save cannot destroy what the learner stored.
StoredDictionary readStoredDictionary(const std::string& path);

/// For a file that reads as a dictionary but does not hold what its reader expects: copies
/// its bytes beside it under keptNameFor() as readStoredDictionary() does (reusing an
/// identical kept copy) and returns the copy's path; empty (logged) when none could be written.
std::string keepStoredFileAside(const std::string& path);

/// "<path>.unreadable-YYYYMMDD-HHMMSS" in local time.
std::string keptNameFor(const std::string& path, std::time_t when);

/// Removes, in `folder` only, the temporary files that interrupted atomic writes of the files
/// named in `storedNames` leave beside their target ("<name>.tmp-XXXXXX", also for a kept
/// copy "<name>.unreadable-….tmp-XXXXXX"); nothing else. Returns how many were removed.
int removeStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& storedNames);

}  // namespace platform
