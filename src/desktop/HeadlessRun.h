// The program without a window: a virtual clock of 1/60 s frames drives the director and a
// script says what happens; nothing is drawn except the screenshots it asks for.
#pragma once

#include <string>

#include "desktop/Program.h"
#include "desktop/Script.h"
#include "desktop/Session.h"

namespace desktop {

int runHeadless(const SessionSettings& settings, const Script* script, const std::string& scriptPath,
                ApplicationMaker makeApplication);

}  // namespace desktop
