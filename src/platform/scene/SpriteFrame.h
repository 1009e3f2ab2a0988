// One picture region of a texture: a whole picture file or a frame of a sprite sheet,
// with the trimming and rotation the sheet packer applied.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/scene/Texture.h"

namespace platform {

class SpriteFrame : public Ref {
public:
    /// The whole texture, or a region of it, untrimmed and unrotated.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    /// A sheet frame. `rect` is the region in texture pixels (y down) with the picture's
    /// upright size; when `rotated` the region holds the picture turned 90° clockwise, so it
    /// covers rect.size.height × rect.size.width pixels. `offset` moves the trimmed region's
    /// centre from the centre of the `originalSize` picture (y up).
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    /// The untrimmed size: a sprite showing this frame has this content size.
    const Size& getOriginalSize() const { return originalSize_; }
    /// The frame name in its sheet, or the picture file it came from.
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

private:
    template <class T, class... Args>
    friend T* createRef(Args&&... args);
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    std::string name_;
};

}  // namespace platform
