// The drive layer's camera: the following view keeps the vehicle at the screen centre at any
// zoom, the heading-up view turns the layer under it, and the zoom is clamped.
#include <gtest/gtest.h>

#include <cmath>

#include "DriveFixture.h"
#include "app/GameManager.h"
#include "sim/PhysicCar.h"

namespace drivetest {
namespace {

using Camera = DriveFixture;

// The body's position is used directly as a point in the layer, and the conversion applies the
// layer's scale, rotation and position to it.
platform::Vec2 vehicleOnScreen(PracticeDriveLayer* layer) {
    const b2Vec2 p = layer->getVehicle()->getPosition();
    return layer->convertToWorldSpace(platform::Vec2(p.x, p.y));
}

constexpr float kCentreX = 320;
constexpr float kCentreY = 546;

TEST_F(Camera, TheFollowingViewKeepsTheVehicleAtTheCentreAtAnyZoom) {
    start(false);
    for (float zoom : {1.4f, 0.8f, 1.0f}) {
        SCOPED_TRACE(zoom);
        // The game manager has the new factor at once, while the layer's own scale is checked only
        // after half a second.
        layer()->setScaleFactor(zoom);
        EXPECT_FLOAT_EQ(GameManager::getInstance()->scaleFactor, zoom);
        app_->advance(0.5);
        EXPECT_FLOAT_EQ(layer()->getScale(), zoom);
        layer()->onSteeringChange(10, 4);
        app_->advance(1.0);
        const platform::Vec2 screen = vehicleOnScreen(layer());
        EXPECT_NEAR(screen.x, kCentreX, 0.5);
        EXPECT_NEAR(screen.y, kCentreY, 0.5);
        const b2Vec2 p = layer()->getVehicle()->getPosition();
        // The layer scales about the screen centre, so its offset is the vehicle's distance from
        // there times the zoom. With the vehicle at x 420 and zoom 1.4 this gives 320 - 1.4 * 100
        // = 180.
        EXPECT_NEAR(layer()->getPositionX(), kCentreX - zoom * (p.x - kCentreX), 0.01);
        layer()->onSteeringChange(0, 0);
    }
}

TEST_F(Camera, TheHeadingUpViewTurnsTheLayerToTheVehicleAndBack) {
    start(false);
    // 450 degrees is a full turn plus 90, so the angle also covers a vehicle that has turned past
    // 360; the factor converts degrees to radians.
    place(400, 360, 450.0f * 0.017453292f);
    layer()->toggleEnableRouting();
    EXPECT_TRUE(layer()->headingUpView);
    app_->advance(0.5);
    EXPECT_NEAR(std::fmod(layer()->getRotation(), 360.0f), 90.0f, 0.01);
    app_->frames(2);
    platform::Vec2 screen = vehicleOnScreen(layer());
    EXPECT_NEAR(screen.x, kCentreX, 0.5);
    EXPECT_NEAR(screen.y, kCentreY, 0.5);
    EXPECT_TRUE(GameManager::getInstance()->routingEnabled);

    layer()->toggleEnableRouting();
    app_->advance(0.55);
    EXPECT_FALSE(layer()->headingUpView);
    EXPECT_FLOAT_EQ(layer()->getRotation(), 0.0f);
    // The anchor must be back in the middle, or later zooming would pivot about another point.
    EXPECT_FLOAT_EQ(layer()->getAnchorPoint().x, 0.5f);
    EXPECT_FLOAT_EQ(layer()->getAnchorPoint().y, 0.5f);
    app_->frames(1);
    screen = vehicleOnScreen(layer());
    EXPECT_NEAR(screen.x, kCentreX, 0.5);
    EXPECT_NEAR(screen.y, kCentreY, 0.5);
    EXPECT_FALSE(GameManager::getInstance()->routingEnabled);
}

TEST_F(Camera, TheWorldStandsStillDuringTheViewSwitch) {
    start(false);
    layer()->onSteeringChange(0, 4);
    app_->advance(1.0);
    layer()->toggleEnableRouting();
    const b2Vec2 before = layer()->getVehicle()->getPosition();
    // 0.45 s falls inside the switch, so the position must be exactly equal; the further 0.2 s
    // reach past its end, and the car drives on.
    app_->advance(0.45);
    EXPECT_EQ(layer()->getVehicle()->getPosition().x, before.x);
    app_->advance(0.2);
    EXPECT_GT(layer()->getVehicle()->getPosition().x, before.x);
}

TEST_F(Camera, ScalesAreClampedIntoTheLayersLimits) {
    start(false);
    struct Case {
        float requested;
        float applied;
    };
    // Covers a value beyond each limit, one between them, and the limits 0.5 and 20 themselves,
    // which must pass unchanged.
    for (const Case& c : {Case{25, 20}, Case{0.3f, 0.5f}, Case{1.4f, 1.4f}, Case{20, 20}, Case{0.5f, 0.5f}}) {
        layer()->setScale(c.requested);
        EXPECT_FLOAT_EQ(layer()->getScale(), c.applied) << c.requested;
    }
    // The zoom request takes another way to the scale than setScale() and must end at the same
    // limit.
    layer()->setScaleFactor(25);
    app_->advance(0.5);
    EXPECT_FLOAT_EQ(layer()->getScale(), 20);
}

TEST_F(Camera, ANewLayerStartsWithTheStoredZoomAndView) {
    // Both values are set before start(), because the layer takes them over when it is built.
    GameManager::getInstance()->scaleFactor = 1.4f;
    GameManager::getInstance()->routingEnabled = true;
    start(false);
    EXPECT_FLOAT_EQ(layer()->getScale(), 1.4f);
    EXPECT_TRUE(layer()->headingUpView);
    app_->frames(1);
    const platform::Vec2 screen = vehicleOnScreen(layer());
    EXPECT_NEAR(screen.x, kCentreX, 0.5);
    EXPECT_NEAR(screen.y, kCentreY, 0.5);
    // Adding 360 first brings a rotation of -90 to 270, as fmod keeps the sign of a negative
    // number.
    EXPECT_NEAR(std::fmod(layer()->getRotation() + 360.0f, 360.0f), 270.0f, 1.0) << "heading east: the nose points up";
}

}  // namespace
}  // namespace drivetest
