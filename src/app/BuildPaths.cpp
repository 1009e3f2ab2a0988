#include "app/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/BuildInfo.h"

namespace app {

namespace fs = std::filesystem;

const char* defaultDataDirectory() { return VORD_BUILD_DATA_DIR; }

std::string dataDirectoryForExecutable(const std::string& executablePath) {
    std::error_code ec;
    const fs::path program = fs::weakly_canonical(executablePath, ec);
    const fs::path build = fs::weakly_canonical(VORD_BUILD_DIR, ec);
    // Inside the build folder when the build folder is a prefix of the program's path.
    auto [buildEnd, programIt] = std::mismatch(build.begin(), build.end(), program.begin(), program.end());
    if (!build.empty() && buildEnd == build.end()) return VORD_BUILD_DATA_DIR;
    return (program.parent_path() / VORD_INSTALLED_DATA_FROM_BINARY).lexically_normal().string();
}

std::string currentExecutablePath() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

const char* versionText() { return "VORD " VORD_VERSION; }

}  // namespace app
