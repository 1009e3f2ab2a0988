/*
 * Holds a texture, a region of it and a trim offset, and turns them into one textured quad per
 * draw. Creation from a file, frame or texture ends in setTextureRect, which also sets the node's
 * content size. At draw time computeQuad builds the corners in node space, the node's transform
 * takes them to world space, and a quad outside the visible area is dropped before it reaches the
 * draw list.
 */
#include "platform/scene/Sprite.h"

#include <algorithm>
#include "platform/base/Log.h"

#include "platform/render/DrawList.h"
#include "platform/scene/Director.h"
#include "platform/scene/SpriteFrameCache.h"

namespace platform {

Sprite::Sprite() = default;

Sprite* Sprite::create() {
    return createRefWith<Sprite>([](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return createRefWith<Sprite>([&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createRefWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createRefWith<Sprite>([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // Checked here as well as in initWithTexture, because the next line already reads the
    // texture's size.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return createRefWith<Sprite>([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return false;
    if (!initWithTexture(texture, Rect(Vec2(), texture->getContentSize()))) return false;
    // Set after initWithTexture, which stores the texture's own path as the name.
    imageName_ = fileName;
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture || !init()) return false;
    texture_ = texture;
    setTextureRect(rect, rotated, rect.size);
    imageName_ = texture->getPath();
    return true;
}

void Sprite::addDumpFields(ValueMap& fields) const {
    if (!imageName_.empty()) fields["image"] = imageName_;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Holds a reference for the whole call, so the frame can still be read after the sprite's
    // texture and size have changed.
    RefPtr<SpriteFrame> keep(frame);
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow setTextureRect, which resets the offset to zero.
    frameOffset_ = frame->getOffset();
    imageName_ = frame->getName();
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (!texture_) return nullptr;
    // Builds a new frame at each call, with the current content size as its untrimmed size.
    // Compare frames through isFrameDisplayed, not by pointer.
    SpriteFrame* frame = SpriteFrame::create(texture_.get(), rect_, rectRotated_, frameOffset_, getContentSize());
    if (frame) frame->setName(imageName_);
    return frame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Offset and untrimmed size are not compared, so two frames that differ only in trimming count
    // as the same.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // A sprite that already has a region keeps it and shows the same pixel area of the new
    // texture.
    if (texture && rect_.size == Size()) setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTexture(const std::string& fileName) {
    Texture* texture = TextureCache::getInstance().addImage(fileName);
    if (!texture) return;
    texture_ = texture;
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
    imageName_ = fileName;
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    frameOffset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::computeQuad(Vec2 corners[4], Vec2 uvs[4]) const {
    const Size& size = getContentSize();
    // The trimmed region sits centred in the untrimmed picture, moved by the frame offset.
    const float x0 = frameOffset_.x + (size.width - rect_.size.width) / 2;
    const float y0 = frameOffset_.y + (size.height - rect_.size.height) / 2;
    // For a 100x80 picture trimmed to 60x40 with offset (5, -10), x0 = 5 + 20 = 25 and y0 = -10 +
    // 20 = 10, so the quad spans 25 to 85 across and 10 to 50 up.
    corners[0] = Vec2(x0, y0);
    corners[1] = Vec2(x0 + rect_.size.width, y0);
    corners[2] = Vec2(x0 + rect_.size.width, y0 + rect_.size.height);
    corners[3] = Vec2(x0, y0 + rect_.size.height);
    for (int i = 0; i < 4; ++i) {
        // Mirrors about the middle of the untrimmed picture, so the trim margins swap sides: 25 to
        // 85 becomes 75 to 15 in a width of 100. The texture coordinates stay with their corners,
        // which is what flips the image.
        if (flippedX_) corners[i].x = size.width - corners[i].x;
        if (flippedY_) corners[i].y = size.height - corners[i].y;
    }

    // The lower bound of 1 avoids a division by zero when the texture reports no size.
    const float texW = texture_ ? std::max(1, texture_->getPixelsWide()) : 1.f;
    const float texH = texture_ ? std::max(1, texture_->getPixelsHigh()) : 1.f;
    if (!rectRotated_) {
        const float left = rect_.getMinX() / texW, right = rect_.getMaxX() / texW;
        const float top = rect_.getMinY() / texH, bottom = rect_.getMaxY() / texH;
        // Texture y runs down and node y runs up, so the bottom corners take the larger y.
        uvs[0] = Vec2(left, bottom);
        uvs[1] = Vec2(right, bottom);
        uvs[2] = Vec2(right, top);
        uvs[3] = Vec2(left, top);
    } else {
        // Stored turned 90° clockwise: the picture's left edge runs along the region's top.
        const float left = rect_.origin.x / texW, right = (rect_.origin.x + rect_.size.height) / texW;
        // rect_ keeps the upright size, so width and height trade places: a 60x40 picture covers
        // 40 pixels across and 60 down in the texture.
        const float top = rect_.origin.y / texH, bottom = (rect_.origin.y + rect_.size.width) / texH;
        uvs[0] = Vec2(left, top);
        uvs[1] = Vec2(left, bottom);
        uvs[2] = Vec2(right, bottom);
        uvs[3] = Vec2(right, top);
    }
}

void Sprite::draw(DrawList& list, const AffineTransform& nodeToWorld) {
    if (rect_.size.width <= 0 || rect_.size.height <= 0) return;
    Vec2 corners[4], uvs[4];
    computeQuad(corners, uvs);
    for (auto& corner : corners) corner = nodeToWorld.apply(corner);
    // Nothing off screen goes into the frame, so pictures that never show are never decoded.
    const Size visible = Director::getInstance()->getVisibleSize();
    // Without a visible size there is nothing to test against, and the quad is added.
    if (visible.width > 0 && visible.height > 0) {
        // The upright box around all four corners also covers rotated and flipped quads. It can be
        // larger than the quad, so a sprite just past a screen corner may still be drawn, but a
        // visible one is not lost.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        if (!Rect(minX, minY, maxX - minX, maxY - minY).intersectsRect(Rect(0, 0, visible.width, visible.height)))
            return;
    }
    list.addQuad(texture_.get(), corners, uvs, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace platform
