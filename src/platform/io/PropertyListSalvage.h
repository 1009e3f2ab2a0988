// The records that can still be read from a damaged XML property list whose root is a
// dictionary: a file cut short or spoiled part-way keeps every whole entry before the damage,
// and every whole entry after a spoiled one.
#pragma once

#include <string>

#include "platform/base/Value.h"

namespace platform {

/// The longest run of whole top-level entries from the start of `bytes`, then each later entry
/// that reads on its own, all checked by the property-list reader itself. Empty for a binary
/// or non-dictionary document.
ValueMap salvagePropertyListEntries(const std::string& bytes);

}  // namespace platform
