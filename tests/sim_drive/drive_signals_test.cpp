// The light cycle and the turn signals on the virtual clock, and the dump's drive section.
#include <gtest/gtest.h>

#include "DriveFixture.h"
#include "app/GameManager.h"
#include "platform/app/StateSections.h"
#include "platform/scene/PhysicsSprite.h"
#include "platform/scene/Sprite.h"
#include "sim/PhysicCar.h"

namespace drivetest {
namespace {

using Signals = DriveFixture;

std::string frameOf(platform::Node* node) {
    platform::ValueMap fields;
    node->addDumpFields(fields);
    return platform::valueAt(fields, "image").asString();
}

TEST_F(Signals, TheLightsSwitchEveryFiveSeconds) {
    start(false);
    const std::vector<int> first{0, 1, 0, 1};
    const std::vector<int> second{1, 0, 1, 0};
    EXPECT_EQ(layer()->lightStates, first);
    ASSERT_EQ(layer()->lightSprites.size(), 4u);
    EXPECT_EQ(frameOf(layer()->lightSprites.at(0)), "img_red_light.png");
    EXPECT_EQ(frameOf(layer()->lightSprites.at(1)), "img_green_light.png");
    app_->advance(4.9);
    EXPECT_EQ(layer()->lightStates, first);
    app_->advance(0.15);
    EXPECT_EQ(layer()->lightStates, second);
    EXPECT_EQ(frameOf(layer()->lightSprites.at(0)), "img_green_light.png");
    EXPECT_EQ(frameOf(layer()->lightSprites.at(3)), "img_red_light.png");
    app_->advance(5.0);
    EXPECT_EQ(layer()->lightStates, first);
}

TEST_F(Signals, AGreenApproachFreezesTheLightsUntilTheBoxIsLeft) {
    start(false);
    layer()->replayIndex = 0;  // demonstration rules
    app_->advance(5.05);       // lights 0 and 2 green
    ASSERT_EQ(layer()->lightStates[0], 1);
    layer()->setListenGreenLightForDemo(2);
    EXPECT_FALSE(layer()->replayPaused);
    app_->advance(12);
    EXPECT_EQ(layer()->lightStates[0], 1) << "held green";
    // A red approach pauses and waits for that light.
    layer()->lightStates = {0, 1, 0, 1};
    layer()->setListenGreenLightForDemo(0);
    EXPECT_TRUE(layer()->replayPaused);
    layer()->updateRedLightStatus();
    EXPECT_FALSE(layer()->replayPaused);
    EXPECT_EQ(layer()->awaitedLight, -1);
}

TEST_F(Signals, TheSignalLinesSwitchTheBlinkers) {
    start(false);
    PracticeDriveLayer* l = layer();
    ASSERT_NE(l->leftSignal, nullptr);
    ASSERT_NE(l->rightSignal, nullptr);
    EXPECT_TRUE(l->isLeftSignalOn()) << "a practice drive starts with the left signal on";
    EXPECT_FALSE(l->isRightSignalOn());
    EXPECT_FALSE(l->rightSignal->isVisible());
    struct Case {
        int value;
        bool left;
        bool right;
    };
    // Applied in order: each row starts from the state the previous one left.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{3, true, true}, Case{2, false, true},
                          Case{4, false, false}, Case{5, false, true}, Case{7, false, true}}) {
        l->autoSignalLight(c.value);
        EXPECT_EQ(l->isLeftSignalOn(), c.left) << c.value;
        EXPECT_EQ(l->isRightSignalOn(), c.right) << c.value;
        EXPECT_EQ(l->leftSignal->getActionByTag(0) != nullptr, c.left) << c.value;
        EXPECT_EQ(l->rightSignal->getActionByTag(1) != nullptr, c.right) << c.value;
        if (!c.left) {
            EXPECT_FALSE(l->leftSignal->isVisible());
        }
    }
}

TEST_F(Signals, ABlinkerBlinksTwiceASecondAndSwitchingItOnAgainKeepsItsRhythm) {
    start(false);
    PracticeDriveLayer* l = layer();
    l->turnOnLeftSignal(false);
    l->turnOnRightSignal(true);
    app_->frames(1);
    std::vector<bool> seen;
    for (int quarter = 0; quarter < 8; ++quarter) {
        // A quarter of a blink is 15 frames; look in its middle.
        app_->frames(7);
        seen.push_back(l->rightSignal->isVisible());
        app_->frames(8);
        if (quarter == 3) l->turnOnRightSignal(true);  // already blinking: nothing restarts
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, true, false, true}));
}

TEST_F(Signals, TheDriveSectionIsThereWhileALayerRuns) {
    EXPECT_TRUE(platform::getStateSection("drive").isNull());
    start(false);
    layer()->onSteeringChange(-12.5f, 8);
    const platform::ValueMap drive = platform::getStateSection("drive").asValueMap();
    EXPECT_EQ(platform::valueAt(drive, "mode").asString(), "practice");
    EXPECT_EQ(platform::valueAt(drive, "score").asInt(), 100);
    EXPECT_EQ(platform::valueAt(drive, "replayIndex").asInt(), -1);
    EXPECT_FLOAT_EQ(platform::valueAt(drive, "steeringDegrees").asFloat(), -12.5f);
    EXPECT_EQ(platform::valueAt(drive, "controlFlags").asInt(), 8);
    EXPECT_EQ(platform::valueAt(drive, "lightStates").asValueVector().size(), 4u);
    EXPECT_TRUE(platform::valueAt(drive, "leftSignal").asBool());
    const platform::ValueMap vehicle = platform::valueAt(drive, "vehicle").asValueMap();
    EXPECT_EQ(platform::valueAt(vehicle, "type").asInt(), 1);
    EXPECT_NEAR(platform::valueAt(vehicle, "x").asFloat(), 400, 3);
    EXPECT_NEAR(platform::valueAt(vehicle, "y").asFloat(), 360, 3);
    EXPECT_NEAR(platform::valueAt(vehicle, "angle").asFloat(), -90, 1);

    // Replaced by another scene: the section goes with the layer.
    app_->run(platform::Scene::create());
    app_->frames(2);
    EXPECT_TRUE(platform::getStateSection("drive").isNull());
}

TEST_F(Signals, TheTruckGetsItsOwnBodyAndPictures) {
    GameManager::getInstance()->vehicleType = 2;
    start(false);
    EXPECT_EQ(layer()->getVehicle()->vehicleType, 2);
    ASSERT_NE(layer()->bodySprite, nullptr);
    EXPECT_EQ(frameOf(layer()->bodySprite), "white_truck.png");
    EXPECT_EQ(frameOf(layer()->leftWheelSprite), "truck_wheel.png");
    EXPECT_EQ(frameOf(layer()->leftSignal), "truck_left_signal.png");
    layer()->onSteeringChange(0, 4);
    app_->advance(1.0);
    EXPECT_GT(layer()->getVehicle()->getPosition().x, 405) << "heading east from the start";
}

}  // namespace
}  // namespace drivetest
