#include "platform/scene/FontCache.h"

#include <SDL_ttf.h>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

namespace platform {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

bool FontCache::ensureInitialised() {
    if (initialised_) return true;
    if (initFailed_) return false;
    // SDL2_ttf needs no video subsystem.
    if (TTF_Init() != 0) {
        log("FontCache: TTF_Init failed: %s", TTF_GetError());
        initFailed_ = true;
        return false;
    }
    initialised_ = true;
    return true;
}

TTF_Font* FontCache::getFont(const std::string& fontFile, int pointSize) {
    if (pointSize < 1) pointSize = 1;
    const auto key = std::make_pair(fontFile, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ensureInitialised()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = fullPath.empty() ? nullptr : TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!font) {
        // Not remembered: the data folder may be set up later. Reported once per font.
        if (reported_.insert(fontFile).second) {
            if (fullPath.empty()) log("FontCache: no font \"%s\"", fontFile.c_str());
            else log("FontCache: cannot open \"%s\": %s", fullPath.c_str(), TTF_GetError());
        }
        return nullptr;
    }
    fonts_[key] = font;
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    reported_.clear();
    if (initialised_) {
        TTF_Quit();
        initialised_ = false;
    }
}

}  // namespace platform
