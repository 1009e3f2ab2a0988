/*
 * Turns touches on the wheel and pedals into a steering angle and control flags for the delegate.
 * The layer's one touch listener gives pedal touches to a menu that has no listener, and follows
 * the wheel's touch by its id. Drags add up in wheelAngle, which applyWheelAngle limits, draws and
 * broadcasts; letting go brings everything back to zero. In a demonstration the listener is absent
 * and updateSteeringAngleWheelDemo only moves the picture. After create, init(demonstration) has
 * to run before anything else is used.
 */
#include "sim_screens/SteeringWheelJoystick.h"

#include <algorithm>
#include <cmath>

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/input/Touch.h"
#include "platform/scene/Director.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/actions/RotateTo.h"
#include "platform/ui/Menu.h"
#include "shell/SoundManager.h"
#include "sim/SteeringWheelJoystickDelegate.h"
#include "sim_screens/CarControlMenuItem.h"

using namespace platform;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kTwoPi = 6.2831853f;
/// Seconds the wheel takes to come back from the 135° stop.
constexpr float kReturnSecondsFromStop = 0.3f;
constexpr float kStopDegrees = 135.0f;

/// The pedals' menu: the wheel layer hands it the touches, so it listens to none itself.
class PedalMenu : public Menu {
public:
    bool init() override {
        if (!Menu::init()) return false;
        listener_.reset();
        return true;
    }
};

EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

}  // namespace

SteeringWheelJoystick* SteeringWheelJoystick::create() {
    // The callback just returns true, so init(demonstration) is not run here. The caller must run
    // it, as it creates the sprites that other methods use without a null check.
    return createRefWith<SteeringWheelJoystick>([](SteeringWheelJoystick*) { return true; });
}

bool SteeringWheelJoystick::init(bool demonstration) {
    if (!BaseLayer::init()) return false;
    const float banner = GameManager::getInstance()->bottomBannerHeight;

    wheelSprite = Sprite::create("img_car_wheel.png");
    // An empty sprite stands in when the image cannot be loaded, so wheelSprite can be used later
    // without a check. The pedals have no such substitute and may stay null.
    if (!wheelSprite) wheelSprite = Sprite::create();
    wheelSprite->setName("wheel");
    wheelSprite->setPosition(Vec2(150, banner + 150));
    addChild(wheelSprite);
    // The pivot for every touch angle. It is compared with touch locations directly, without
    // conversion, so the layer's origin has to match theirs.
    wheelCentre = wheelSprite->getPosition();

    thumbSprite = Sprite::create("img_joystick_thumb.png");
    if (!thumbSprite) thumbSprite = Sprite::create();
    thumbSprite->setPosition(wheelCentre);
    addChild(thumbSprite, 1);

    controlFlags = 0;
    steeringDegrees = 0;
    isLogging = false;

    pedalMenu = createRef<PedalMenu>();
    pedalMenu->setIgnoreAnchorPointForPosition(false);
    pedalMenu->setAnchorPoint(Vec2(0, 0));
    pedalMenu->setPosition(Vec2(0, 0));
    addChild(pedalMenu);

    auto onState = [this](CarControlMenuItem* sender) { onUpdateStateDirection(sender); };
    throttlePedal = CarControlMenuItem::create("img_pedal_throttle.png", "img_pedal_throttle.png", onState);
    if (throttlePedal) {
        throttlePedal->setAnchorPoint(Vec2(1, 0));
        throttlePedal->setPosition(Vec2(visibleWidth - 30, banner + 50));
        pedalMenu->addChild(throttlePedal);
    }
    brakePedal = CarControlMenuItem::create("img_pedal_brake.png", "img_pedal_brake.png", onState);
    if (brakePedal) {
        // The brake stands 20 units left of the throttle. Without a throttle it is measured from
        // the place where the throttle's right edge would have been.
        const float throttleLeft = throttlePedal ? throttlePedal->getBoundingBox().getMinX() : visibleWidth - 30;
        brakePedal->setAnchorPoint(Vec2(1, 0));
        brakePedal->setPosition(Vec2(throttleLeft - 20, banner + 50));
        pedalMenu->addChild(brakePedal);
    }

    resetGestureConfigInDemo(demonstration);
    return true;
}

