/*
 * Keeps a sprite and a Box2D body in the same pose. The setters push the sprite's pose into the
 * body, and each visit pulls the body's pose back before drawing, so with a body attached the
 * simulation decides what is shown. Conversion scales positions by ptmRatio_ and flips the angle's
 * sign.
 */
#include "platform/scene/PhysicsSprite.h"

#include <box2d/box2d.h>

#include <numbers>

namespace platform {

namespace {
constexpr float kDegreesPerRadian = 180.f / std::numbers::pi_v<float>;
}  // namespace

PhysicsSprite::PhysicsSprite() = default;

PhysicsSprite* PhysicsSprite::create(const std::string& fileName) {
    return createRefWith<PhysicsSprite>([&](PhysicsSprite* s) { return s->initWithFile(fileName); });
}

PhysicsSprite* PhysicsSprite::createWithSpriteFrameName(const std::string& frameName) {
    return createRefWith<PhysicsSprite>([&](PhysicsSprite* s) { return s->initWithSpriteFrameName(frameName); });
}

PhysicsSprite* PhysicsSprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createRefWith<PhysicsSprite>([&](PhysicsSprite* s) { return s->initWithSpriteFrame(frame); });
}

void PhysicsSprite::setB2Body(b2Body* body) {
    body_ = body;
    syncFromBody();
}

void PhysicsSprite::setPTMRatio(float ratio) {
    // A ratio of zero or less is ignored, because setPosition divides by it.
    if (ratio > 0) ptmRatio_ = ratio;
    syncFromBody();
}

void PhysicsSprite::syncFromBody() {
    if (!body_) return;
    const b2Vec2& p = body_->GetPosition();
    // The base setters are named explicitly; this class's overrides would write back into the
    // body.
    Node::setPosition(Vec2(p.x * ptmRatio_, p.y * ptmRatio_));
    // Box2D angles are counter-clockwise radians, so pi / 2 becomes -90 degrees.
    Node::setRotation(-body_->GetAngle() * kDegreesPerRadian);
}

void PhysicsSprite::setPosition(const Vec2& position) {
    Node::setPosition(position);
    if (body_) body_->SetTransform(b2Vec2(position.x / ptmRatio_, position.y / ptmRatio_), body_->GetAngle());
}

void PhysicsSprite::setRotation(float degrees) {
    Node::setRotation(degrees);
    if (body_) body_->SetTransform(body_->GetPosition(), -degrees / kDegreesPerRadian);
}

void PhysicsSprite::visit(DrawList& list, const AffineTransform& parentToWorld) {
    syncFromBody();
    Node::visit(list, parentToWorld);
}

}  // namespace platform
