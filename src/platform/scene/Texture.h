// A picture in memory (RGBA, 8 bits per channel, rows top to bottom), loaded from a file
// with SDL2_image or made by the program (label text). Renderers upload it on first use.
// PNG files are decoded on the first access to their pixels: their size comes from the file
// header, so building a screen of many pictures costs no decoding until they show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/base/RefVector.h"

namespace platform {

class Texture : public Ref {
public:
    /// Loads a picture file; none when it cannot be read.
    static Texture* createWithFile(const std::string& fullPath);
    /// As createWithFile, but a PNG is only checked and sized now and decoded when its pixels
    /// are first asked for (a picture that then fails to decode stays transparent).
    static Texture* createWithFileDeferred(const std::string& fullPath);
    /// Wraps RGBA pixels (width × height × 4 bytes, rows top to bottom).
    static Texture* createWithPixels(int width, int height, std::vector<uint8_t> rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::vector<uint8_t>& getPixels() const;
    /// False while a deferred picture has not been decoded yet.
    bool isDecoded() const { return decoded_; }
    /// The file it came from, or empty for made pictures.
    const std::string& getPath() const { return path_; }
    /// Changes whenever the pixels change, so renderers know to upload again.
    std::uint64_t getVersion() const { return version_; }
    /// A process-unique id (renderers key their uploads by it).
    std::uint64_t getId() const { return id_; }
    void replacePixels(int width, int height, std::vector<uint8_t> rgba);

    bool init() { return true; }

private:
    Texture();
    void decode() const;
    int width_ = 0, height_ = 0;
    mutable std::vector<uint8_t> pixels_;
    mutable bool decoded_ = true;
    std::string path_;
    std::uint64_t version_ = 0;
    std::uint64_t id_ = 0;
};

/// Textures by full path, loaded once.
class TextureCache {
public:
    static TextureCache& getInstance();
    /// The cached texture for a data file (resolved through the file service), loading it
    /// on first use; none when the file cannot be read.
    Texture* addImage(const std::string& fileName);
    Texture* getTextureForKey(const std::string& fileName) const;
    void removeAllTextures();

private:
    RefMap<Texture> textures_;
};

}  // namespace platform
