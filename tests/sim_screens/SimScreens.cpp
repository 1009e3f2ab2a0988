#include "SimScreens.h"

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "sim/ControlLog.h"
#include "sim/PracticeDriveLayer.h"
#include "sim_screens/SteeringWheelJoystick.h"
#include "platform/scene/Label.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Menu.h"
#include "sim_screens/PracticeDriveScene.h"
#include "sim_screens/PracticeListScene.h"

using namespace platform;

namespace sim_screens_test {

Scene* running() { return Director::getInstance()->getRunningScene(); }

Vec2 centreOf(Node* node) {
    const Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

void tapNode(ShellFixture& shell, Node* node) {
    if (!node) {
        ADD_FAILURE() << "nothing to tap";
        return;
    }
    shell.screen().tap(centreOf(node));
    shell.screen().frames(1);
}

PracticeListScene* openUnitList(ShellFixture& shell, int vehicleType) {
    Node* menu = findByName(running(), "mainmenu");
    if (!menu || menu->getChildrenCount() < 14) {
        ADD_FAILURE() << "the main menu is not showing";
        return nullptr;
    }
    tapNode(shell, menu->getChildren().at(vehicleType == 2 ? 13 : 12));
    shell.screen().advance(0.6);
    return dynamic_cast<PracticeListScene*>(running());
}

PracticeDriveScene* openFreePractice(ShellFixture& shell) {
    PracticeListScene* list = openUnitList(shell, 1);
    if (!list) {
        ADD_FAILURE() << "the test-unit list did not open";
        return nullptr;
    }
    // The practice button: right end of the bar, its wheel picture above the caption.
    const Size visible = Director::getInstance()->getVisibleSize();
    shell.screen().tap(Vec2(visible.width - 20 - 28, visible.height - 45 + 10));
    shell.screen().advance(0.8);
    return practiceScene();
}

void recordCarLog(ShellFixture& shell, float seconds) {
    PracticeDriveScene* scene = openFreePractice(shell);
    if (!scene) return;
    SteeringWheelJoystick* wheel = scene->getWheelLayer();
    EventDispatcher* keys = Director::getInstance()->getEventDispatcher();
    wheel->onSaveLog(nullptr);
    keys->dispatchKeyPressed(KeyCode::Up);
    shell.screen().advance(seconds);
    keys->dispatchKeyReleased(KeyCode::Up);
    wheel->onSaveLog(nullptr);
    GameManager::getInstance()->carControlLog = loadControlLogFile(scene->getDriveLayer()->getLogFile(1));
    if (GameManager::getInstance()->carControlLog.empty()) ADD_FAILURE() << "nothing was recorded";
    scene->onHeaderBackNavigationButton(nullptr);
    shell.screen().frames(2);
}

PracticeDriveScene* practiceScene() { return dynamic_cast<PracticeDriveScene*>(running()); }

std::string barTitle() {
    auto* scene = dynamic_cast<BaseScene*>(running());
    Label* title = scene ? scene->getNavigationTitleLabel() : nullptr;
    return title ? title->getString() : std::string();
}

std::string labelText(const std::string& name) {
    auto* label = dynamic_cast<Label*>(findByName(running(), name));
    return label ? label->getString() : std::string();
}

}  // namespace sim_screens_test
