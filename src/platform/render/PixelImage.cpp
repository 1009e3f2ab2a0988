/*
 * Looks up single pixels in an RGBA buffer and writes whole buffers as PNG files through SDL and
 * SDL_image.
 */
#include "platform/render/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"

namespace platform {

Color4B PixelImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    // Widening y first keeps the product out of int range limits. In a picture 10 wide, column 3
    // of row 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool savePng(const PixelImage& image, const std::string& path) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        log("savePng: no picture to write to %s", path.c_str());
        return false;
    }
    // The surface borrows the image's bytes without copying, so freeing it later leaves them
    // alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("savePng: %s", SDL_GetError());
        return false;
    }
    namespace fs = std::filesystem;
    fs::path target(path);
    std::error_code ec;
    // An error here is not checked, as the write below then fails and is logged.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    fs::path temporary = target;
    temporary += ".tmp";
    bool ok = IMG_SavePNG(surface, temporary.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        log("savePng: cannot write %s: %s", path.c_str(), SDL_GetError());
        fs::remove(temporary, ec);
        return false;
    }
    // The target name only ever receives a completely written file.
    fs::rename(temporary, target, ec);
    if (ec) {
        log("savePng: cannot write %s: %s", path.c_str(), ec.message().c_str());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace platform
