#include "desktop/Program.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/BuildPaths.h"
#include "desktop/CommandLine.h"
#include "desktop/HeadlessRun.h"
#include "desktop/Script.h"
#include "desktop/WindowRun.h"

namespace desktop {

int runProgram(int argc, const char* const argv[], ApplicationMaker makeApplication) {
    CommandLineResult parsed = parseCommandLine(argc, argv);
    if (parsed.error) {
        std::fprintf(stderr, "vord: %s\nTry 'vord --help'.\n", parsed.error->c_str());
        return kExitUsage;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(helpText().c_str(), stdout);
        return kExitOk;
    }

    // The whole script is checked before anything starts.
    std::optional<Script> script;
    if (!options.scriptPath.empty()) {
        script = loadScript(options.scriptPath);
        if (script->error) {
            std::fprintf(stderr, "vord: %s\n", describeScriptError(options.scriptPath, *script->error).c_str());
            return kExitUsage;
        }
    }

    SessionSettings settings;
    settings.frameWidth = options.frameWidth;
    settings.frameHeight = options.frameHeight;
    settings.dataDirectory = options.dataDirectory.empty() ? app::defaultDataDirectory() : options.dataDirectory;
    settings.writableDirectory =
        options.writableDirectory.empty() ? defaultWritableDirectory() : options.writableDirectory;

    const Script* commands = script ? &*script : nullptr;
    int code = kExitOk;
    if (options.headless) {
        // Nobody hears a headless run: no sound device is opened (and none complains).
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (settings.frameWidth <= 0) {
            settings.frameWidth = 640;
            settings.frameHeight = 1092;
        }
        code = runHeadless(settings, commands, options.scriptPath, makeApplication);
    } else {
        settings.windowed = true;
        code = runWindow(settings, commands, options.scriptPath, makeApplication);
    }
    SDL_Quit();
    return code;
}

}  // namespace desktop
