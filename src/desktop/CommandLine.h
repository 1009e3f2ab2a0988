// The `vord` command line: options, their defaults and the --help text.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    /// VORD's informational lines on stderr too (errors are always written).
    bool verbose = false;
    /// Device frame in pixels; zero means the default of the mode (headless 640 × 1092,
    /// the window a size that fits the screen).
    int frameWidth = 0;
    int frameHeight = 0;
    std::string dataDirectory;
    std::string writableDirectory;
    std::string scriptPath;
};

struct CommandLineResult {
    Options options;
    std::optional<std::string> error;  ///< what was wrong, for the user
};

CommandLineResult parseCommandLine(int argc, const char* const argv[]);
/// Parses "WIDTHxHEIGHT" (positive whole numbers); false when malformed.
bool parseFrameSize(const std::string& text, int& width, int& height);

/// `$XDG_DATA_HOME/vord`, else `~/.local/share/vord`; empty when neither is known.
std::string defaultWritableDirectory();

/// The --help text: usage, options, script commands and exit codes.
std::string helpText();

}  // namespace desktop
