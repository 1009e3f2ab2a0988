// A scroll view: a clipped window of `viewSize` onto a container that the finger drags,
// with deceleration after a flick, bounce back into bounds, animated offsets and a
// delegate told of every offset change. Its touch listener never swallows, so listeners
// beside it see the same touch; subclasses reshape the release and settle behaviour
// through doActionAfterTouchOut, relocateContainer and invalidateCurrentPage.
#pragma once

#include <vector>

#include "platform/input/EventListenerTouch.h"
#include "platform/scene/Node.h"

namespace platform {

class Event;
class ScrollView;
class Touch;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// After every change of the content offset (each drag step, each animation step).
    virtual void scrollViewDidScroll(ScrollView* view) {}
    virtual void scrollViewDidZoom(ScrollView* view) {}
};

class ScrollView : public Node {
public:
    enum class Direction { HORIZONTAL = 0, VERTICAL = 1, BOTH = 2 };

    /// Seconds an animated content-offset change takes.
    static constexpr float kAnimationDuration = 0.15f;
    /// Share of a drag step that counts while the content is beyond its bounds.
    static constexpr float kOutOfBoundsStepFactor = 0.35f;
    /// Travel after which a touch counts as moved, in inches.
    static constexpr float kMoveInch = 7.0f / 160.0f;

    static ScrollView* create();
    /// `container` none: the view makes its own.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);

    ScrollView();
    ~ScrollView() override;
    bool init() override;
    virtual bool initWithViewSize(const Size& viewSize, Node* container = nullptr);
    const char* getClassName() const override { return "ScrollView"; }

    // --- geometry ---------------------------------------------------------------------
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return viewSize_; }
    /// Sets the size of the scrolled content (the container's size); the view keeps its own.
    void setContentSize(const Size& size) override;
    Size getContainerContentSize() const;
    Node* getContainer() const { return container_; }
    /// Replaces the container (the old one is removed).
    void setContainer(Node* container);
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    /// The container's position.
    void setContentOffset(const Vec2& offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setContentOffsetInDuration(const Vec2& offset, float duration);
    bool isAnimatingOffset() const { return animating_; }
    /// Bounds of the container's position: content size against view size.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    // --- drag state -------------------------------------------------------------------
    /// Set when a touch begins inside the view.
    bool isDragging() const { return dragging_; }
    /// Set once the touch travelled past the move threshold.
    bool isTouchMoved() const { return touchMoved_; }
    /// Cleared at touch begin; set on each move step of a dragging touch once it has moved.
    bool isContentMoved() const { return contentMoved_; }
    /// The last move step as applied to the content.
    Vec2 getScrollDistance() const { return scrollDistance_; }
    void setScrollDistance(const Vec2& distance) { scrollDistance_ = distance; }
    /// The rest of the current touch no longer moves the content, and no flick follows.
    void resetTouchDragging();

    /// The move threshold in design units: kMoveInch at the screen's dots per inch and
    /// pixels per design unit (160 and 1 when the platform reports none: 7 units).
    static void setScreenMetrics(float dotsPerInch, float pixelsPerUnit);
    static float getMoveThreshold();

    // --- hooks ------------------------------------------------------------------------
    /// After every settled offset change (each non-animated change, the end of an animation).
    virtual void invalidateCurrentPage() {}
    /// On release of the last touch after it moved the content: doubles the scroll
    /// distance and decelerates.
    virtual void doActionAfterTouchOut();
    /// Brings the content back into its bounds.
    virtual void relocateContainer(bool animated);
    /// Glides by the scroll distance, slowing each frame, then relocates.
    void startDeceleration();
    void stopDeceleration();

    // --- touches ----------------------------------------------------------------------
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// The view's rectangle in world coordinates.
    Rect getViewRect() const;

    using Node::addChild;
    /// Children go into the container.
    void addChild(Node* child, int localZOrder) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void onEnter() override;
    void onExit() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

protected:
    bool axisActive(bool horizontal) const;
    float dampedStep(float position, float step, float low, float high) const;
    void deaccelerateScrolling(float dt);
    void performAnimatedScroll(float dt);
    void applyOffset(const Vec2& offset);

    Node* container_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::BOTH;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = true;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;

    std::vector<int> touches_;
    Vec2 touchPoint_;
    bool dragging_ = false;
    bool touchMoved_ = false;
    bool contentMoved_ = false;
    Vec2 scrollDistance_;

    bool decelerating_ = false;
    bool animating_ = false;
    Vec2 animationFrom_, animationTo_;
    float animationElapsed_ = 0, animationDuration_ = 0;
};

}  // namespace platform
