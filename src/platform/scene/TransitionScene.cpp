#include "platform/scene/TransitionScene.h"

#include "platform/base/Log.h"
#include "platform/input/EventDispatcher.h"
#include "platform/scene/Director.h"

namespace platform {

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene) {
        log("Transition: no scene to show");
        return false;
    }
    if (!Scene::init()) return false;
    duration_ = duration > 0 ? duration : 0;
    inScene_ = inScene;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director* director = Director::getInstance();
    director->getEventDispatcher()->setEnabled(false);
    outScene_ = director->getOutgoingScene();
    cleanupOutScene_ = director->isSendCleanupToScene();
    showingIn_ = outScene_ == nullptr;
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    inScene_->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (cleanupOutScene_ && outScene_) outScene_->cleanup();
}

void TransitionScene::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    Scene* shown = showingIn_ ? inScene_.get() : outScene_.get();
    if (shown) shown->visit(list, parentToWorld);
    Scene::visit(list, parentToWorld);
}

void TransitionScene::hideOutShowIn() { showingIn_ = true; }

void TransitionScene::finish() {
    showingIn_ = true;
    Director::getInstance()->replaceScene(inScene_.get());
}

}  // namespace platform
