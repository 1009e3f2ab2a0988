// Road-sign placement.
#include "sim/RoadSigns.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/io/FileUtils.h"
#include "platform/io/PlainFileName.h"

namespace {
// Far beyond the course on every side; a stored position outside is held to it.
constexpr int kMaxCoordinate = 100000;

float coordinate(const platform::ValueMap& sign, const char* key) {
    return static_cast<float>(std::clamp(platform::valueAt(sign, key).asInt(), -kMaxCoordinate, kMaxCoordinate));
}
}  // namespace

int setupRoadSigns(platform::Node* layer, platform::RefVector<platform::Sprite>& roadSigns,
                   const std::string& listFile) {
    if (!layer) return 0;
    auto* files = platform::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(listFile);
    if (fullPath.empty()) {
        platform::log("############ Road-sign list %s not found", listFile.c_str());
        return 0;
    }
    const platform::ValueMap list = files->getValueMapFromFile(fullPath);
    const platform::Value& signs = platform::valueAt(list, "1");
    if (signs.getType() != platform::Value::Type::Vector) {
        platform::log("############ Road-sign list %s has no signs", listFile.c_str());
        return 0;
    }
    int placed = 0;
    for (const platform::Value& entry : signs.asValueVector()) {
        const platform::ValueMap& sign = entry.asValueMap();
        const std::string name = platform::valueAt(sign, "name").asString();
        // Sign names follow the data-file name rule, like every other name read from a file.
        if (!platform::isPlainFileName(name)) {
            platform::log("############ Road-sign list %s: \"%s\" is not a plain name", listFile.c_str(), name.c_str());
            continue;
        }
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(name);
        if (!sprite) {
            platform::log("############ Road sign frame %s is not loaded", name.c_str());
            continue;
        }
        const platform::Rect box = sprite->getBoundingBox();
        const float x = coordinate(sign, "x");
        const float y = coordinate(sign, "y");
        sprite->setPosition(static_cast<float>(static_cast<int>(x + box.size.width * 0.5f)),
                            static_cast<float>(static_cast<int>(y + box.size.height * 0.5f)));
        // Only the heading-up view turns the signs; until then the angle waits in the tag.
        sprite->setTag(std::clamp(platform::valueAt(sign, "rotate").asInt(), -360, 360));
        layer->addChild(sprite);
        roadSigns.pushBack(sprite);
        ++placed;
    }
    return placed;
}
