// Paths the tests need: the generated data folder and a fresh scratch folder per test.
#pragma once

#include <string>

namespace harness {
/// The build's generated data folder.
std::string dataDirectory();
/// A new empty folder under the build tree, unique to the calling test; ends with "/".
std::string scratchDirectory();
}  // namespace harness
