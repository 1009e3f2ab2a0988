// Readers for the generated data the tests inspect: PNG sizes and pixels through Cairo, sprite
// sheets through libplist.
#pragma once

#include <cairo.h>

#include <map>
#include <optional>
#include <string>

namespace datafiles {

struct Size {
    int width = 0, height = 0;
};

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

/// Full path of a file in the generated data folder.
std::string dataPath(const std::string& name);

/// A loaded PNG (owns the surface).
class Png {
public:
    explicit Png(const std::string& path);
    ~Png();
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    bool loaded() const { return surface_ != nullptr; }
    Size size() const;
    /// Alpha (0..255) of one pixel.
    int alpha(int x, int y) const;
    /// True when any pixel of the rectangle is not fully transparent.
    bool hasInk(const Rect& r) const;

private:
    cairo_surface_t* surface_ = nullptr;
};

struct SheetFrame {
    Rect frame;
    std::string offset, sourceColorRect, sourceSize;
    bool rotated = true;
};

struct SpriteSheetFile {
    bool readable = false;
    long format = 0;
    std::string textureFileName, realTextureFileName;
    Size size;
    std::map<std::string, SheetFrame> frames;
};

/// Reads a sheet's property list; `readable` is false when the file is missing or malformed.
SpriteSheetFile readSheet(const std::string& path);

/// Parses "{{x,y},{w,h}}" and "{w,h}".
std::optional<Rect> parseRect(const std::string& text);
std::optional<Size> parseSize(const std::string& text);

}  // namespace datafiles
