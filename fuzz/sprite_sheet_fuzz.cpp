// The sprite-sheet reader on any bytes: the sheet lies in the scratch folder beside a real
// picture "sheet.png", so frame rectangles and names are checked against a loaded texture.
#include "FuzzSupport.h"
#include "SheetPicture.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/SpriteFrameCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::writeSheetPicture();
        platform::FileUtils::getInstance()->setSearchPaths({fuzz::scratchFolder()});
        return true;
    }();
    (void)ready;
    fuzz::writeScratchFile("fuzz.plist", fuzz::bytesOf(data, size));
    auto& cache = platform::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile("fuzz.plist");
    cache.removeSpriteFrames();
    fuzz::endInput();
    return 0;
}
