#include "platform/render/SdlRenderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Texture.h"

namespace platform {

namespace {
// Pictures narrower than this are enlarged for the software renderer's triangle mapping.
constexpr int kSoftwareMinimumTextureSide = 64;
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // Scaled sprites and the course picture look smoother filtered.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 attempts[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC, SDL_RENDERER_ACCELERATED,
                               SDL_RENDERER_SOFTWARE};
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
    : renderer_(renderer),
      surface_(surface),
      software_(software),
      presents_(presents),
      textures_(renderer, software ? kSoftwareMinimumTextureSide : 0) {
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
    // The viewport is the whole output unless the window letterboxes the picture.
    SDL_Rect area{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &area);
    const int outputWidth = area.w, outputHeight = area.h;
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
    if (!software_) {
        if (SDL_RenderGeometry(renderer_, texture, scratch_.data(), static_cast<int>(count), nullptr, 0) != 0) {
            log("Renderer: %s", SDL_GetError());
        }
        return;
    }
    for (std::size_t i = 0; i < count;) {
        if (i + 6 <= count && copyRectangle(texture, i)) {
            i += 6;
            continue;
        }
        SDL_RenderGeometry(renderer_, texture, scratch_.data() + i, 3, nullptr, 0);
        i += 3;
    }
}

namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

bool close(float a, float b, float tolerance = 1e-3f) { return std::fabs(a - b) <= tolerance; }

}  // namespace

bool SdlRenderer::copyRectangle(SDL_Texture* texture, std::size_t first) {
    const SDL_Vertex* v = scratch_.data() + first;
    for (int k = 1; k < 6; ++k) {
        if (!sameColor(v[k].color, v[0].color)) return false;
    }
    float left = v[0].position.x, right = left, top = v[0].position.y, bottom = top;
    for (int k = 1; k < 6; ++k) {
        left = std::min(left, v[k].position.x);
        right = std::max(right, v[k].position.x);
        top = std::min(top, v[k].position.y);
        bottom = std::max(bottom, v[k].position.y);
    }
    if (right - left < 1e-3f || bottom - top < 1e-3f) return false;
    // Corner index: bit 0 = right, bit 1 = bottom. Every vertex must sit on a corner, with one
    // picture coordinate per edge (u by column, v by row).
    int corners[6];
    float u[2] = {0, 0}, w[2] = {0, 0};
    bool uSet[2] = {false, false}, wSet[2] = {false, false};
    for (int k = 0; k < 6; ++k) {
        int column, row;
        if (close(v[k].position.x, left)) column = 0;
        else if (close(v[k].position.x, right)) column = 1;
        else return false;
        if (close(v[k].position.y, top)) row = 0;
        else if (close(v[k].position.y, bottom)) row = 1;
        else return false;
        corners[k] = column | (row << 1);
        if (texture) {
            if (uSet[column] && !close(u[column], v[k].tex_coord.x, 1e-5f)) return false;
            if (wSet[row] && !close(w[row], v[k].tex_coord.y, 1e-5f)) return false;
            u[column] = v[k].tex_coord.x;
            w[row] = v[k].tex_coord.y;
            uSet[column] = wSet[row] = true;
        }
    }
    // Two halves of the rectangle: each triangle has three different corners, and together
    // they cover all four, sharing one diagonal.
    auto mask = [&](int from) { return (1 << corners[from]) | (1 << corners[from + 1]) | (1 << corners[from + 2]); };
    auto distinct = [&](int from) {
        return corners[from] != corners[from + 1] && corners[from] != corners[from + 2] &&
               corners[from + 1] != corners[from + 2];
    };
    if (!distinct(0) || !distinct(3)) return false;
    int a = mask(0), b = mask(3);
    if ((a | b) != 0xF) return false;
    int shared = a & b;
    if (shared != ((1 << 0) | (1 << 3)) && shared != ((1 << 1) | (1 << 2))) return false;

    SDL_FRect target{left, top, right - left, bottom - top};
    const SDL_Color& c = v[0].color;
    if (!texture) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &target);
        return true;
    }
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    float x0 = std::min(u[0], u[1]) * texW, x1 = std::max(u[0], u[1]) * texW;
    float y0 = std::min(w[0], w[1]) * texH, y1 = std::max(w[0], w[1]) * texH;
    // Only whole texels copy exactly; anything else goes the triangle way.
    if (!close(x0, std::round(x0), 0.01f) || !close(x1, std::round(x1), 0.01f) || !close(y0, std::round(y0), 0.01f) ||
        !close(y1, std::round(y1), 0.01f)) {
        return false;
    }
    SDL_Rect from{int(std::lround(x0)), int(std::lround(y0)), int(std::lround(x1 - x0)), int(std::lround(y1 - y0))};
    if (from.w <= 0 || from.h <= 0) return false;
    int flip = SDL_FLIP_NONE;
    if (u[0] > u[1]) flip |= SDL_FLIP_HORIZONTAL;
    if (w[0] > w[1]) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &from, &target, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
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
