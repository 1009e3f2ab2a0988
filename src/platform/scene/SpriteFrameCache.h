// Named frames of property-list sprite sheets, loaded once per sheet and looked up by
// frame name ("car_wheel.png") when sprites are made.
#pragma once

#include <set>
#include <string>

#include "platform/base/RefVector.h"
#include "platform/scene/SpriteFrame.h"

namespace platform {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    /// Reads a sheet (root "frames" and "metadata" with "textureFileName", picture beside the
    /// sheet) and adds its frames. A sheet already loaded is not read again. False when the
    /// sheet or its picture cannot be read; frames that do not fit the picture are skipped.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    bool isSpriteFramesWithFileLoaded(const std::string& plistFile) const;
    /// The frame, or none (with a log line) when no loaded sheet has it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrames();

private:
    RefMap<SpriteFrame> frames_;
    std::set<std::string> loadedSheets_;
};

/// Reads "{x,y}" / "{w,h}" / "{{x,y},{w,h}}" sheet fields; false when the text does not hold
/// exactly the expected count of numbers.
bool parseSheetNumbers(const std::string& text, float* out, int count);

}  // namespace platform
