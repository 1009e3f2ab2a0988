/*
 * Stores a texture region with its trimming data; both factories pass through init, and the name
 * stays empty until setName.
 */
#include "platform/scene/SpriteFrame.h"

namespace platform {

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createRef<SpriteFrame>(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createRef<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    // Refusing a null texture here means a frame that was initialised always has one, since
    // nothing else assigns it.
    if (!texture) return false;
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace platform
