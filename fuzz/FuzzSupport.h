// Shared set-up of the fuzz harnesses: a quiet log, a private scratch folder, and the
// deferred releases of one input given back before the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// Silences the log and makes a scratch folder (once); returns it, ending with "/".
const std::string& scratchFolder();
/// The input as a string of bytes.
inline std::string bytesOf(const uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
/// Writes `bytes` to `name` in the scratch folder (plainly, not atomically: speed) and returns
/// the full path.
std::string writeScratchFile(const std::string& name, const std::string& bytes);
/// Gives back the objects released during this input.
void endInput();

}  // namespace fuzz
