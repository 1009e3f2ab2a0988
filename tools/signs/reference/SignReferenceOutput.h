// The road-sign reference of the study hub, generated from the sign catalogue the bank's
// pictures are drawn from: a property list of the signs by group, and one sprite sheet of
// their pictures.
#pragma once

#include <string>

namespace signref {

inline constexpr int kFrameSize = 128;
inline constexpr int kColumns = 8;

/// "signs/sign_reference.plist": {"groups": [{"name", "signs": [{"code", "name", "effect",
/// "frame"}]}]} in catalogue order.
std::string referenceXml();
/// "signs/sign_reference_sheet.plist": the frames of the sheet, named "signref_<code>.png".
std::string sheetXml(const std::string& textureName);
/// The frame name of a sign code.
std::string frameName(const std::string& code);

/// Writes the three files into `directory` (created when missing), each atomically.
bool writeReference(const std::string& directory, std::string* error);

}  // namespace signref
