// The drive layer's camera: the following view and the heading-up view, the switch between
// them, the zoom and the replay speed.
#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/RotateTo.h"
#include "platform/scene/actions/ScaleTo.h"
#include "platform/scene/actions/Sequence.h"
#include "sim/PhysicCar.h"
#include "sim/PracticeDriveLayer.h"

using platform::Vec2;

namespace {
// Shows the drive in one of two views, picked by headingUpView: the layer either slides under an
// upright camera or turns around the vehicle. A switch stops the frame updates, animates the
// rotation, and lets didChangeRoutingStatus fix the final pose and restart them.
constexpr float kViewSwitchSeconds = 0.5f;
constexpr float kZoomSeconds = 0.5f;
constexpr float kSignTurnSeconds = 0.1f;
}  // namespace

void PracticeDriveLayer::updateCamera() {
    if (!vehicle || !vehicle->getBody()) return;
    const b2Vec2 p = vehicle->getPosition();
    if (headingUpView) {
        // The vehicle's own point becomes the pivot while the layer's position stays at the screen
        // centre, so turning the layer by the body angle keeps the vehicle centred.
        setAnchorPoint(Vec2(p.x / visibleWidth, p.y / visibleHeight));
        setRotation(getBodyRotation());
    } else {
        const float s = getScale();
        // With halfWidth 400, p.x 600 and scale 2 the layer goes to x = 0, and the vehicle, 200 *
        // 2 right of the anchor, lands at 400. This relies on the anchor being the centre.
        setPosition(Vec2(halfWidth - (p.x - halfWidth) * s, halfHeight - (p.y - halfHeight) * s));
    }
}

void PracticeDriveLayer::setScaleFactor(float scale) {
    GameManager::getInstance()->scaleFactor = scale;
    runAction(platform::ScaleTo::create(kZoomSeconds, scale));
}

void PracticeDriveLayer::setSpeedFactor(int factor) {
    speedFactor = factor;
    GameManager::getInstance()->speedFactor = factor;
}

void PracticeDriveLayer::toggleEnableRouting() {
    // Clamped because a negative index would mean practice mode: index 1 at speed 4 gives 0, not
    // -3.
    if (replayIndex >= 0) replayIndex = std::max(0, replayIndex - speedFactor);
    // A running update would call updateCamera and overwrite the animated rotation.
    unscheduleUpdate();
    replayPaused = true;
    enableRouting(!headingUpView);
}

void PracticeDriveLayer::enableRouting(bool on) {
    headingUpView = on;
    GameManager::getInstance()->routingEnabled = on;
    const b2Vec2 p = vehicle && vehicle->getBody() ? vehicle->getPosition() : b2Vec2(halfWidth, halfHeight);
    float target = 0;
    if (on) {
        setPosition(Vec2(halfWidth, halfHeight));
        // Drops full turns, keeping the sign: 725.6 becomes 725, then 5.
        target = std::fmod(std::trunc(getBodyRotation()), 360.0f);
    }
    setAnchorPoint(Vec2(p.x / visibleWidth, p.y / visibleHeight));
    runAction(platform::Sequence::create({platform::RotateTo::create(kViewSwitchSeconds, target),
                                          platform::CallFunc::create([this] { didChangeRoutingStatus(); })}));
}

void PracticeDriveLayer::didChangeRoutingStatus() {
    if (headingUpView) {
        setPosition(Vec2(halfWidth, halfHeight));
    } else {
        setAnchorPoint(Vec2(0.5f, 0.5f));
        setRotation(0);
    }
    // A sign's tag holds its angle in degrees for the heading-up view.
    for (platform::Sprite* sign : roadSigns)
        sign->runAction(
            platform::RotateTo::create(kSignTurnSeconds, headingUpView ? static_cast<float>(sign->getTag()) : 0.0f));
    scheduleUpdate();
    // A demonstration that waits at a red light keeps waiting; the light resumes it.
    replayPaused = awaitedLight != -1;
}
