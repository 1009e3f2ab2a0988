#include "desktop/HostOverlay.h"

#include <algorithm>

#include "platform/input/Event.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerKeyboard.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/scene/Director.h"

namespace desktop {

namespace {
// Keys are seen before any listener of the scene.
constexpr int kKeyPriority = -1000;
}  // namespace

HostOverlay* HostOverlay::create() { return platform::createRef<HostOverlay>(); }

bool HostOverlay::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    fitToVisibleArea();

    // Bound to the overlay itself: after the panels' own listeners (drawn above it), before
    // everything in the scene.
    touchBlocker_ = platform::EventListenerTouchOneByOne::create();
    touchBlocker_->setSwallowTouches(true);
    touchBlocker_->onTouchBegan = [this](platform::Touch*, platform::Event*) { return isBlocking(); };

    keyBlocker_ = platform::EventListenerKeyboard::create();
    keyBlocker_->onKeyPressed = [this](platform::KeyCode, platform::Event* event) {
        if (isBlocking()) event->stopPropagation();
    };
    keyBlocker_->onKeyReleased = [this](platform::KeyCode key, platform::Event* event) {
        if (!isBlocking()) return;
        event->stopPropagation();
        if (key != platform::KeyCode::Back) return;
        for (auto it = panels_.rbegin(); it != panels_.rend(); ++it) {
            if (!it->modal || it->node->getParent() != this) continue;
            if (auto onBack = it->onBack) onBack();  // a copy: the handler may hide its panel
            break;
        }
    };
    return true;
}

void HostOverlay::onEnter() {
    Node::onEnter();
    auto* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(touchBlocker_.get(), this);
    dispatcher->addEventListenerWithFixedPriority(keyBlocker_.get(), kKeyPriority);
}

void HostOverlay::onExit() {
    auto* dispatcher = platform::Director::getInstance()->getEventDispatcher();
    dispatcher->removeEventListener(touchBlocker_.get());
    dispatcher->removeEventListener(keyBlocker_.get());
    Node::onExit();
}

void HostOverlay::fitToVisibleArea() { setContentSize(platform::Director::getInstance()->getVisibleSize()); }

void HostOverlay::showPanel(platform::Node* panel, bool modal, std::function<void()> onBack) {
    if (!panel) return;
    hidePanel(panel);
    int z = panels_.empty() ? 0 : panels_.back().node->getLocalZOrder() + 1;
    addChild(panel, z);
    panels_.push_back({panel, modal, std::move(onBack)});
}

void HostOverlay::hidePanel(platform::Node* panel) {
    auto it = std::find_if(panels_.begin(), panels_.end(), [panel](const Panel& p) { return p.node.get() == panel; });
    if (it == panels_.end()) return;
    panels_.erase(it);
    removeChild(panel, true);
}

bool HostOverlay::isBlocking() const {
    // A panel taken away by other means no longer counts.
    return std::any_of(panels_.begin(), panels_.end(),
                       [this](const Panel& p) { return p.modal && p.node->getParent() == this; });
}

}  // namespace desktop
