// Conversion between Values and property-list documents: XML read with pugixml, binary
// with libplist (after a check of its object table), written as XML.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/io/PropertyListWriter.h"  // the writing half

namespace platform {

/// Containers nested deeper than this are refused: no file of ours comes near, and it keeps
/// reading bounded on damaged input.
inline constexpr int kPropertyListMaxDepth = 256;

/// Parses an XML or binary property list held in memory. The root comes back as a Value (a
/// map or a vector for the usual files); a null Value, with `error` (when given) saying why,
/// when the bytes are not a property list. Never aborts, whatever the bytes.
Value parsePropertyList(std::string_view bytes, std::string* error = nullptr);
/// The same for bytes handed over, such as a file just read: parsed in their own buffer.
Value parsePropertyList(std::string&& bytes, std::string* error = nullptr);

/// The numbers of a property list (XML or binary) of one plain shape, read without building
/// Values: a root dictionary holding only `arrayKey`, an array of dictionaries each holding
/// exactly the keys `fields` (at most 16), each with a real or an integer. Appends each row's
/// numbers, in the order of `fields`, to `numbers` and returns true; false (`numbers`
/// unspecified) for anything else, which parsePropertyList then reads as it always has. What
/// it accepts, parsePropertyList reads to the same numbers.
bool readPropertyListNumberRows(std::string_view bytes, std::string_view arrayKey,
                                std::span<const std::string_view> fields, std::vector<double>& numbers);

}  // namespace platform
