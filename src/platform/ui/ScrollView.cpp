/*
 * Scrolling here means moving a container node inside a fixed view, and the container's position
 * is the content offset. Touch handlers turn finger travel into steps, remember the last step in
 * scrollDistance_, and on release hand it to a per-frame glide that ends by relocating the content
 * into its bounds. Direct changes and glide frames pass through applyOffset, which moves the
 * container, runs the page hook and tells the delegate; animation frames tell only the delegate
 * until the last one. Glide and animation are separate scheduled jobs, and a new touch stops both.
 * The listener is built at initialisation but registered only between onEnter and onExit.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/input/EventDispatcher.h"
#include "platform/input/Touch.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Director.h"

namespace platform {

namespace {
// Separate keys let the glide and the offset animation be cancelled independently on the same
// node.
const char* const kDecelerateKey = "ScrollView.decelerate";
const char* const kAnimateKey = "ScrollView.animate";
/// Each deceleration frame keeps this share of the speed; below kStopSpeed it stops.
constexpr float kDecelerationRate = 0.95f;
// Compared with the step per frame, not per second.
constexpr float kStopSpeed = 1.0f;
/// How far past its bounds a flick may carry the content before it bounces back.
constexpr float kBounceFactor = 0.2f;

// Shared by every scroll view; setScreenMetrics changes the drag threshold for all of them at
// once.
float gDotsPerInch = 160;
float gPixelsPerUnit = 1;
}  // namespace

// Values of zero or below fall back to the defaults, which also keeps getMoveThreshold from
// dividing by zero. At 320 dots per inch and 2 pixels per unit the threshold is 7 / 160 * 320 / 2
// = 7 units.
void ScrollView::setScreenMetrics(float dotsPerInch, float pixelsPerUnit) {
    gDotsPerInch = dotsPerInch > 0 ? dotsPerInch : 160;
    gPixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
}

float ScrollView::getMoveThreshold() { return kMoveInch * gDotsPerInch / gPixelsPerUnit; }

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

ScrollView* ScrollView::create() { return create(Size(200, 200), nullptr); }

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    return createRefWith<ScrollView>([&](ScrollView* view) { return view->initWithViewSize(viewSize, container); });
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0, 0));
    if (!container) container = Node::create();
    if (!container) return false;
    setContainer(container);
    setViewSize(viewSize);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(false);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    return true;
}

void ScrollView::setViewSize(const Size& size) {
    viewSize_ = size;
    // The base version is named explicitly because this class's setContentSize resizes the
    // container instead.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    if (container_) container_->setContentSize(size);
}

Size ScrollView::getContainerContentSize() const { return container_ ? container_->getContentSize() : Size(); }

void ScrollView::setContainer(Node* container) {
    if (!container || container == container_) return;
    // Holds the new container while the old one is removed, in case that removal drops the last
    // other reference to it.
    RefPtr<Node> keep(container);
    if (container_) Node::removeChild(container_, true);
    container->setIgnoreAnchorPointForPosition(false);
    // With the anchor and position at the lower-left corner, the container's position can serve
    // directly as the content offset.
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    // The unqualified addChild would put the new container inside the old one, since container_ is
    // not updated yet.
    Node::addChild(container, 0);
    container_ = container;
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        // A finger already down is no longer found by the move and end handlers, so the rest of
        // its touch has no effect and no flick follows.
        touches_.clear();
        dragging_ = touchMoved_ = false;
    }
}

Vec2 ScrollView::getContentOffset() const { return container_ ? container_->getPosition() : Vec2(); }

Vec2 ScrollView::minContainerOffset() const {
    const Size content = getContainerContentSize();
    const float sx = container_ ? container_->getScaleX() : 1, sy = container_ ? container_->getScaleY() : 1;
    // A view 200 wide over content 500 wide at scale 1 gives -300. Content 120 wide gives 80,
    // which is above the maximum of 0, so callers must cope with low exceeding high.
    return Vec2(viewSize_.width - content.width * sx, viewSize_.height - content.height * sy);
}

Vec2 ScrollView::maxContainerOffset() const { return Vec2(0, 0); }

bool ScrollView::axisActive(bool horizontal) const {
    if (direction_ == Direction::BOTH) return true;
    return horizontal ? direction_ == Direction::HORIZONTAL : direction_ == Direction::VERTICAL;
}

void ScrollView::applyOffset(const Vec2& offset) {
    if (!container_) return;
    container_->setPosition(offset);
    invalidateCurrentPage();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    Vec2 target = offset;
    // Bounceable views accept offsets beyond the bounds here; drags and glides rely on that.
    if (!bounceable_) {
        const Vec2 low = minContainerOffset(), high = maxContainerOffset();
        target.x = std::max(low.x, std::min(target.x, high.x));
        target.y = std::max(low.y, std::min(target.y, high.y));
    }
    applyOffset(target);
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, float duration) {
    if (!container_) return;
    // Cancels a running animation and jumps at once; it also keeps a zero duration out of the
    // division in performAnimatedScroll.
    if (duration <= 0) {
        unschedule(kAnimateKey);
        animating_ = false;
        applyOffset(offset);
        return;
    }
    // Starting from the present position lets a call made during an animation continue from where
    // the content is.
    animationFrom_ = container_->getPosition();
    animationTo_ = offset;
    animationElapsed_ = 0;
    animationDuration_ = duration;
    animating_ = true;
    schedule([this](float dt) { performAnimatedScroll(dt); }, 0, kAnimateKey);
}

void ScrollView::performAnimatedScroll(float dt) {
    if (!animating_ || !container_) {
        unschedule(kAnimateKey);
        return;
    }
    animationElapsed_ += dt;
    if (animationElapsed_ < animationDuration_) {
        const float t = animationElapsed_ / animationDuration_;
        // Linear interpolation: going from 0 to -300 in 0.15 seconds, the content is at -100 after
        // 0.05. Position is set directly rather than through applyOffset, so invalidateCurrentPage
        // waits for the final frame.
        container_->setPosition(animationFrom_ + (animationTo_ - animationFrom_) * t);
        if (delegate_) delegate_->scrollViewDidScroll(this);
        return;
    }
    // At the end the offset is exact, the page settles, then the delegate hears of it.
    animating_ = false;
    // Ended before applyOffset, so that an animation started by the page hook or the delegate is
    // not cancelled here.
    unschedule(kAnimateKey);
    applyOffset(animationTo_);
}

void ScrollView::relocateContainer(bool animated) {
    if (!container_) return;
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    const Vec2 old = container_->getPosition();
    Vec2 target = old;
    // Content smaller than the view rests at the top-left.
    if (axisActive(true)) target.x = std::min(std::max(target.x, low.x), high.x);
    // The order of min and max matters when low exceeds high. With low 80 and high 0, x above ends
    // at 0 (left edge) while y ends at 80 (top edge, as y grows upwards).
    if (axisActive(false)) target.y = std::max(std::min(target.y, high.y), low.y);
    if (target != old) setContentOffset(target, animated);
}

// The touch stays in touches_ and touchMoved_ is kept, so release still calls
// doActionAfterTouchOut. With a zero distance the first glide frame only relocates the content.
void ScrollView::resetTouchDragging() {
    dragging_ = false;
    scrollDistance_ = Vec2();
}

void ScrollView::doActionAfterTouchOut() {
    // A last step of 10 becomes 20; if no edge is met, the glide then runs 59 frames and covers
    // about 381 units.
    scrollDistance_ = scrollDistance_ * 2;
    startDeceleration();
}

void ScrollView::startDeceleration() {
    decelerating_ = true;
    schedule([this](float dt) { deaccelerateScrolling(dt); }, 0, kDecelerateKey);
}

void ScrollView::stopDeceleration() {
    decelerating_ = false;
    unschedule(kDecelerateKey);
}

// The time step is ignored, so the speed counts in units per frame. A drag in progress takes over
// and ends the glide.
void ScrollView::deaccelerateScrolling(float) {
    if (dragging_ || !container_) {
        stopDeceleration();
        return;
    }
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    const Vec2 bounce(viewSize_.width * kBounceFactor, viewSize_.height * kBounceFactor);
    const Vec2 minInset = bounceable_ ? low - bounce : low;
    const Vec2 maxInset = bounceable_ ? high + bounce : high;

    Vec2 position = container_->getPosition() + scrollDistance_;
    // std::clamp requires ordered bounds, but content much smaller than the view can put the lower
    // inset above the upper one; the inner min prevents that.
    if (axisActive(true)) position.x = std::clamp(position.x, std::min(minInset.x, maxInset.x), maxInset.x);
    if (axisActive(false)) position.y = std::clamp(position.y, std::min(minInset.y, maxInset.y), maxInset.y);
    scrollDistance_ = scrollDistance_ * kDecelerationRate;
    applyOffset(position);

    const bool slow = std::fabs(scrollDistance_.x) <= kStopSpeed && std::fabs(scrollDistance_.y) <= kStopSpeed;
    const bool edgeX = axisActive(true) && (position.x >= maxInset.x || position.x <= minInset.x);
    const bool edgeY = axisActive(false) && (position.y >= maxInset.y || position.y <= minInset.y);
    // Reaching an edge on one active axis ends the glide on both. The glide job stops first so
    // that it does not compete with the relocating animation.
    if (slow || edgeX || edgeY) {
        stopDeceleration();
        relocateContainer(true);
    }
}

Rect ScrollView::getViewRect() const {
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height));
}

// Returns the content step for a finger step. With bounds -300 to 0, position -10 and step 30, the
// first 10 reach the bound and the other 20 count as 7, giving 17. A step of -30 from 7 spends 20
// returning to 0, then moves 10, giving -17, so the finger's path is reversible.
float ScrollView::dampedStep(float position, float step, float low, float high) const {
    if (step == 0) return 0;
    if (low > high) low = high = std::min(low, high);
    // Finger travel moves the content one for one inside the bounds and 0.35 beyond them,
    // so the content stays under the finger's reach whichever way the step crosses a bound.
    const float direction = step > 0 ? 1.f : -1.f;
    float remaining = std::fabs(step);
    float p = position;
    // Three legs suffice: back to the near bound, across the range, and out past the far bound.
    for (int leg = 0; leg < 3 && remaining > 0; ++leg) {
        const bool beyondAhead = direction > 0 ? p >= high : p <= low;  // moving further out
        const bool beyondBehind = direction > 0 ? p < low : p > high;   // coming back in
        if (beyondAhead) {
            p += direction * remaining * kOutOfBoundsStepFactor;
            remaining = 0;
        } else if (beyondBehind) {
            const float bound = direction > 0 ? low : high;
            const float needed = std::fabs(bound - p) / kOutOfBoundsStepFactor;
            if (remaining <= needed) {
                p += direction * remaining * kOutOfBoundsStepFactor;
                remaining = 0;
            } else {
                // Assigned exactly, so rounding cannot leave p just outside and repeat this leg.
                p = bound;
                remaining -= needed;
            }
        } else {
            const float room = direction > 0 ? high - p : p - low;
            const float used = std::min(room, remaining);
            p += direction * used;
            remaining -= used;
        }
    }
    return p - position;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!isVisible() || !touchEnabled_ || !container_) return false;
    for (Node* n = parent_; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // One finger at a time: a second touch is refused while the first is held.
    if (!touches_.empty() || touchMoved_) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    touches_.push_back(touch->getID());
    // View coordinates are the container's parent space, so finger differences can be added to its
    // position directly.
    touchPoint_ = convertToNodeSpace(touch->getLocation());
    touchMoved_ = false;
    dragging_ = true;
    contentMoved_ = false;
    scrollDistance_ = Vec2();
    // A finger on the content stops it gliding.
    stopDeceleration();
    if (animating_) {
        animating_ = false;
        unschedule(kAnimateKey);
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!isVisible() || std::find(touches_.begin(), touches_.end(), touch->getID()) == touches_.end()) return;
    if (!dragging_ || !container_) return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    Vec2 move = point - touchPoint_;
    if (!touchMoved_) {
        float travel;
        if (direction_ == Direction::VERTICAL) travel = move.y;
        else if (direction_ == Direction::HORIZONTAL) travel = move.x;
        else travel = move.length();
        // touchPoint_ is not advanced on this return, so slow movement adds up from the starting
        // point until it crosses the threshold.
        if (std::fabs(travel) < getMoveThreshold()) return;
        // Crossing the threshold only starts the drag; the content follows from the next step.
        move = Vec2();
    }
    touchPoint_ = point;
    touchMoved_ = true;
    // Unlike touchMoved_, this survives release, so it can still be queried until the next touch
    // begins.
    contentMoved_ = true;
    if (!axisActive(true)) move.x = 0;
    if (!axisActive(false)) move.y = 0;

    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    const Vec2 position = container_->getPosition();
    Vec2 step = move;
    if (bounceable_) {
        step.x = dampedStep(position.x, move.x, low.x, high.x);
        step.y = dampedStep(position.y, move.y, low.y, high.y);
    }
    Vec2 target = position + step;
    if (!bounceable_) {
        if (axisActive(true)) target.x = std::min(std::max(target.x, low.x), high.x);
        if (axisActive(false)) target.y = std::max(std::min(target.y, high.y), low.y);
        // Keeps only the distance really moved: from -5 with a move of 20 and a high bound of 0,
        // the step is 5, and pushing against a bound builds no flick speed.
        step = target - position;
    }
    // Stored before the offset is applied, so a resetTouchDragging call from the delegate is not
    // overwritten.
    scrollDistance_ = step;
    setContentOffset(target);
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    auto it = std::find(touches_.begin(), touches_.end(), touch->getID());
    if (it == touches_.end()) return;
    // Keeps the view alive through the overridable release hook.
    RefPtr<ScrollView> keep(this);
    // dragging_ is still set here and is cleared below, before the scheduled glide frame checks
    // it.
    if (touches_.size() == 1 && touchMoved_ && isVisible()) doActionAfterTouchOut();
    touches_.erase(std::find(touches_.begin(), touches_.end(), touch->getID()));
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    auto it = std::find(touches_.begin(), touches_.end(), touch->getID());
    if (it == touches_.end()) return;
    // Remembered because the flag is cleared before it is needed. Cancelling starts no flick.
    const bool moved = touchMoved_;
    touches_.erase(it);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
        // A cancelled drag must not leave the content beyond its bounds.
        if (moved) relocateContainer(true);
    }
}

void ScrollView::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (container_ && child != container_) container_->addChild(child, localZOrder);
    else Node::addChild(child, localZOrder);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    if (child == container_) {
        Node::removeChild(child, cleanup);
        // Without a container, touches are refused and new children attach to the view itself
        // until setContainer is called.
        container_ = nullptr;
    } else if (container_ && child->getParent() == container_) {
        container_->removeChild(child, cleanup);
    } else {
        Node::removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildren(bool cleanup) {
    // The container itself stays, so the view remains scrollable.
    if (container_) container_->removeAllChildren(cleanup);
}

void ScrollView::onEnter() {
    Node::onEnter();
    if (listener_ && !listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::onExit() {
    if (listener_ && listener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_.get());
    // Once unregistered, the listener hears no release; a leftover id would make onTouchBegan
    // refuse later touches.
    touches_.clear();
    dragging_ = touchMoved_ = false;
    Node::onExit();
}

void ScrollView::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clippingToBounds_) {
        Node::visit(list, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // The view's own transform is applied for the clip only, as Node::visit receives the parent's.
    // Each push needs the matching pop after the subtree is drawn.
    list.pushClip(toWorld.applyToRect(Rect(0, 0, viewSize_.width, viewSize_.height)));
    Node::visit(list, parentToWorld);
    list.popClip();
}

}  // namespace platform
