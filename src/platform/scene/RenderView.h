// The view the frames are shown in: a name, the frame size in device pixels and the design
// resolution. With the fixed-width policy the design width always fills the frame width and
// the visible height follows the frame's aspect ratio.
#pragma once

#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"

namespace platform {

enum class ResolutionPolicy { FixedWidth };

class RenderView : public Ref {
public:
    static RenderView* create(const std::string& name);
    static RenderView* createWithFrameSize(const std::string& name, const Size& frameSize);
    bool init(const std::string& name, const Size& frameSize);

    const std::string& getViewName() const { return name_; }
    /// The frame in device pixels.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    /// The part of the design area on screen, in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    /// Device pixels per design unit.
    float getScale() const;
    /// A frame pixel (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 convertFramePointToWorld(const Vec2& pixel) const;

private:
    std::string name_;
    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::FixedWidth;
};

}  // namespace platform
