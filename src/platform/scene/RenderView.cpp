/*
 * Keeps the frame size and the design size, and derives scale, visible size and point conversion
 * from them at each call, so a change to either shows at once. The design size starts equal to the
 * frame, a scale of 1. Zero or negative sizes are logged and never stored, because both widths
 * serve as divisors.
 */
#include "platform/scene/RenderView.h"

#include "platform/base/Log.h"

namespace platform {

RenderView* RenderView::create(const std::string& name) { return createRef<RenderView>(name, Size(640, 1092)); }

RenderView* RenderView::createWithFrameSize(const std::string& name, const Size& frameSize) {
    return createRef<RenderView>(name, frameSize);
}

bool RenderView::init(const std::string& name, const Size& frameSize) {
    name_ = name;
    setFrameSize(frameSize.width, frameSize.height);
    designSize_ = frameSize_;
    return true;
}

void RenderView::setFrameSize(float width, float height) {
    if (width <= 0 || height <= 0) {
        log("RenderView: frame size %gx%g is not usable; keeping %gx%g", width, height, frameSize_.width,
            frameSize_.height);
        // Only an earlier usable size can be kept; when there is none, as in init, the default
        // below is used.
        if (frameSize_.width > 0) return;
        width = 640;
        height = 1092;
    }
    frameSize_ = Size(width, height);
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        log("RenderView: design size %gx%g is not usable", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

// A 640-wide design on a 1280x2400 frame shows 2400 * 640 / 1280 = 1200 units of height; the
// design height plays no part.
Size RenderView::getVisibleSize() const {
    // Fixed width: the design width spans the frame; the height follows the aspect ratio.
    return Size(designSize_.width, frameSize_.height * designSize_.width / frameSize_.width);
}

float RenderView::getScale() const { return frameSize_.width / designSize_.width; }

Vec2 RenderView::convertFramePointToWorld(const Vec2& pixel) const {
    float scale = getScale();
    return Vec2(pixel.x / scale, (frameSize_.height - pixel.y) / scale);
}

}  // namespace platform
