/*
 * Keeps a tree of nodes and turns their local state into what is drawn. A parent holds references
 * to its children while a child keeps a plain pointer back, so both sides must change together
 * when a child is added or removed. Displayed opacity and colour are pushed down the tree as they
 * change, whereas transforms are computed on demand and child order is repaired only when it is
 * read. Enter, exit and cleanup calls also travel from parent to children, and actions, timers and
 * listeners live in managers reached through the Director, with the node as their target.
 */
#include "platform/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/input/EventDispatcher.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/actions/Action.h"
#include "platform/scene/actions/ActionManager.h"

namespace platform {

namespace {
// Shared by all nodes; only the relative order of siblings' numbers matters, so gaps are harmless.
std::uint64_t arrivalCounter = 0;

// Scales one channel by another, with 255 as the neutral factor. The product is computed as int
// and the division truncates: 128 and 128 give 16384 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * b / 255); }
}  // namespace

Node::Node() = default;

Node* Node::create() { return createRef<Node>(); }

bool Node::init() { return true; }

Node::~Node() {
    // Children can outlive this node when someone else holds a reference, so their back pointers
    // are cleared before the list lets go of them.
    for (Node* child : children_) child->parent_ = nullptr;
    children_.clear();
    // A node may go without cleanup (released by its last owner); leave no dangling entries.
    Director* director = Director::getInstance();
    director->getActionManager()->forgetTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
}

// --- children ---------------------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    // Goes through the virtual two-argument form, so a subclass that overrides it also sees tagged
    // and named adds.
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->name_ = name;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        log("Node::addChild: no child to add");
        return;
    }
    if (child->parent_) {
        log("Node::addChild: the child already has a parent");
        return;
    }
    // The walk starts at this node, so it also catches adding a node to itself. A cycle would make
    // every climb along parent_, such as the one in getScene, run forever.
    for (const Node* up = this; up; up = up->parent_) {
        if (up == child) {
            log("Node::addChild: a node cannot be added under itself");
            return;
        }
    }
    insertChild(child, localZOrder);
    child->parent_ = this;
    // A parent that does not cascade hands down the neutral 255 and white. This comes before the
    // enter calls, so they already see the final displayed values.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::white());
    // Under a running parent the child enters at once; otherwise it waits for the parent's own
    // onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = ++arrivalCounter;
    children_.pushBack(child);
    // Appending may break the z order, so the next ordered read sorts; adding many children in a
    // row costs one sort.
    childrenNeedSort_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // The list may own the last reference; this one keeps the child alive through the callbacks
    // and until after it is erased.
    RefPtr<Node> hold(child);
    if (running_) {
        // The exit calls run while parent_ is still set, so the child can still reach its parent
        // from them.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Neutral factors drop the old parent's influence, leaving the child with its own opacity and
    // colour.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::white());
    children_.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    // Removes the first match only; other children with the same tag stay.
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    RefVector<Node> old;
    // Emptying the list first lets callbacks add children without disturbing the loop; such
    // newcomers are kept, while the old list holds the leaving ones alive.
    old.swap(children_);
    for (Node* child : old) {
        if (running_) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Looks at direct children only and returns the first match in stored order, which may still be
// waiting for a sort.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

const RefVector<Node>& Node::getChildren() {
    sortChildrenIfNeeded();
    return children_;
}

const RefVector<Node>& Node::getChildren() const {
    // Sorting does not change what the node is, only the order it is read in.
    const_cast<Node*>(this)->sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() {
    if (!childrenNeedSort_) return;
    childrenNeedSort_ = false;
    // Sorts plain pointers, then rebuilds the owning list; the new list takes its references
    // before the old one is dropped. With z orders 0, -1, 0 arriving in that order, the second
    // child comes first and the other two keep their order.
    std::vector<Node*> order(children_.begin(), children_.end());
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    RefVector<Node> sorted;
    for (Node* child : order) sorted.pushBack(child);
    children_.swap(sorted);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // Gives null when the topmost node is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::setLocalZOrder(int z) {
    // Setting the same value again keeps the node's place among its equals.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) {
        // Reordering puts it last among its equals, as a new arrival would be.
        orderOfArrival_ = ++arrivalCounter;
        parent_->childrenNeedSort_ = true;
    }
}

// --- geometry ---------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) on 100 by 40 gives (50, 20).
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) {
    setScaleX(scale);
    setScaleY(scale);
}
void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 at = position_;
    // With scale 1 and no rotation this puts the origin exactly on the position; scaling and
    // turning still happen about the anchor.
    if (ignoreAnchorPointForPosition_) at += anchor;
    // Rotation is clockwise on screen with y up; scale and rotation turn about the anchor.
    double radians = rotation_ * M_PI / 180.0;
    float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    // The translation is solved so that the anchor lands on `at`. For size 100 by 40, anchor (0.5,
    // 0.5), position (200, 100), scale 2 and no rotation, tx = 200 - 2 * 50 = 100 and ty = 100 - 2
    // * 20 = 60.
    t.tx = at.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = at.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so the node's own transform applies first; visit
    // composes in the same order. Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    // The bounds follow rotation: a 100 by 40 node turned by 90 degrees gives a box 40 wide and
    // 100 high.
    return getNodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Rect Node::getWorldBoundingBox() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- opacity and colour -----------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    // The own value is kept apart from the displayed one, so repeated updates do not compound the
    // rounding. Own 128 under a cascading parent displayed at 128 shows as 64, and getOpacity
    // still returns 128.
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // Without cascading the children do not depend on this node, so the walk can stop here.
    if (cascadeOpacity_)
        for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(multiply(color_.r, parentColor.r), multiply(color_.g, parentColor.g),
                              multiply(color_.b, parentColor.b));
    if (cascadeColor_)
        for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    // Children are refreshed directly because updateDisplayedOpacity would not reach them once
    // cascading is off; 255 gives them back their own opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B::white());
}

