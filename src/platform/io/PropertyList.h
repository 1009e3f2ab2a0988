// Conversion between Values and property-list documents: read with libplist (XML or
// binary), written as XML.
#pragma once

#include <string>

#include "platform/base/Value.h"

namespace platform {

/// Parses an XML or binary property list. The root comes back as a Value (a map or a
/// vector for the usual files); a null Value when the text is not a property list.
Value parsePropertyList(const std::string& bytes);

/// Writes a map or vector as an XML property list. Null values are left out.
std::string serializePropertyList(const ValueMap& root);
std::string serializePropertyList(const ValueVector& root);

}  // namespace platform
