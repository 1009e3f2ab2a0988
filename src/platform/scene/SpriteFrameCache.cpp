#include "platform/scene/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"
#include "platform/io/PlainFileName.h"

namespace platform {

bool parseSheetNumbers(const std::string& text, float* out, int count) {
    int found = 0;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '-' || *p == '+' || *p == '.' || (*p >= '0' && *p <= '9')) {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p) return false;
            if (found == count) return false;
            out[found++] = v;
            p = end;
        } else if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
        } else {
            return false;
        }
    }
    return found == count;
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistFile) const {
    return loadedSheets_.count(plistFile) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    if (isSpriteFramesWithFileLoaded(plistFile)) return true;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        log("SpriteFrameCache: no sheet \"%s\"", plistFile.c_str());
        return false;
    }
    const ValueMap root = files->getValueMapFromFile(fullPath);
    const ValueMap& frames = valueAt(root, "frames").asValueMap();
    const ValueMap& metadata = valueAt(root, "metadata").asValueMap();
    const std::string textureName = valueAt(metadata, "textureFileName").asString();
    if (frames.empty() || textureName.empty()) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet", plistFile.c_str());
        return false;
    }
    // The picture lies beside the sheet, never elsewhere.
    if (!isPlainFileName(textureName)) {
        log("SpriteFrameCache: \"%s\" names a picture outside its folder (\"%s\")", plistFile.c_str(),
            textureName.c_str());
        return false;
    }
    const auto slash = fullPath.find_last_of('/');
    const std::string texturePath =
        slash == std::string::npos ? textureName : fullPath.substr(0, slash + 1) + textureName;
    Texture* texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" has no picture \"%s\"", plistFile.c_str(), textureName.c_str());
        return false;
    }
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());

    for (const auto& [name, entry] : frames) {
        const ValueMap& f = entry.asValueMap();
        float r[4], offset[2] = {0, 0}, source[2];
        if (!parseSheetNumbers(valueAt(f, "frame").asString(), r, 4) || r[2] < 0 || r[3] < 0) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" has no valid rectangle", name.c_str(), plistFile.c_str());
            continue;
        }
        const bool rotated = valueAt(f, "rotated").asBool();
        // A rotated frame covers height × width pixels of the sheet.
        const float coveredW = rotated ? r[3] : r[2];
        const float coveredH = rotated ? r[2] : r[3];
        if (r[0] < 0 || r[1] < 0 || r[0] + coveredW > texW || r[1] + coveredH > texH) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" lies outside its picture", name.c_str(), plistFile.c_str());
            continue;
        }
        const Value& offsetText = valueAt(f, "offset");
        if (!offsetText.isNull() && (!parseSheetNumbers(offsetText.asString(), offset, 2) ||
                                     !std::isfinite(offset[0]) || !std::isfinite(offset[1]))) {
            offset[0] = offset[1] = 0;
        }
        if (!parseSheetNumbers(valueAt(f, "sourceSize").asString(), source, 2) || !std::isfinite(source[0]) ||
            !std::isfinite(source[1]) || source[0] < 0 || source[1] < 0) {
            source[0] = r[2];
            source[1] = r[3];
        }
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(r[0], r[1], r[2], r[3]), rotated,
                                                 Vec2(offset[0], offset[1]), Size(source[0], source[1]));
        if (frame) addSpriteFrame(frame, name);
    }
    loadedSheets_.insert(plistFile);
    return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = frames_.at(name);
    if (!frame) log("SpriteFrameCache: no frame \"%s\"", name.c_str());
    return frame;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frame->setName(name);
    frames_.insert(name, frame);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace platform
