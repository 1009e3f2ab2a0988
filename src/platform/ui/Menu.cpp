/*
 * Turns touches into item activation. Entering the scene registers one listener, whose functions
 * lead to the touch handlers: a begin picks an item and claims the touch, a move updates the
 * highlight or the tap state, and an end or cancel clears the tracking. One touch is followed at a
 * time, known by its id, and the fields that describe it are reset together. The children can also
 * be laid out in a column or row.
 */
#include "platform/ui/Menu.h"

#include <cmath>

#include "platform/input/EventDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/scene/Director.h"

namespace platform {

Menu::Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createRefWith<Menu>([&](Menu* menu) { return menu->initWithArray(items, false); });
}

Menu* Menu::createTapOnly(std::initializer_list<MenuItem*> items) {
    return createTapOnlyWithArray(std::vector<MenuItem*>(items));
}

Menu* Menu::createTapOnlyWithArray(const std::vector<MenuItem*>& items) {
    return createRefWith<Menu>([&](Menu* menu) { return menu->initWithArray(items, true); });
}

bool Menu::init() { return initWithArray({}, false); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items, bool tapOnly) {
    if (!Node::init()) return false;
    // Placed like a layer: the origin sits at the position, the visible centre by default.
    const Size visible = Director::getInstance()->getVisibleSize();
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(visible);
    setPosition(Vec2(visible.width / 2, visible.height / 2));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    tapOnly_ = tapOnly;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(!tapOnly);
    // These functions capture a plain this, so the listener must not call them once the menu is
    // gone; onExit unregisters it.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };

    // Items get 0, 1, 2 and so on in list order, and a null entry uses up no number.
    int z = 0;
    for (MenuItem* item : items)
        if (item) addChild(item, z++);
    return true;
}

void Menu::setTapOnly(bool tapOnly) {
    if (tapOnly == tapOnly_) return;
    // Only normal mode highlights while the finger is down, so the highlight is taken off before
    // the mode changes.
    if (selectedItem_ && !tapOnly_) selectedItem_->unselected();
    resetTracking();
    tapOnly_ = tapOnly;
}

void Menu::setSwallowTouches(bool swallow) {
    if (listener_) listener_->setSwallowTouches(swallow);
}

bool Menu::isSwallowTouches() const { return listener_ && listener_->isSwallowTouches(); }

void Menu::addChild(Node* child, int localZOrder) {
    if (!child) return;
    Node::addChild(child, localZOrder);
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgetting the touch along with its item means the later release is ignored instead of
    // activating something removed.
    if (child && selectedItem_.get() == child) resetTracking();
    Node::removeChild(child, cleanup);
}

void Menu::removeAllChildren(bool cleanup) {
    resetTracking();
    Node::removeAllChildren(cleanup);
}

void Menu::onEnter() {
    Node::onEnter();
    // The check keeps a second entry from adding the same listener twice.
    if (listener_ && !listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Menu::onExit() {
    // Leaving in the middle of a touch takes the highlight off, so the item does not come back
    // still highlighted.
    if (state_ == State::TrackingTouch && selectedItem_ && !tapOnly_) selectedItem_->unselected();
    resetTracking();
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    Node::onExit();
}

void Menu::resetTracking() {
    state_ = State::Waiting;
    trackedTouchId_ = -1;
    selectedItem_.reset();
    tapCancelled_ = false;
}

MenuItem* Menu::getItemForLocation(const Vec2& worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // Children are searched from last to first, so where two items overlap the later child wins.
    // The point is in the menu's space, as item rectangles are.
    for (auto it = children.raw().rbegin(); it != children.raw().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while one is tracked.
    if (state_ != State::Waiting || !visible_ || !enabled_) return false;
    // The menu's own flag says nothing about its ancestors, so a hidden parent has to be looked
    // for here.
    for (Node* n = parent_; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = getItemForLocation(touch->getLocation());
    if (!item) return false;
    state_ = State::TrackingTouch;
    trackedTouchId_ = touch->getID();
    selectedItem_ = item;
    tapCancelled_ = false;
    if (!tapOnly_) item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouchId_) return;
    if (tapOnly_) {
        const Vec2 step = touch->getDelta();
        // Steps are judged singly and not added up: five steps of 8 units keep the tap alive,
        // while one of 11 cancels it for the rest of the touch.
        if (std::fabs(step.x) > kTapMoveLimit || std::fabs(step.y) > kTapMoveLimit) tapCancelled_ = true;
        return;
    }
    MenuItem* current = getItemForLocation(touch->getLocation());
    if (current == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    // This may be null when the finger slides off. The touch stays tracked, so sliding back or
    // onto another item highlights again.
    selectedItem_ = current;
    if (current) current->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouchId_) return;
    // Activation may remove the menu or the item; both stay alive until we are done.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> item = selectedItem_;
    const bool cancelled = tapCancelled_;
    // Tracking is cleared before the item is activated, so its call-back finds the menu already
    // waiting for a new touch.
    resetTracking();
    if (!item) return;
    if (tapOnly_) {
        if (cancelled || getItemForLocation(touch->getLocation()) != item.get()) return;
        item->selected();
        item->unselected();
        item->activate();
        return;
    }
    // The highlight goes first, so the call-back sees the item unselected.
    item->unselected();
    item->activate();
}

void Menu::onTouchCancelled(Touch* touch, Event*) {
    if (state_ != State::TrackingTouch || touch->getID() != trackedTouchId_) return;
    if (selectedItem_ && !tapOnly_) selectedItem_->unselected();
    resetTracking();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one padding too many: heights 20 and 30 with padding 5
    // total 55, and the centres land at 17.5 and -12.5. Placing by centres relies on centre
    // anchors, which MenuItem sets.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    // The same sum from left to right: widths 40 and 60 with padding 5 total 105, with centres at
    // -32.5 and 22.5.
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2, 0));
        x += w + padding;
    }
}

}  // namespace platform
