// Road-sign placement.
#include "sim/RoadSigns.h"

#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/io/FileUtils.h"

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
        platform::Sprite* sprite = platform::Sprite::createWithSpriteFrameName(name);
        if (!sprite) {
            platform::log("############ Road sign frame %s is not loaded", name.c_str());
            continue;
        }
        const platform::Rect box = sprite->getBoundingBox();
        const float x = static_cast<float>(platform::valueAt(sign, "x").asInt());
        const float y = static_cast<float>(platform::valueAt(sign, "y").asInt());
        sprite->setPosition(static_cast<float>(static_cast<int>(x + box.size.width * 0.5f)),
                            static_cast<float>(static_cast<int>(y + box.size.height * 0.5f)));
        // Only the heading-up view turns the signs; until then the angle waits in the tag.
        sprite->setTag(platform::valueAt(sign, "rotate").asInt());
        layer->addChild(sprite);
        roadSigns.pushBack(sprite);
        ++placed;
    }
    return placed;
}
