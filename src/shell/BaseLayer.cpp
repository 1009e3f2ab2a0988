/*
 * Caches the visible size and its halves, turns keyboard events on in init(), and routes a
 * released back key to a virtual hook that does nothing here, so a subclass only has to override
 * that hook.
 */
#include "shell/BaseLayer.h"

#include "platform/scene/Director.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/DelayTime.h"
#include "platform/scene/actions/Sequence.h"

using namespace platform;

BaseLayer::BaseLayer() {
    Size visible = Director::getInstance()->getVisibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    // The halves are computed once, so a later change of the visible size does not reach these
    // fields.
    halfWidth = visibleWidth / 2;
    halfHeight = visibleHeight / 2;
}

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    setKeyboardEnabled(true);
    return true;
}

void BaseLayer::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::Back) onAndroidBackmenuButton();
}

void BaseLayer::onAndroidBackmenuButton() {}

Action* BaseLayer::performActionAfterDelay(const std::function<void()>& callable, float seconds) {
    return runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(callable)}));
}
