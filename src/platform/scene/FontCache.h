// TrueType fonts opened through SDL2_ttf, one per file and size, kept for the whole run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontCache {
public:
    static FontCache& getInstance();
    /// The font for a data file (resolved through the file service) at a size in points;
    /// none (logged once per file) when it cannot be opened; a later call tries again.
    TTF_Font* getFont(const std::string& fontFile, int pointSize);
    /// The width of `text` in `font` in points (remembered: screens measure the same words
    /// and lines again and again); 0 when it cannot be measured.
    int textWidth(TTF_Font* font, const std::string& text);
    void clear();
    ~FontCache();

private:
    FontCache() = default;
    bool ensureInitialised();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    /// Font files read once into memory; every size opens from these bytes, which must
    /// outlive the fonts made from them.
    std::map<std::string, std::shared_ptr<std::vector<std::uint8_t>>> fontBytes_;
    std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths_;
    std::set<std::string> reported_;
    bool initialised_ = false;
    bool initFailed_ = false;
};

}  // namespace platform
