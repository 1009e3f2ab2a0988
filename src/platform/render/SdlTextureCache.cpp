#include "platform/render/SdlTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/base/Log.h"
#include "platform/scene/Texture.h"

namespace platform {

namespace {
// A picture file at least this large (the course map) goes up strip by strip from its file,
// so its pixels are held only by the renderer, never also by the Texture.
constexpr std::size_t kStreamedUploadPixels = std::size_t(1) << 20;
constexpr int kUploadStripRows = 64;
}  // namespace

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer, int minimumSide)
    : renderer_(renderer), minimumSide_(minimumSide) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxWidth_ = info.max_texture_width;
        maxHeight_ = info.max_texture_height;
    }
}

SdlTextureCache::~SdlTextureCache() { clear(); }

int SdlTextureCache::getMaxTextureSide() const {
    if (maxWidth_ > 0 && maxHeight_ > 0) return std::min(maxWidth_, maxHeight_);
    return std::max(maxWidth_, maxHeight_);
}

void SdlTextureCache::clear() {
    for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    for (auto& [id, set] : tileSets_)
        for (Entry& tile : set.tiles) SDL_DestroyTexture(tile.texture);
    tileSets_.clear();
}

std::size_t SdlTextureCache::size() const {
    std::size_t count = entries_.size();
    for (const auto& [id, set] : tileSets_)
        for (const Entry& tile : set.tiles) count += tile.texture != nullptr;
    return count;
}

int SdlTextureCache::tileExtent(int size, int index) { return std::min(kTileSide + 1, size - index * kTileSide); }

bool SdlTextureCache::drawsInTiles(const Texture& texture) const {
    const std::size_t count = static_cast<std::size_t>(texture.getPixelsWide()) * texture.getPixelsHigh();
    return !texture.isDecoded() && !texture.getPath().empty() && count >= kStreamedUploadPixels &&
           texture.getPixelsWide() >= minimumSide_ && texture.getPixelsHigh() >= minimumSide_;
}

SdlTextureCache::TileSet& SdlTextureCache::tileSetFor(const Texture& texture) {
    TileSet& set = tileSets_[texture.getId()];
    if (set.version != texture.getVersion() || set.tiles.empty()) {
        for (Entry& tile : set.tiles) SDL_DestroyTexture(tile.texture);
        set.version = texture.getVersion();
        set.columns = (texture.getPixelsWide() + kTileSide - 1) / kTileSide;
        set.rows = (texture.getPixelsHigh() + kTileSide - 1) / kTileSide;
        set.tiles.assign(static_cast<std::size_t>(set.columns) * set.rows, Entry{});
    }
    return set;
}

bool SdlTextureCache::prepareTiles(const Texture& texture, const std::vector<int>& tiles) {
    TileSet& set = tileSetFor(texture);
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    std::vector<int> missing;
    int lastRow = -1;
    for (int index : tiles) {
        if (index < 0 || index >= static_cast<int>(set.tiles.size())) continue;
        Entry& tile = set.tiles[static_cast<std::size_t>(index)];
        tile.lastUsedFrame = frame_;
        if (tile.texture) continue;
        const int column = index % set.columns, row = index / set.columns;
        const int tw = tileExtent(w, column), th = tileExtent(h, row);
        tile.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tw, th);
        if (!tile.texture) {
            log("Renderer: cannot make a %dx%d tile: %s", tw, th, SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(tile.texture, SDL_BLENDMODE_BLEND);
        missing.push_back(index);
        lastRow = std::max(lastRow, row * kTileSide + th - 1);
    }
    if (missing.empty()) return true;
    // One read of the file, from the top to the lowest missing tile, fills every missing one.
    const bool ok = texture.streamPixels(
        kUploadStripRows,
        [&](const uint8_t* rows, int firstRow, int count) {
            for (int index : missing) {
                const int column = index % set.columns, row = index / set.columns;
                const int top = row * kTileSide, bottom = top + tileExtent(h, row);
                const int from = std::max(firstRow, top), to = std::min(firstRow + count, bottom);
                if (from >= to) continue;
                const int left = column * kTileSide, tw = tileExtent(w, column);
                const SDL_Rect band{0, from - top, tw, to - from};
                const uint8_t* source = rows + (static_cast<std::size_t>(from - firstRow) * w + left) * 4;
                if (SDL_UpdateTexture(set.tiles[static_cast<std::size_t>(index)].texture, &band, source, w * 4) != 0)
                    return false;
            }
            return true;
        },
        lastRow);
    if (ok) return true;
    for (int index : missing) {
        SDL_DestroyTexture(set.tiles[static_cast<std::size_t>(index)].texture);
        set.tiles[static_cast<std::size_t>(index)].texture = nullptr;
    }
    return false;
}

SDL_Texture* SdlTextureCache::tile(const Texture& texture, int index) {
    auto it = tileSets_.find(texture.getId());
    if (it == tileSets_.end() || it->second.version != texture.getVersion() || index < 0 ||
        index >= static_cast<int>(it->second.tiles.size()))
        return nullptr;
    return it->second.tiles[static_cast<std::size_t>(index)].texture;
}

SDL_Texture* SdlTextureCache::get(const Texture& texture) {
    auto it = entries_.find(texture.getId());
    if (it != entries_.end() && it->second.version == texture.getVersion()) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture;
    }
    if (it != entries_.end()) {
        SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
    SDL_Texture* uploaded = upload(texture);
    if (!uploaded) return nullptr;
    entries_[texture.getId()] = {uploaded, texture.getVersion(), frame_};
    return uploaded;
}

void SdlTextureCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsedFrame > kUnusedFramesBeforeRelease) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    // Tiles out of sight are given back like unused textures; a set with none left goes.
    for (auto it = tileSets_.begin(); it != tileSets_.end();) {
        bool anyLeft = false;
        for (Entry& tile : it->second.tiles) {
            if (tile.texture && frame_ - tile.lastUsedFrame > tileFramesBeforeRelease_) {
                SDL_DestroyTexture(tile.texture);
                tile.texture = nullptr;
            }
            anyLeft = anyLeft || tile.texture;
        }
        it = anyLeft ? std::next(it) : tileSets_.erase(it);
    }
    ++frame_;
}

