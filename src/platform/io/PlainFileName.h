// The rule for a file name read from a data file: it names a file inside the folder it is
// looked up in, never one elsewhere.
#pragma once

#include <string>

namespace platform {

/// True for a plain file name: not empty, not "." or "..", no "/", "\" or NUL byte.
inline bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace platform