// Widens the touch area by 50 units to the left and downwards only. A wheel spanning x 50 to 250
// gets a box from 0 to 250, because the origin moves back by as much as the width grows.
Rect SteeringWheelJoystick::steeringTouchBox() const {
    Rect box = wheelSprite->getWorldBoundingBox();
    box.size.width += 50;
    box.size.height += 50;
    box.origin = box.origin - Vec2(50, 50);
    return box;
}

// Remembers which finger holds what, so that one can steer while another presses a pedal. It
// returns true even for a touch that hits neither, so the listener goes on to receive that touch's
// later events.
bool SteeringWheelJoystick::onTouchBegan(Touch* touch, Event* event) {
    if (pedalMenu && pedalMenu->onTouchBegan(touch, event)) pedalTouchId = touch->getID();
    const Vec2 point = touch->getLocation();
    if (steeringTouchBox().containsPoint(point)) {
        steeringTouchId = touch->getID();
        isSteering = true;
        // Each grab counts from zero. Only the finger's movement turns the wheel, so touching it
        // off centre does not make it jump.
        wheelAngle = 0;
        lastTouchAngle = calculateAngleFromToCenter(point);
    }
    return true;
}

void SteeringWheelJoystick::onTouchMoved(Touch* touch, Event* event) {
    if (touch->getID() == pedalTouchId) {
        if (pedalMenu) pedalMenu->onTouchMoved(touch, event);
        return;
    }
    if (touch->getID() != steeringTouchId || !isSteering) return;
    const Vec2 point = touch->getLocation();
    // Outside the box the wheel holds its angle and lastTouchAngle stays as it was. When the
    // finger comes back, the turn is measured from the last point inside.
    if (steeringTouchBox().containsPoint(point)) updateVelocity(point);
}

void SteeringWheelJoystick::onTouchEnded(Touch* touch, Event* event) {
    if (touch->getID() == pedalTouchId) {
        if (pedalMenu) pedalMenu->onTouchEnded(touch, event);
        // -1 means that no touch holds the pedals; steeringTouchId uses the same mark.
        pedalTouchId = -1;
    } else if (touch->getID() == steeringTouchId) {
        handleLastTouch();
    }
}

void SteeringWheelJoystick::onTouchCancelled(Touch* touch, Event* event) {
    if (touch->getID() == pedalTouchId) {
        if (pedalMenu) pedalMenu->onTouchCancelled(touch, event);
        pedalTouchId = -1;
    } else if (touch->getID() == steeringTouchId) {
        handleLastTouch();
    }
}

// Gives radians from -π to π, with zero pointing right and angles growing anticlockwise.
float SteeringWheelJoystick::calculateAngleFromToCenter(const Vec2& point) const {
    return std::atan2(point.y - wheelCentre.y, point.x - wheelCentre.x);
}

// Adds the turn since the last point to the wheel. The old angle minus the new one makes a
// clockwise drag positive. Going from 179° to -179° gives 358°, which is over 300, so a full turn
// is taken off and leaves -2°, the small anticlockwise move really made.
void SteeringWheelJoystick::updateVelocity(const Vec2& point) {
    const float angle = calculateAngleFromToCenter(point);
    float delta = lastTouchAngle - angle;
    lastTouchAngle = angle;
    if (delta == 0 || std::isnan(delta)) return;
    // atan2 jumps by a whole turn across ±180°: that is a small turn the other way.
    if (std::fabs(delta) * kDegreesPerRadian >= 300) delta += delta < 0 ? kTwoPi : -kTwoPi;
    applyWheelAngle(wheelAngle + delta);
}

void SteeringWheelJoystick::applyWheelAngle(float angle) {
    // Whatever goes past the stop is dropped, not stored. A drag 20° too far followed by 5° back
    // therefore moves the wheel 5° off the stop at once.
    wheelAngle = std::clamp(angle, -kMaxWheelAngle, kMaxWheelAngle);
    wheelSprite->setRotation(wheelAngle * kDegreesPerRadian);
    // The sign flips here: a clockwise wheel angle is positive, while the steering value sent to
    // the delegate is then negative.
    steeringDegrees = -(wheelAngle * kDegreesPerRadian) * kSteeringRatio;
    broadcastUpdate();
}

