// A sprite bound to a Box2D body: drawn at the body's pose (position × points-per-unit
// ratio; rotation = −angle in degrees, Box2D turning counter-clockwise in radians, we
// clockwise in degrees). Setting its position or rotation moves the body.
#pragma once

#include <string>

#include "platform/scene/Sprite.h"

class b2Body;

namespace platform {

class PhysicsSprite : public Sprite {
public:
    static PhysicsSprite* create(const std::string& fileName);
    static PhysicsSprite* createWithSpriteFrameName(const std::string& frameName);
    static PhysicsSprite* createWithSpriteFrame(SpriteFrame* frame);

    PhysicsSprite();
    const char* getClassName() const override { return "PhysicsSprite"; }

    /// Not owned: the body belongs to its world, which must outlive the binding (or unbind
    /// with setB2Body(nullptr) first).
    void setB2Body(b2Body* body);
    b2Body* getB2Body() const { return body_; }
    void setPTMRatio(float ratio);
    float getPTMRatio() const { return ptmRatio_; }

    /// Copies the body's pose into the node (drawing does this first).
    void syncFromBody();

    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setRotation(float degrees) override;

    void visit(DrawList& list, const AffineTransform& parentToWorld) override;

private:
    b2Body* body_ = nullptr;
    float ptmRatio_ = 1;
};

}  // namespace platform
