// The `vord` program: reads the command line, prepares the platform (file service, render
// view, host overlay), launches the application object and runs the window or the headless
// script until the end.
#pragma once

namespace platform {
class Application;
}

namespace desktop {

/// Exit codes: 0 success, 1 the run failed, 2 the command line or the script is malformed.
enum ExitCode { kExitOk = 0, kExitFailure = 1, kExitUsage = 2 };

using ApplicationMaker = platform::Application* (*)();

/// `requiredDataFile`: a file the data folder must hold for the application to start
/// ("data/new600.json" for VORD); checked before any window opens. Empty: none.
int runProgram(int argc, const char* const argv[], ApplicationMaker makeApplication, const char* requiredDataFile = "");

}  // namespace desktop
