#include "platform/scene/Texture.h"

#include <algorithm>

#include <SDL_image.h>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

namespace platform {

namespace {
std::uint64_t nextTextureId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture* Texture::createWithFile(const std::string& fullPath) {
    // IMG_Load needs no video subsystem, so this works headless.
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture: cannot load \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    // RGBA32 is R, G, B, A in byte order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Texture: cannot convert \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    if (SDL_LockSurface(rgba) == 0) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes, pixels.data() + y * rowBytes);
        SDL_UnlockSurface(rgba);
    }
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    Texture* texture = createWithPixels(w, h, std::move(pixels));
    if (texture) texture->path_ = fullPath;
    return texture;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->replacePixels(width, height, std::move(rgba));
    texture->autorelease();
    return texture;
}

void Texture::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        log("Texture: %d x %d pixels need %zu bytes, got %zu; texture left empty", width, height,
            static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * 4, rgba.size());
        width = height = 0;
        rgba.clear();
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    ++version_;
}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty()) {
        log("TextureCache: no picture \"%s\"", fileName.c_str());
        return nullptr;
    }
    if (Texture* cached = textures_.at(fullPath)) return cached;
    Texture* texture = Texture::createWithFile(fullPath);
    if (texture) textures_.insert(fullPath, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    if (Texture* direct = textures_.at(fileName)) return direct;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    return fullPath.empty() ? nullptr : textures_.at(fullPath);
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace platform
