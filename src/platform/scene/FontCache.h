// TrueType fonts opened through SDL2_ttf, one per file and size, kept for the whole run.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontCache {
public:
    static FontCache& getInstance();
    /// The font for a data file (resolved through the file service) at a size in points;
    /// none (logged once per file) when it cannot be opened; a later call tries again.
    TTF_Font* getFont(const std::string& fontFile, int pointSize);
    void clear();
    ~FontCache();

private:
    FontCache() = default;
    bool ensureInitialised();
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    bool initialised_ = false;
    bool initFailed_ = false;
};

}  // namespace platform
