// The scene-graph node: position, anchor, size, scale, rotation, visibility, opacity and
// colour, ordered children, name and tag lookup, transforms, actions and timers.
//
// Conventions (design units, y up, origin bottom-left of the parent's content):
// - rotation is in degrees, positive clockwise on screen;
// - children are ordered by local z order, then by the order they were added;
// - opacity and colour cascade to children when cascading is enabled on the parent.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefVector.h"
#include "platform/base/Value.h"

namespace platform {

class Action;
class DrawList;
class Scene;

class Node : public Ref {
public:
    static Node* create();
    /// Public so that createRef can build nodes; use create().
    Node();
    virtual bool init();
    ~Node() override;

    /// The class name shown in scene dumps ("Node", "Sprite", "MainScene", …).
    virtual const char* getClassName() const { return "Node"; }
    /// Adds class-specific dump fields ("text", "textColor", "image", "enabled", …).
    virtual void addDumpFields(ValueMap& fields) const {}

    // --- children -------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Removes a child; with cleanup its actions and timers are stopped.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// In draw order (local z order, then order of arrival).
    const RefVector<Node>& getChildren();
    const RefVector<Node>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// The scene this node is in, or none.
    Scene* getScene() const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry -------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    /// When set, the node's origin (not its anchor) sits at its position (scenes and layers).
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (callers that scale uniformly read this).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    /// Rectangle of the content in the parent's coordinates (axis-aligned bounds).
    Rect getBoundingBox() const;
    /// Rectangle of the content in world (scene) coordinates (axis-aligned bounds).
    Rect getWorldBoundingBox() const;
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;

    // --- opacity and colour ---------------------------------------------------------
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    /// Recomputes displayed opacity/colour from the parent's displayed values (internal).
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- life cycle -----------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    /// Stops this node's actions and timers and those of its children.
    virtual void cleanup();

    // --- actions --------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers ---------------------------------------------------------------------
    /// `update(dt)` every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    /// A repeating call-back every `interval` seconds (0 = every frame), under `key`.
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    /// A repeating call-back with a repeat count (after the first call) and a first delay.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    /// One call after `delay` seconds, under `key`.
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    /// Pauses / resumes this node's actions and timers.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// True while this node runs, is not paused, and so its actions and timers advance.
    bool isActive() const { return running_ && !paused_; }
    /// Ties order among children of equal z order (later arrivals draw on top).
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

    // --- drawing --------------------------------------------------------------------
    /// Walks this node and its children into the draw list (children below 0 first, then
    /// this node, then the rest). Nodes that clip override it.
    virtual void visit(DrawList& list, const AffineTransform& parentToWorld);
    /// Adds this node's own geometry, in world coordinates.
    virtual void draw(DrawList& list, const AffineTransform& nodeToWorld) {}

protected:
    void sortChildrenIfNeeded();
    void insertChild(Node* child, int localZOrder);

    Node* parent_ = nullptr;
    RefVector<Node> children_;
    bool childrenNeedSort_ = false;
    std::uint64_t orderOfArrival_ = 0;

    std::string name_;
    int tag_ = -1;
    int localZOrder_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;

    uint8_t opacity_ = 255, displayedOpacity_ = 255;
    Color3B color_, displayedColor_;
    bool cascadeOpacity_ = false, cascadeColor_ = false;

    bool running_ = false;
    bool paused_ = false;
};

}  // namespace platform
