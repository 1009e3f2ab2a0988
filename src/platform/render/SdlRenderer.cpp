#include "platform/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Texture.h"

namespace platform {

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // Scaled sprites and the course picture look smoother filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                               SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : attempts) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer, &info);
            bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
            return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, software, true));
        }
    }
    log("Renderer: cannot create a renderer for the window: %s", SDL_GetError());
    return nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("Renderer: invalid surface size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Renderer: cannot create a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("Renderer: cannot create the software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, true, false));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, bool software, bool presents)
    : renderer_(renderer), surface_(surface), software_(software), presents_(presents), textures_(renderer) {
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    textures_.clear();
    SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::getOutputWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::getOutputHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

namespace {

// Pixel rows and columns whose centres fall inside the world rectangle.
SDL_Rect toPixelRect(const Rect& world, float sx, float sy, int outputHeight) {
    long left = std::lround(world.getMinX() * sx);
    long right = std::lround(world.getMaxX() * sx);
    long top = std::lround(outputHeight - world.getMaxY() * sy);
    long bottom = std::lround(outputHeight - world.getMinY() * sy);
    SDL_Rect r;
    r.x = static_cast<int>(left);
    r.y = static_cast<int>(top);
    r.w = static_cast<int>(std::max(0L, right - left));
    r.h = static_cast<int>(std::max(0L, bottom - top));
    return r;
}

}  // namespace

void SdlRenderer::render(const DrawList& list, float visibleWidth, float visibleHeight) {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);

    if (visibleWidth > 0 && visibleHeight > 0 && outputWidth > 0 && outputHeight > 0) {
        const float sx = outputWidth / visibleWidth;
        const float sy = outputHeight / visibleHeight;
        // Each entry is the clip in force; nested clips intersect, an empty one hides all.
        std::vector<SDL_Rect> clips;
        for (const DrawCommand& command : list.commands()) {
            switch (command.kind) {
            case DrawCommand::Kind::PushClip: {
                SDL_Rect wanted = toPixelRect(command.clip, sx, sy, outputHeight);
                SDL_Rect outer = clips.empty() ? SDL_Rect{0, 0, outputWidth, outputHeight} : clips.back();
                SDL_Rect inside{0, 0, 0, 0};
                if (!SDL_IntersectRect(&wanted, &outer, &inside)) inside = {outer.x, outer.y, 0, 0};
                clips.push_back(inside);
                SDL_RenderSetClipRect(renderer_, &inside);
                break;
            }
            case DrawCommand::Kind::PopClip:
                if (clips.empty()) break;
                clips.pop_back();
                SDL_RenderSetClipRect(renderer_, clips.empty() ? nullptr : &clips.back());
                break;
            case DrawCommand::Kind::Triangles:
                if (!clips.empty() && (clips.back().w == 0 || clips.back().h == 0)) break;
                drawTriangles(command, sx, sy, outputHeight);
                break;
            }
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    if (presents_) {
        SDL_RenderPresent(renderer_);
    } else {
        SDL_RenderFlush(renderer_);
    }
    textures_.endFrame();
}

void SdlRenderer::drawTriangles(const DrawCommand& command, float sx, float sy, int outputHeight) {
    const std::size_t count = command.vertices.size() / 3 * 3;
    if (count == 0) return;
    SDL_Texture* texture = nullptr;
    if (command.texture) {
        texture = textures_.get(*command.texture);
        if (!texture) return;  // an unreadable picture draws nothing rather than a solid block
    }
    scratch_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const DrawVertex& v = command.vertices[i];
        SDL_Vertex& out = scratch_[i];
        out.position.x = v.position.x * sx;
        out.position.y = outputHeight - v.position.y * sy;
        out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out.tex_coord.x = v.uv.x;
        out.tex_coord.y = v.uv.y;
    }
    if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(count), nullptr, 0) != 0) {
        log("Renderer: %s", SDL_GetError());
    }
}

PixelImage SdlRenderer::readPixels() const {
    PixelImage image;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        log("Renderer: cannot read the frame back: %s", SDL_GetError());
        return PixelImage{};
    }
    return image;
}

bool SdlRenderer::savePng(const std::string& path) const { return platform::savePng(readPixels(), path); }

}  // namespace platform
