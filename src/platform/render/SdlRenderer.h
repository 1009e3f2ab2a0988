// The SDL2 backend: draws a frame's draw list with SDL_RenderGeometry, either into a window
// (hardware accelerated when available, vsync) or into an in-memory surface (the software
// renderer: screenshots and probes, needs no video driver).
//
// SDL's software renderer misdraws some textured triangles: pairs it takes for rectangles
// come out transposed when the picture is turned a quarter, and its triangle mapping is up
// to a texel off. So in software, straight rectangles are copied and everything else is
// drawn one triangle at a time.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlTextureCache.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
struct SDL_Vertex;

namespace platform {

struct DrawCommand;

class SdlRenderer : public Renderer {
public:
    /// A renderer for the window: accelerated with vsync when possible, software otherwise.
    /// None (with a log line) when SDL can make neither.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window);
    /// A software renderer drawing into a width × height surface of its own.
    static std::unique_ptr<SdlRenderer> createSoftware(int width, int height);
    ~SdlRenderer() override;

    /// Clears, draws the list (design units scaled to the output, y flipped) and, for a
    /// window, presents.
    void render(const DrawList& list, float visibleWidth, float visibleHeight) override;

    /// The last frame as drawn.
    PixelImage readPixels() const;
    /// The last frame as a PNG file; false (logged) when it cannot be written.
    bool savePng(const std::string& path) const;

    int getMaxTextureSize() const override { return textures_.getMaxTextureSide(); }
    int getOutputWidth() const;
    int getOutputHeight() const;
    bool isSoftware() const { return software_; }
    /// What the frame shows where nothing is drawn (opaque black by default).
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    /// Uploaded textures currently held.
    std::size_t getCachedTextureCount() const { return textures_.size(); }
    /// Frames a tile of a large picture is kept once out of sight (SdlTextureCache).
    void setTileFramesBeforeRelease(std::uint64_t frames) { textures_.setTileFramesBeforeRelease(frames); }

private:
    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software, bool presents);
    void drawTriangles(const DrawCommand& command, float sx, float sy, int outputHeight);
    /// A quad of a picture drawn in tiles: only the tiles that reach the output are uploaded
    /// and drawn. False when the command is no such quad (it is then drawn whole).
    bool drawTiled(const DrawCommand& command, int outputHeight);
    /// Draws scratch_[first..first+count) with `texture`, as rectangles where it can.
    void submit(SDL_Texture* texture, std::size_t first, std::size_t count);
    /// Software renderer: draws scratch_[first..first+6) as one copy when the two triangles
    /// make an axis-aligned rectangle with a straight picture; false when they do not.
    bool copyRectangle(SDL_Texture* texture, std::size_t first);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  ///< owned, software renderer only
    bool software_;
    bool presents_;
    Color4B clearColor_{0, 0, 0, 255};
    SdlTextureCache textures_;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace platform