// --- life cycle -------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild; it is not in the copied list and does not enter twice here.
    running_ = true;
    RefVector<Node> children(children_);
    // The copy keeps children alive while callbacks change the real list, and the parent check
    // skips those removed meanwhile.
    for (Node* child : children)
        if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    RefVector<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    RefVector<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared before the children exit, so a child added from their callbacks is not entered under
    // a node that is leaving.
    running_ = false;
    RefVector<Node> children(children_);
    for (Node* child : children)
        if (child->parent_ == this) child->onExit();
}

// Drops event listeners as well as actions and timers, through the whole subtree. Removing a child
// with cleanup off skips this, so it can be added again with them intact.
void Node::cleanup() {
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeEventListenersForTarget(this);
    RefVector<Node> children(children_);
    for (Node* child : children) child->cleanup();
}

// --- actions ----------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("Node::runAction: no action to run");
        return nullptr;
    }
    Director::getInstance()->getActionManager()->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another node.
    if (action && action->getTarget() == this) Director::getInstance()->getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { Director::getInstance()->getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- timers -----------------------------------------------------------------------------

void Node::scheduleUpdate() { Director::getInstance()->getScheduler()->scheduleUpdate(this); }

void Node::unscheduleUpdate() { Director::getInstance()->getScheduler()->unscheduleUpdate(this); }

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, kRepeatForever, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::getInstance()->getScheduler()->schedule(callback, this, interval, repeat, delay, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    // The repeat count excludes the first call, so 0 means exactly one call, after the delay.
    Director::getInstance()->getScheduler()->schedule(callback, this, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// Only this node's flag changes, which isActive combines with running_; children keep their own.
void Node::pause() { paused_ = true; }

void Node::resume() { paused_ = false; }

// --- drawing ----------------------------------------------------------------------------

void Node::visit(DrawList& list, const AffineTransform& parentToWorld) {
    // A hidden node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    AffineTransform world = parentToWorld * getNodeToParentTransform();
    sortChildrenIfNeeded();
    std::size_t i = 0;
    // Relies on the sort above, since it stops at the first z order that is not negative. The
    // index carries on after draw: children at -2, 0 and 3 give -2, this node, 0, 3.
    for (; i < children_.size() && children_.at(i)->localZOrder_ < 0; ++i) children_.at(i)->visit(list, world);
    draw(list, world);
    for (; i < children_.size(); ++i) children_.at(i)->visit(list, world);
}

}  // namespace platform
