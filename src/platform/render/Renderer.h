// A drawing backend: consumes one frame's draw list. The director calls it once per frame.
#pragma once

namespace platform {

class DrawList;

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Draws one frame. `visibleWidth` × `visibleHeight` design units map onto the frame.
    virtual void render(const DrawList& list, float visibleWidth, float visibleHeight) = 0;
    /// The longest side a texture may have; 0 when the backend sets no limit.
    virtual int getMaxTextureSize() const { return 0; }
};

}  // namespace platform
