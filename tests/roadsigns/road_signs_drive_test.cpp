// The generated sign list in a real drive layer: every sign at its corner with its "rotate" in
// the tag, upright in the following view, and upright on screen in the heading-up view for a
// driver on its approach.
#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "RoadSignTable.h"
#include "app/GameManager.h"
#include "harness/Headless.h"
#include "harness/TestPaths.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/Sprite.h"
#include "shell/BaseScene.h"
#include "shell/HostBridge.h"
#include "sim/PhysicCar.h"
#include "sim/PracticeDriveLayer.h"
#include "sim/PracticeDriveLayerOwner.h"

namespace {

struct QuietHost : HostBridge {
    void showAd() override {}
    void showFullAd() override {}
    void confirmQuitApp() override {}
    void openRatePage() override {}
    void confirmAlextBox(const std::string&, int) override {}
    void showLoadingIndicator() override {}
    void hideLoadingIndicator() override {}
    void addSelectionLogEvent(const std::string&, const std::string&) override {}
};

class SignScene : public BaseScene, public PracticeDriveLayerOwner {
public:
    static SignScene* create() {
        auto* scene = new SignScene();
        if (!scene->init()) {
            delete scene;
            return nullptr;
        }
        scene->autorelease();
        return scene;
    }
    bool init() override {
        if (!BaseScene::init()) return false;
        layer = PracticeDriveLayer::create(false, this);
        if (!layer) return false;
        layer->setPosition(halfWidth, halfHeight);
        addChild(layer);
        return true;
    }
    const char* getClassName() const override { return "SignScene"; }
    void showAlertLog(const std::string&) override {}
    void showAlertBoxLog(const std::string&) override {}
    void clearAlertBoxLog() override {}
    void showAlertFinalTestBox(const std::string&, bool) override {}
    void updateChangeScoreIndicator(int) override {}
    void disableJoystickControl(bool) override {}
    void updateDemoSteeringWheelAngle(float) override {}

    PracticeDriveLayer* layer = nullptr;
};

class RoadSignsInTheDriveLayer : public ::testing::Test {
protected:
    void SetUp() override {
        auto* files = platform::FileUtils::getInstance();
        files->setSearchPaths({harness::dataDirectory()});
        files->setWritablePath(harness::scratchDirectory());
        GameManager::destroyInstanceForTesting();
        HostBridge::install(&host_);
        app_ = std::make_unique<harness::Headless>(640, 1092);
        scene_ = SignScene::create();
        ASSERT_NE(scene_, nullptr);
        app_->run(scene_);
        app_->frames(1);
    }
    void TearDown() override {
        app_.reset();
        HostBridge::install(nullptr);
        GameManager::destroyInstanceForTesting();
    }

    PracticeDriveLayer* layer() const { return scene_->layer; }

    /// Turns the standing vehicle, tires included, to a body angle in degrees.
    void turnVehicle(float degrees) {
        b2Body* body = layer()->getVehicle()->getBody();
        const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
        body->SetTransform(body->GetPosition(), angle);
        for (b2JointEdge* e = body->GetJointList(); e; e = e->next) {
            auto* joint = static_cast<b2RevoluteJoint*>(e->joint);
            e->other->SetTransform(body->GetWorldPoint(joint->GetLocalAnchorA()), angle);
            e->other->SetLinearVelocity(b2Vec2(0, 0));
            e->other->SetAngularVelocity(0);
        }
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        app_->frames(1);
    }

    /// The sign's upward direction on the screen, in degrees from straight up (clockwise).
    static float screenTilt(platform::Sprite* sign) {
        const platform::Size size = sign->getContentSize();
        const platform::Vec2 centre = sign->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
        const platform::Vec2 top = sign->convertToWorldSpace(platform::Vec2(size.width / 2, size.height));
        return std::atan2(top.x - centre.x, top.y - centre.y) * 180.0f / std::numbers::pi_v<float>;
    }

    QuietHost host_;
    std::unique_ptr<harness::Headless> app_;
    SignScene* scene_ = nullptr;
};

}  // namespace

TEST_F(RoadSignsInTheDriveLayer, EverySignStandsAtItsCornerWithItsRotateAsTag) {
    const auto& table = roadsigns::courseSigns();
    ASSERT_EQ(layer()->roadSigns.size(), table.size()) << "every listed sign must be placed";
    for (std::size_t i = 0; i < table.size(); ++i) {
        platform::Sprite* sign = layer()->roadSigns.at(i);
        EXPECT_EQ(sign->getImageName(), table[i].frame) << i;
        EXPECT_EQ(sign->getParent(), layer()) << i;
        const platform::Rect box = sign->getBoundingBox();
        EXPECT_FLOAT_EQ(box.size.width, roadsigns::kSignFrameSize) << table[i].frame;
        EXPECT_FLOAT_EQ(box.origin.x, table[i].x) << table[i].frame;
        EXPECT_FLOAT_EQ(box.origin.y, table[i].y) << table[i].frame;
        EXPECT_EQ(sign->getTag(), roadsigns::rotateFacing(table[i].heading)) << table[i].frame;
        EXPECT_NEAR(screenTilt(sign), 0.0f, 0.01f) << table[i].frame << " must stand upright in the following view";
    }
}

TEST_F(RoadSignsInTheDriveLayer, HeadingUpViewShowsEachSignUprightToItsDriver) {
    const auto& table = roadsigns::courseSigns();
    ASSERT_EQ(layer()->roadSigns.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        turnVehicle(static_cast<float>(roadsigns::bodyAngleFor(table[i].heading)));
        layer()->enableRouting(true);
        app_->advance(1.0);
        ASSERT_TRUE(layer()->headingUpView);
        float tilt = screenTilt(layer()->roadSigns.at(i));
        tilt = std::remainder(tilt, 360.0f);
        EXPECT_NEAR(tilt, 0.0f, 2.0f) << table[i].frame << " (sign " << i + 1 << ") leans on the heading-up screen";

        layer()->enableRouting(false);
        app_->advance(1.0);
        EXPECT_NEAR(std::remainder(screenTilt(layer()->roadSigns.at(i)), 360.0f), 0.0f, 0.01f)
            << table[i].frame << " must stand upright again in the following view";
    }
}
