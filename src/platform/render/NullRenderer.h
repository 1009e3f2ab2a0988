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

private:
    std::uint64_t frames_ = 0;
};

}  // namespace platform
