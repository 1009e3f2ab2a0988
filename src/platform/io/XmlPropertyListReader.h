// Reading XML property lists with pugixml, straight into Values. The reading rules are the
// ones every stored file has always been read with: entities decoded strictly in strings and
// keys, carriage returns kept, integers in any C base, dates and data left out, and anything
// after the root value's closing tag ignored.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace platform {

/// The root value of an XML property list; a null Value, with `error` (when given) saying
/// why and where, when the text is not one. The text must not hold a NUL byte; containers
/// deeper than kPropertyListMaxDepth are refused.
Value readXmlPropertyList(std::string_view text, std::string* error);

/// The same, parsing in `text` itself (which is left changed) when that loses nothing: a file's
/// bytes need not be copied once more.
Value readXmlPropertyListInPlace(std::string& text, std::string* error);

}  // namespace platform
