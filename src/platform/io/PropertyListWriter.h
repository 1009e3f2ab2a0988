// Values written as an XML property list: the form every stored file of the app takes.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace platform {

/// Writes a map or vector as an XML property list. Null values are left out.
std::string serializePropertyList(const ValueMap& root);
std::string serializePropertyList(const ValueVector& root);

/// The same document written into `scratch`, a buffer kept by the caller between saves: it
/// only ever grows, so a file saved again and again costs no allocation and no copy. The
/// document is the returned view into it, valid until `scratch` changes.
std::string_view serializePropertyListInto(std::string& scratch, const ValueMap& root);

}  // namespace platform
