// The road signs beside the course: sprites from the vehicle sheet's frames, placed from the
// list "logs/road_sign_list.plist".
#pragma once

#include <string>

#include "platform/base/RefVector.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

inline constexpr const char* kRoadSignListFile = "logs/road_sign_list.plist";

/// Reads the sign list and adds one sprite per sign to `layer` and to `roadSigns`, each
/// centred on its lower-left corner plus half its size (truncated), its "rotate" kept as the
/// sprite's tag. A missing list, a list without key "1" or an unknown frame is logged and
/// skipped. Returns the number of signs placed.
int setupRoadSigns(platform::Node* layer, platform::RefVector<platform::Sprite>& roadSigns,
                   const std::string& listFile = kRoadSignListFile);
