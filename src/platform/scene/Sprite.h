// A textured rectangle: a picture file, a frame of a sprite sheet, or a region of a
// texture, optionally flipped. Its content size is the frame's untrimmed size.
#pragma once

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrame.h"
#include "platform/scene/Texture.h"

namespace platform {

class Sprite : public Node {
public:
    /// An empty sprite (no texture, size 0).
    static Sprite* create();
    /// A sprite of a picture file (through the texture cache); none when it cannot be read.
    static Sprite* create(const std::string& fileName);
    /// A sprite of a loaded sheet frame; none when no sheet has the frame.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The whole texture, or `rect` of it (texture pixels, y down).
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    Sprite();
    bool init() override;
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);

    const char* getClassName() const override { return "Sprite"; }
    void addDumpFields(ValueMap& fields) const override;

    /// Shows another frame (texture, region, trimming); the content size follows it.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Looks the frame up in the sprite-frame cache; an unknown name changes nothing.
    void setSpriteFrame(const std::string& frameName);
    /// A frame describing what the sprite shows now (none without a texture).
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    /// Replaces the texture; a sprite without a region yet takes the whole texture.
    virtual void setTexture(Texture* texture);
    /// Loads a picture file through the texture cache; an unreadable file changes nothing.
    void setTexture(const std::string& fileName);
    Texture* getTexture() const { return texture_.get(); }

    /// Shows `rect` of the texture, upright and untrimmed; the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    /// The trimmed region's centre offset from the picture centre (y up).
    const Vec2& getOffsetPosition() const { return frameOffset_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    /// The file or frame name shown in dumps.
    const std::string& getImageName() const { return imageName_; }

    void draw(DrawList& list, const AffineTransform& nodeToWorld) override;

    /// The quad in node space (bottom-left, bottom-right, top-right, top-left) and its
    /// texture coordinates, flipping applied; what `draw` emits.
    void computeQuad(Vec2 corners[4], Vec2 uvs[4]) const;

protected:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 frameOffset_;
    bool flippedX_ = false, flippedY_ = false;
    std::string imageName_;
};

}  // namespace platform
