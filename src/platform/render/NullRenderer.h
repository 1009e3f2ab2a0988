// The headless backend: takes each frame and draws nothing, so long scripted runs and
// tests cost no rasterising. It counts frames so callers can see the loop drew or not.
#pragma once

#include <cstdint>

#include "platform/render/Renderer.h"

namespace platform {

class NullRenderer : public Renderer {
public:
    void render(const DrawList& list, float visibleWidth, float visibleHeight) override;
    /// Frames handed to this renderer so far.
    std::uint64_t getFrameCount() const { return frames_; }
    /// The texture limit it reports (0: none, the default), so runs can act as a device.
    void setMaxTextureSize(int side) { maxTextureSize_ = side > 0 ? side : 0; }
    int getMaxTextureSize() const override { return maxTextureSize_; }

private:
    std::uint64_t frames_ = 0;
    int maxTextureSize_ = 0;
};

}  // namespace platform
