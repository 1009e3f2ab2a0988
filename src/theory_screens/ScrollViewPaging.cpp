/*
 * Makes a scroll view come to rest on page boundaries and limits how much text imagery its pages
 * hold. When a drag ends, doActionAfterTouchOut glides the container by an amplified flick,
 * bounded horizontally by settledPage_, and the glide's last step calls relocateContainer to snap
 * to a page. Offsets run negative as pages advance, hence the sign changes and absolute values.
 * Two page numbers are in use: settledPage_ truncates, while getCurrentPage rounds when
 * horizontal.
 */
#include "theory_screens/ScrollViewPaging.h"

#include <cmath>
#include <cstdlib>
#include <new>

#include "app/GameManager.h"
#include "platform/scene/Label.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/MoveTo.h"
#include "platform/scene/actions/Sequence.h"

using namespace platform;

namespace {
// Lets a new touch find and stop the running glide.
constexpr int kFlickActionTag = 0x5C0F;
constexpr float kFlickSeconds = 0.1f;
constexpr float kFlickGain = 20;

void releaseLabelPictures(Node* node) {
    if (auto* label = dynamic_cast<Label*>(node)) label->releasePicture();
    for (Node* child : node->getChildren()) releaseLabelPictures(child);
}
}  // namespace

ScrollViewPaging* ScrollViewPaging::create(const Size& viewSize, Node* container) {
    return createRefWith<ScrollViewPaging>(
        [&](ScrollViewPaging* view) { return view->initWithViewSize(viewSize, container); });
}

int ScrollViewPaging::getCurrentPage() const {
    const Vec2 offset = getContentOffset();
    switch (getDirection()) {
        case Direction::HORIZONTAL:
            if (pageSize_.width <= 0) return 0;
            // Adding half a page before the cut rounds to the nearest: with pages 640 wide, -959
            // is page 1 and -960 is page 2.
            return static_cast<int>((std::fabs(std::trunc(offset.x)) + 0.5f * pageSize_.width) / pageSize_.width);
        case Direction::VERTICAL:
            if (pageSize_.height <= 0) return 0;
            return static_cast<int>(std::fabs(std::trunc(offset.y)) / pageSize_.height);
        case Direction::BOTH: break;
    }
    return -1;
}

void ScrollViewPaging::setCurrentPage(int page, bool animated) {
    setContentOffset(Vec2(-pageSize_.width * static_cast<float>(page), 0), animated);
}

void ScrollViewPaging::invalidateCurrentPage() {
    if (pageSize_.width <= 0) {
        settledPage_ = 0;
        return;
    }
    // No half page is added here: at width 640, -1279 is still page 1. The flick limits are
    // counted from this number.
    settledPage_ = static_cast<int>(std::fabs(std::trunc(getContentOffset().x)) / pageSize_.width);
}

void ScrollViewPaging::relocateContainer(bool animated) {
    if (!container_) return;
    const Vec2 low = minContainerOffset(), high = maxContainerOffset();
    const Vec2 old = container_->getPosition();
    float x = old.x, y = old.y;
    const bool horizontal = getDirection() != Direction::VERTICAL;
    const bool vertical = getDirection() != Direction::HORIZONTAL;
    if (pagingEnabled_) {
        // Rounds to a page first and clamps afterwards, so a rounded position beyond the content
        // is brought back in range.
        if (horizontal && pageSize_.width > 0) x = std::round(x / pageSize_.width) * pageSize_.width;
        if (vertical && pageSize_.height > 0) y = std::round(y / pageSize_.height) * pageSize_.height;
    }
    // Content narrower than the view rests at its start (low above high then).
    if (horizontal) x = std::max(std::min(x, high.x), std::min(low.x, high.x));
    if (vertical) y = std::max(std::min(y, high.y), std::min(low.y, high.y));
    if (x != old.x || y != old.y) setContentOffset(Vec2(x, y), animated);
}

void ScrollViewPaging::doActionAfterTouchOut() {
    if (!pagingEnabled_) {
        ScrollView::doActionAfterTouchOut();
        return;
    }
    if (!isDragging() || !container_) return;
    const float widthScale = GameManager::getInstance()->widthScale;
    const Vec2 distance = getScrollDistance() * (kFlickGain * (widthScale > 0 ? widthScale : 1));
    setScrollDistance(distance);
    Vec2 target = container_->getPosition() + distance;
    const float a = static_cast<float>(settledPage_);
    const float w = pageSize_.width;
    if (distance.x < 0) {
        // With width 640, settled page 1 and the container at -700, a distance of -800 aims at
        // -1500 and is held at -1279, which then snaps to -1280. A distance of -200 reaches -900
        // and snaps back to -640.
        if (target.x < -(a + 1) * w) target.x = -(a + 1) * w + 1;
    } else {
        if (target.x > -a * w) target.x = -a * w + 1;
    }
    auto* glide = Sequence::create(
        {MoveTo::create(kFlickSeconds, target), CallFunc::create([this] { didActionAfterTouchout(); })});
    glide->setTag(kFlickActionTag);
    container_->runAction(glide);
}

void ScrollViewPaging::didActionAfterTouchout() { relocateContainer(true); }

// If the base view declines the touch, a running glide carries on and still snaps at its end.
bool ScrollViewPaging::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // A finger on the content takes over from a glide still under way.
    if (container_) container_->stopActionByTag(kFlickActionTag);
    return true;
}

void ScrollViewPaging::visit(DrawList& list, const AffineTransform& parentToWorld) {
    if (pagingEnabled_ && getDirection() == Direction::HORIZONTAL) releasePicturesFarFrom(getCurrentPage());
    ScrollView::visit(list, parentToWorld);
}

void ScrollViewPaging::releasePicturesFarFrom(int page) {
    // visit calls this on each draw, so the children are walked only when the page changes. The
    // initial -1 lets the first call for page 0 through.
    if (page == picturesKeptAround_ || !container_ || pageSize_.width <= 0) return;
    picturesKeptAround_ = page;
    for (Node* child : container_->getChildren()) {
        const long index = std::lround(child->getPositionX() / pageSize_.width);
        if (std::abs(index - page) > 1) releaseLabelPictures(child);
    }
}
