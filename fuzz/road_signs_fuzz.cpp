// The road-sign list on any bytes, placed on a layer with one real sign frame loaded.
#include "FuzzSupport.h"
#include "SheetPicture.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/Node.h"
#include "platform/scene/SpriteFrameCache.h"
#include "sim/RoadSigns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::writeSheetPicture();
        fuzz::writeScratchFile("signs-sheet.plist",
                               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>frames</key><dict><key>sign.png</key><dict><key>frame</key>"
                               "<string>{{0,0},{32,32}}</string></dict></dict>"
                               "<key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>"
                               "</dict></plist>\n");
        platform::FileUtils::getInstance()->setSearchPaths({fuzz::scratchFolder()});
        platform::SpriteFrameCache::getInstance().addSpriteFramesWithFile("signs-sheet.plist");
        return true;
    }();
    (void)ready;
    fuzz::writeScratchFile("signs.plist", fuzz::bytesOf(data, size));
    {
        platform::Node* layer = platform::Node::create();
        platform::RefVector<platform::Sprite> signs;
        setupRoadSigns(layer, signs, "signs.plist");
    }
    fuzz::endInput();
    return 0;
}
