// Where the program finds its data: this build's generated data when it runs from the build
// folder, else the installed data beside it (../share/vord from bin/).
#pragma once

#include <string>

namespace app {

/// This build's generated data folder.
const char* defaultDataDirectory();
/// The data folder for a program at `executablePath` (absolute): this build's data when the
/// program lies inside the build folder, else the installed folder relative to the program.
std::string dataDirectoryForExecutable(const std::string& executablePath);
/// The running program's own path (empty when unknown).
std::string currentExecutablePath();
/// "VORD 1.0.0".
const char* versionText();

}  // namespace app
