// The program without a window: a virtual clock of 1/60 s frames drives the director and a
// script says what happens; nothing is drawn except the screenshots it asks for.
#pragma once

#include <string>

#include "desktop/FrameStepper.h"
#include "desktop/Program.h"
#include "desktop/Script.h"
#include "desktop/Session.h"

namespace desktop {

/// Frames on the virtual clock; ends the run once the session is asked to quit.
class HeadlessStepper : public FrameStepper {
public:
    explicit HeadlessStepper(const Session& session);
    bool step(float dt) override;
    double elapsed() const override { return clock_.seconds(); }

private:
    const Session& session_;
    ProgramClock clock_;
};

int runHeadless(const SessionSettings& settings, const Script* script, const std::string& scriptPath,
                ApplicationMaker makeApplication);

}  // namespace desktop
