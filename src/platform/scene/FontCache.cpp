/*
 * Opens fonts from bytes held in memory and remembers both the fonts and the text widths measured
 * with them. getFont() looks up file and size first, and starts SDL_ttf when a font is not yet
 * held. The font pointer it returns belongs to the cache and is also the key for remembered
 * widths, so callers must drop it once clear() has run.
 */
#include "platform/scene/FontCache.h"

#include <SDL_rwops.h>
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
    // A failed start is remembered, so TTF_Init is not retried and its error is logged once.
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
    // The key is built after the size is raised to 1, so sizes 0 and 1 share one font.
    const auto key = std::make_pair(fontFile, pointSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (!ensureInitialised()) return nullptr;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fontFile);
    TTF_Font* font = nullptr;
    if (!fullPath.empty()) {
        // Reading glyphs from memory instead of seeking in the file keeps measuring fast.
        auto& bytes = fontBytes_[fullPath];
        if (!bytes || bytes->empty())
            bytes = std::make_shared<std::vector<std::uint8_t>>(FileUtils::getInstance()->getDataFromFile(fullPath));
        if (!bytes->empty()) {
            SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            // The 1 hands the source to SDL_ttf, which closes it with the font; the bytes
            // themselves stay owned by fontBytes_.
            font = source ? TTF_OpenFontRW(source, 1, pointSize) : nullptr;
        }
    }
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

int FontCache::textWidth(TTF_Font* font, const std::string& text) {
    if (!font) return 0;
    auto& known = widths_[font];
    if (auto it = known.find(text); it != known.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) w = 0;
    // A bound on what is remembered: a long run measures many distinct lines.
    if (known.size() > 20000) known.clear();
    known.emplace(text, w);
    return w;
}

void FontCache::clear() {
    // Fonts are closed before their bytes are freed and before TTF_Quit. Widths go too, since a
    // new font could reuse an old address.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    widths_.clear();
    fontBytes_.clear();
    reported_.clear();
    if (initialised_) {
        TTF_Quit();
        initialised_ = false;
    }
}

}  // namespace platform
