/*
 * Sets up a node the size of the window that can receive key events. The keyboard listener's
 * registration with the dispatcher serves as the on/off state, so no separate flag can disagree
 * with it.
 */
#include "platform/scene/Layer.h"

#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerKeyboard.h"
#include "platform/scene/Director.h"

namespace platform {

Layer* Layer::create() { return createRef<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (enabled == isKeyboardEnabled()) return;
    // A listener the dispatcher has already dropped is discarded, and a new one is made below.
    if (keyboardListener_ && !keyboardListener_->isRegistered()) keyboardListener_.reset();
    if (!enabled) {
        // Reaching this with enabled false means the listener is registered, so the pointer is not
        // null.
        dispatcher->removeEventListener(keyboardListener_.get());
        keyboardListener_.reset();
        return;
    }
    keyboardListener_ = EventListenerKeyboard::create();
    // The callbacks hold a plain pointer to the layer, so the listener must not fire after the
    // layer is gone.
    keyboardListener_->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_.get(), this);
}

// Cleanup drops the listener from the dispatcher; then keys are off until enabled again.
bool Layer::isKeyboardEnabled() const { return keyboardListener_ && keyboardListener_->isRegistered(); }

Layer::~Layer() = default;

}  // namespace platform
