// Small steps the theory-screen tests share: reaching screens the way a user does, tapping
// nodes where they are drawn, answering the host's alerts.
#pragma once

#include <string>

#include "app/GameManager.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "shell/ShellFixture.h"
#include "theory/TestConfig.h"
#include "theory_screens/LevelScene.h"
#include "theory_screens/QuestionScene.h"

namespace theoryscreens {

/// Main-menu items, in the order the menu holds them.
enum MainMenuItem { kB1 = 2, kB2 = 3, kC600 = 4, kDili = 5, kB450 = 8, kC450 = 9 };

inline platform::Scene* running() { return platform::Director::getInstance()->getRunningScene(); }

template <class T>
T* runningAs() {
    return dynamic_cast<T*>(running());
}

inline platform::Vec2 centreOf(platform::Node* node) {
    const platform::Size size = node->getContentSize();
    return node->convertToWorldSpace(platform::Vec2(size.width / 2, size.height / 2));
}

/// Taps the node where it is drawn and lets a frame run.
inline void tapNode(ShellFixture& shell, platform::Node* node) {
    ASSERT_NE(node, nullptr);
    shell.screen().tap(centreOf(node));
    shell.screen().frames(1);
}

/// Taps a main-menu entry and waits for the fade to end.
inline void openFromMainMenu(ShellFixture& shell, MainMenuItem item) {
    platform::Node* menu = findByName(running(), "mainmenu");
    ASSERT_NE(menu, nullptr);
    tapNode(shell, menu->getChildren().at(static_cast<std::size_t>(item)));
    shell.screen().advance(0.7);
}

/// The host reports the user's answer; the screen hears it a tenth of a second later.
inline void answerAlert(ShellFixture& shell, int alertId, bool yes) {
    shell.app().onConfirmAlertUI(alertId, yes);
    shell.screen().advance(0.2);
}

inline std::string alertCall(const std::string& text, int id) {
    return "confirmAlextBox|" + text + "|" + std::to_string(id);
}

/// Installs `config`, begins `setId` (test mode unless `review`) and pushes its question screen.
inline QuestionScene* openQuestionScreen(ShellFixture& shell, TestConfig* config, int setId, bool review = false,
                                         int page = 0) {
    GameManager* manager = GameManager::getInstance();
    manager->setCurrentTestConfig(config);
    manager->reviewMode = review;
    if (!manager->beginNewQuestionSession(setId)) return nullptr;
    QuestionScene* scene = review ? QuestionScene::creatWithPreviewModeAtPage(page) : QuestionScene::create();
    platform::Director::getInstance()->pushScene(scene);
    shell.screen().frames(2);
    return runningAs<QuestionScene>();
}

/// Stores a result for `setId` as a finished test would: the first `right` questions answered
/// correctly, the rest wrongly, in `seconds`.
void storeResult(int setId, int right, int seconds);

}  // namespace theoryscreens