void SteeringWheelJoystick::broadcastUpdate() {
    if (delegate) delegate->onSteeringChange(steeringDegrees, controlFlags);
}

// Reads both pedals again and ignores the sender, so the flags fit whatever is still held. The
// throttle wins: with both pressed the flag is 4, and when the throttle is released with the brake
// still down it becomes 8.
void SteeringWheelJoystick::onUpdateStateDirection(CarControlMenuItem*) {
    if (throttlePedal && throttlePedal->isPressed) controlFlags = 4;
    else if (brakePedal && brakePedal->isPressed) controlFlags = 8;
    else controlFlags = 0;
    broadcastUpdate();
}

void SteeringWheelJoystick::resetJoystick() {
    const float rotation = wheelSprite->getRotation();
    if (rotation != 0) {
        wheelSprite->stopAllActions();
        // The time grows with the angle, so the wheel returns at a steady 450° per second: from
        // 67.5° it takes 67.5 * 0.3 / 135 = 0.15 seconds.
        wheelSprite->runAction(RotateTo::create(std::fabs(rotation) * kReturnSecondsFromStop / kStopDegrees, 0));
    }
    thumbSprite->setPosition(wheelCentre);
    // The values drop to zero and are broadcast at once, while the picture is still turning back.
    wheelAngle = 0;
    steeringDegrees = 0;
    broadcastUpdate();
}

// Ends steering for a lifted or cancelled touch and tells whether the wheel was being held. A
// second call in a row finds isSteering false, resets nothing and returns false.
bool SteeringWheelJoystick::handleLastTouch() {
    steeringTouchId = -1;
    const bool wasSteering = isSteering;
    if (isSteering) {
        resetJoystick();
        isSteering = false;
    }
    return wasSteering;
}

// Moves only the picture and sends nothing to the delegate. The sign is flipped as in
// applyWheelAngle, so a value of 10 turns the wheel to -38°. Zero starts the gradual return, and
// repeated zeros restart it from the present rotation at the same speed.
void SteeringWheelJoystick::updateSteeringAngleWheelDemo(float value) {
    if (value != 0) {
        // A return still running from an earlier zero would go on changing the rotation set on the
        // next line.
        wheelSprite->stopAllActions();
        wheelSprite->setRotation(-(value * 3.8f));
        return;
    }
    const float rotation = wheelSprite->getRotation();
    if (rotation == 0) return;
    wheelSprite->stopAllActions();
    wheelSprite->runAction(RotateTo::create(std::fabs(rotation) * kReturnSecondsFromStop / kStopDegrees, 0));
}

void SteeringWheelJoystick::setupGesture() {
    touchListener = EventListenerTouchOneByOne::create();
    // Without swallowing, touches also reach other listeners, which matters because onTouchBegan
    // claims each one, wherever it lands.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

// Removes the old listener before adding a new one, so repeated calls never leave two. Passing
// true leaves the wheel and pedals without touch input.
void SteeringWheelJoystick::resetGestureConfigInDemo(bool disable) {
    // Only the touch listener goes: the key listener stays for the back key.
    if (touchListener) dispatcher()->removeEventListener(touchListener.get());
    touchListener.reset();
    dropKeyboardState();
    if (!disable) setupGesture();
}

// False in a demonstration, where no listener is held, and also when the listener is held but no
// longer registered.
bool SteeringWheelJoystick::isControlEnabled() const { return touchListener && touchListener->isRegistered(); }

// One button starts and stops recording in turn. isLogging flips after the delegate is told,
// because its old value decides which call is made, and it flips even without a delegate.
void SteeringWheelJoystick::onSaveLog(Ref*) {
    SoundManager::getInstance()->tabSound();
    if (delegate) {
        if (!isLogging) delegate->startLogControl();
        else delegate->stopLogControl();
    }
    isLogging = !isLogging;
}

void SteeringWheelJoystick::onLoadLog(Ref*) {
    SoundManager::getInstance()->tabSound();
    if (delegate) delegate->replayLogControl();
}

void SteeringWheelJoystick::onPause(Ref*) {
    SoundManager::getInstance()->tabSound();
    if (delegate) delegate->pauseRunningLog();
}