SDL_Texture* SdlTextureCache::uploadFromFile(const Texture& texture) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    SDL_Texture* result = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!result) {
        log("Renderer: cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    const bool ok = texture.streamPixels(kUploadStripRows, [&](const uint8_t* rows, int firstRow, int count) {
        const SDL_Rect band{0, firstRow, w, count};
        return SDL_UpdateTexture(result, &band, rows, w * 4) == 0;
    });
    if (!ok) {
        SDL_DestroyTexture(result);
        return nullptr;
    }
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    return result;
}

SDL_Texture* SdlTextureCache::upload(const Texture& texture) {
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    if (w <= 0 || h <= 0) return nullptr;
    const std::size_t count = static_cast<std::size_t>(w) * h;
    const bool fits = (maxWidth_ <= 0 || w <= maxWidth_) && (maxHeight_ <= 0 || h <= maxHeight_) && w >= minimumSide_ &&
                      h >= minimumSide_;
    if (!texture.isDecoded() && count >= kStreamedUploadPixels && fits) {
        if (SDL_Texture* streamed = uploadFromFile(texture)) return streamed;
        // A file that no longer decodes goes the usual way below and shows transparent.
    }
    const auto& stored = texture.getPixels();
    // SDL2 renderers take no alpha-only format: coverage goes up as white with that alpha,
    // expanded only for the upload.
    std::vector<uint8_t> expanded;
    const uint8_t* pixels = stored.data();
    if (texture.getFormat() == Texture::Format::A8) {
        if (stored.size() < count) return nullptr;
        expanded.assign(count * 4, 255);
        for (std::size_t i = 0; i < count; ++i) expanded[i * 4 + 3] = stored[i];
        pixels = expanded.data();
    } else if (stored.size() < count * 4) {
        return nullptr;
    }

    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!source) return nullptr;
    SDL_Surface* scaled = nullptr;
    // A picture larger than the device allows is shrunk to fit; uv 0..1 still spans it.
    if ((maxWidth_ > 0 && w > maxWidth_) || (maxHeight_ > 0 && h > maxHeight_)) {
        float shrink =
            std::min(maxWidth_ > 0 ? float(maxWidth_) / w : 1.f, maxHeight_ > 0 ? float(maxHeight_) / h : 1.f);
        int sw = std::max(1, int(w * shrink)), sh = std::max(1, int(h * shrink));
        scaled = SDL_CreateRGBSurfaceWithFormat(0, sw, sh, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled && SDL_SoftStretchLinear(source, nullptr, scaled, nullptr) != 0) {
            SDL_FreeSurface(scaled);
            scaled = nullptr;
        }
        if (!scaled) {
            log("Renderer: cannot shrink a %dx%d texture: %s", w, h, SDL_GetError());
            SDL_FreeSurface(source);
            return nullptr;
        }
    }
    if (!scaled && minimumSide_ > 0 && (w < minimumSide_ || h < minimumSide_)) {
        int fx = w < minimumSide_ ? (minimumSide_ + w - 1) / w : 1;
        int fy = h < minimumSide_ ? (minimumSide_ + h - 1) / h : 1;
        scaled = SDL_CreateRGBSurfaceWithFormat(0, w * fx, h * fy, 32, SDL_PIXELFORMAT_RGBA32);
        if (scaled) {
            auto* out = static_cast<uint8_t*>(scaled->pixels);
            for (int y = 0; y < h * fy; ++y) {
                const uint8_t* row = pixels + static_cast<std::size_t>(y / fy) * w * 4;
                uint8_t* target = out + static_cast<std::size_t>(y) * scaled->pitch;
                for (int x = 0; x < w * fx; ++x) std::copy_n(row + (x / fx) * 4, 4, target + x * 4);
            }
        }
    }
    SDL_Surface* chosen = scaled ? scaled : source;
    SDL_Texture* result =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, chosen->w, chosen->h);
    if (result) {
        SDL_UpdateTexture(result, nullptr, chosen->pixels, chosen->pitch);
        SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    } else {
        log("Renderer: cannot upload a %dx%d texture: %s", w, h, SDL_GetError());
    }
    if (scaled) SDL_FreeSurface(scaled);
    SDL_FreeSurface(source);
    return result;
}

}  // namespace platform
