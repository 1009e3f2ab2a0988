// The drive layer's traffic lights (a 5-second cycle, held for a replayed crossing) and the
// vehicle's turn signals, switched by the course's signal lines.
#include "platform/scene/PhysicsSprite.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/actions/Blink.h"
#include "platform/scene/actions/RepeatForever.h"
#include "sim/PracticeDriveLayer.h"

namespace {
constexpr float kLightPhaseSeconds = 5.0f;
constexpr int kLeftBlinkTag = 0;
constexpr int kRightBlinkTag = 1;
}  // namespace

void PracticeDriveLayer::updateRedLightStatus() {
    int a = 0;
    if (!lightStates.empty() && (lightStates[0] == 0 || lightStates[0] == 1)) a = 1 - lightStates[0];
    lightStates = {a, 1 - a, a, 1 - a};
    if (awaitedLight != -1) {
        if (awaitedLight >= 0 && awaitedLight < static_cast<int>(lightStates.size()) && lightStates[awaitedLight] == 1)
            replayPaused = false;
        awaitedLight = -1;
    }
    for (std::size_t i = 0; i < lightSprites.size() && i < lightStates.size(); ++i)
        lightSprites.at(i)->setSpriteFrame(lightStates[i] == 1 ? "img_green_light.png" : "img_red_light.png");
    startTimer(lightTimer, &PracticeDriveLayer::updateRedLightStatus, kLightPhaseSeconds);
}

void PracticeDriveLayer::setListenGreenLightForDemo(int value) {
    if (lightStates.empty()) return;
    const int light = ((value % 2) + 2) % 2;
    if (lightStates[light] == 0) {
        replayPaused = true;
        awaitedLight = light;
    } else {
        // Hold green while the replayed vehicle crosses; leaving the box restarts the cycle.
        stopTimer(lightTimer);
    }
}

void PracticeDriveLayer::setTurnSignal(platform::PhysicsSprite* signal, bool on, int blinkTag, bool& state) {
    state = on;
    if (!signal) return;
    if (on) {
        if (!signal->getActionByTag(blinkTag)) {
            platform::Action* blink = platform::RepeatForever::create(platform::Blink::create(1.0f, 2));
            blink->setTag(blinkTag);
            signal->runAction(blink);
        }
        signal->setVisible(true);
    } else {
        signal->stopAllActions();
        signal->setVisible(false);
    }
}

void PracticeDriveLayer::turnOnLeftSignal(bool on) { setTurnSignal(leftSignal, on, kLeftBlinkTag, leftSignalOn_); }

void PracticeDriveLayer::turnOnRightSignal(bool on) { setTurnSignal(rightSignal, on, kRightBlinkTag, rightSignalOn_); }

void PracticeDriveLayer::autoSignalLight(int value) {
    switch (value) {
        case 0:
        case 2: turnOnLeftSignal(false); break;
        case 1: turnOnLeftSignal(true); break;
        case 3:
        case 5: turnOnRightSignal(true); break;
        case 4: turnOnRightSignal(false); break;
        default: break;
    }
}
