#include "platform/scene/Texture.h"

#include <algorithm>

#include <SDL_image.h>

#include <fstream>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

namespace platform {

namespace {
std::uint64_t nextTextureId() {
    static std::uint64_t next = 0;
    return ++next;
}

/// Width and height as a PNG's header states them; false for anything else.
bool readPngHeaderSize(const std::string& path, uint32_t* width, uint32_t* height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (!std::equal(kSignature, kSignature + 8, h) || !std::equal(h + 12, h + 16, "IHDR")) return false;
    auto be32 = [](const unsigned char* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
    };
    *width = be32(h + 16);
    *height = be32(h + 20);
    return true;
}

constexpr uint32_t kMaxPictureSide = 16384;
constexpr uint64_t kMaxPicturePixels = uint64_t(8192) * 8192;

/// Width and height from a PNG's header; false for anything else.
bool readPngSize(const std::string& path, int* width, int* height) {
    uint32_t w = 0, hh = 0;
    if (!readPngHeaderSize(path, &w, &hh)) return false;
    // Absurd sizes are left to the decoder to refuse.
    if (w == 0 || hh == 0 || w > kMaxPictureSide || hh > kMaxPictureSide) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(hh);
    return true;
}

/// Decodes a picture file to RGBA rows; false (logged) when it cannot be read.
bool decodeFile(const std::string& fullPath, int* width, int* height, std::vector<uint8_t>* pixels) {
    // The decoder would allocate whatever the header claims (60000 x 60000: 14 GB) before it
    // finds the data missing; such a picture can never be a texture anyway.
    uint32_t statedWidth = 0, statedHeight = 0;
    if (readPngHeaderSize(fullPath, &statedWidth, &statedHeight) &&
        (statedWidth > kMaxPictureSide || statedHeight > kMaxPictureSide ||
         uint64_t(statedWidth) * statedHeight > kMaxPicturePixels)) {
        log("Texture: \"%s\" states a %u x %u picture, larger than any texture; not loaded", fullPath.c_str(),
            statedWidth, statedHeight);
        return false;
    }
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture: cannot load \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 is R, G, B, A in byte order whatever the machine's endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Texture: cannot convert \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    pixels->assign(static_cast<std::size_t>(rgba->w) * rgba->h * 4, 0);
    if (SDL_LockSurface(rgba) == 0) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(src + static_cast<std::size_t>(y) * rgba->pitch, rowBytes, pixels->data() + y * rowBytes);
        SDL_UnlockSurface(rgba);
    }
    *width = rgba->w;
    *height = rgba->h;
    SDL_FreeSurface(rgba);
    return true;
}
}  // namespace

Texture::Texture() : id_(nextTextureId()) {}

Texture* Texture::createWithFile(const std::string& fullPath) {
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (!decodeFile(fullPath, &w, &h, &pixels)) return nullptr;
    Texture* texture = createWithPixels(w, h, std::move(pixels));
    if (texture) texture->path_ = fullPath;
    return texture;
}

Texture* Texture::createWithFileDeferred(const std::string& fullPath) {
    int w = 0, h = 0;
    if (!readPngSize(fullPath, &w, &h)) return createWithFile(fullPath);
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->width_ = w;
    texture->height_ = h;
    texture->path_ = fullPath;
    texture->decoded_ = false;
    texture->version_ = 1;
    texture->autorelease();
    return texture;
}

const std::vector<uint8_t>& Texture::getPixels() const {
    if (!decoded_) decode();
    return pixels_;
}

void Texture::decode() const {
    decoded_ = true;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels;
    if (decodeFile(path_, &w, &h, &pixels) && w == width_ && h == height_) {
        pixels_ = std::move(pixels);
        return;
    }
    log("Texture: \"%s\" did not decode to its %d x %d header; shown transparent", path_.c_str(), width_, height_);
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
}

Texture* Texture::createWithBytes(Format format, int width, int height, std::vector<uint8_t> bytes) {
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->replace(format, width, height, std::move(bytes));
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithPixels(int width, int height, std::vector<uint8_t> rgba) {
    return createWithBytes(Format::RGBA8888, width, height, std::move(rgba));
}

Texture* Texture::createWithAlpha(int width, int height, std::vector<uint8_t> alpha) {
    return createWithBytes(Format::A8, width, height, std::move(alpha));
}

void Texture::replacePixels(int width, int height, std::vector<uint8_t> rgba) {
    replace(Format::RGBA8888, width, height, std::move(rgba));
}

void Texture::replaceAlpha(int width, int height, std::vector<uint8_t> alpha) {
    replace(Format::A8, width, height, std::move(alpha));
}

void Texture::replace(Format format, int width, int height, std::vector<uint8_t> bytes) {
    const std::size_t perPixel = format == Format::A8 ? 1 : 4;
    if (width < 0 || height < 0 ||
        bytes.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * perPixel) {
        log("Texture: %d x %d pixels need %zu bytes, got %zu; texture left empty", width, height,
            static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0) * perPixel, bytes.size());
        width = height = 0;
        bytes.clear();
    }
    format_ = format;
    width_ = width;
    height_ = height;
    pixels_ = std::move(bytes);
    decoded_ = true;
    ++version_;
}

Color4B Texture::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    const std::vector<uint8_t>& px = getPixels();
    const std::size_t index = static_cast<std::size_t>(y) * width_ + x;
    if (format_ == Format::A8) return index < px.size() ? Color4B(255, 255, 255, px[index]) : Color4B(0, 0, 0, 0);
    if (index * 4 + 3 >= px.size()) return Color4B(0, 0, 0, 0);
    return Color4B(px[index * 4], px[index * 4 + 1], px[index * 4 + 2], px[index * 4 + 3]);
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
    Texture* texture = Texture::createWithFileDeferred(fullPath);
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
