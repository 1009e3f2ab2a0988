#include "desktop/HeadlessRun.h"

#include <cstdio>

#include "desktop/Screenshooter.h"
#include "desktop/ScriptRunner.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Director.h"

namespace desktop {

HeadlessStepper::HeadlessStepper(const Session& session) : session_(session) {}

bool HeadlessStepper::step(float dt) {
    if (session_.isQuitRequested()) return false;
    platform::Director::getInstance()->mainLoop(dt);
    clock_.advance(dt);
    return !session_.isQuitRequested();
}

int runHeadless(const SessionSettings& settings, const Script* script, const std::string& scriptPath,
                ApplicationMaker makeApplication) {
    platform::NullRenderer renderer;
    Session session;
    if (!session.start(settings, makeApplication)) {
        std::fprintf(stderr, "vord: %s\n", session.error().c_str());
        return kExitFailure;
    }
    platform::Director::getInstance()->setRenderer(&renderer);
    HeadlessStepper stepper(session);
    // The first frame shows what start-up built, as on a device.
    stepper.step(ScriptRunner::kFrameSeconds);
    int code = kExitOk;
    if (script) {
        Screenshooter screenshooter;
        ScriptRunner runner(stepper, screenshooter);
        if (runner.run(*script, scriptPath) == ScriptRunner::Outcome::Failed) {
            std::fprintf(stderr, "vord: %s\n", runner.failure().c_str());
            code = kExitFailure;
        }
    }
    session.stop();
    return code;
}

}  // namespace desktop
