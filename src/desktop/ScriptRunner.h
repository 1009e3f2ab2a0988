// Runs a parsed script against the running program: touches and keys go through the
// director's event dispatcher, time advances one 1/60 s frame at a time, host answers go
// through the inbound path, dumps and screenshots are written on request.
#pragma once

#include <string>

#include "desktop/FrameStepper.h"
#include "desktop/Script.h"

namespace desktop {

class Screenshooter;

class ScriptRunner {
public:
    enum class Outcome {
        Finished,  ///< every command ran
        Quit,      ///< a `quit` command
        Closed,    ///< the program was told to end (the window closed) part way
        Failed     ///< a command could not do its work (see failure())
    };

    static constexpr float kFrameSeconds = ProgramClock::kFrameSeconds;

    ScriptRunner(FrameStepper& stepper, Screenshooter& screenshooter);
    Outcome run(const Script& script, const std::string& scriptPath);
    /// What went wrong, naming the file and line, after Failed.
    const std::string& failure() const { return failure_; }

    /// Frames that `wait SECONDS` runs: enough to cover the time, never fewer.
    static long framesForSeconds(double seconds);

private:
    bool execute(const ScriptCommand& command);
    bool frames(long count);
    bool fail(const ScriptCommand& command, const std::string& message);

    FrameStepper& stepper_;
    Screenshooter& screenshooter_;
    std::string scriptPath_;
    std::string failure_;
    bool quit_ = false;
};

}  // namespace desktop
