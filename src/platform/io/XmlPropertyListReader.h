// Reading XML property lists with pugixml, straight into Values. The reading rules are the
// ones every stored file has always been read with: entities decoded strictly in strings and
// keys, carriage returns kept, integers in any C base, dates and data left out, and anything
// after the root value's closing tag ignored.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

namespace platform {

/// The root value of an XML property list; a null Value, with `error` (when given) saying
/// why and where, when the text is not one. The text must not hold a NUL byte; containers
/// deeper than kPropertyListMaxDepth are refused.
Value readXmlPropertyList(std::string_view text, std::string* error);

/// The same, parsing in `text` itself (which is left changed) when that loses nothing: a file's
/// bytes need not be copied once more.
Value readXmlPropertyListInPlace(std::string& text, std::string* error);

/// The numbers of an XML property list of one plain shape, read without building Values: a
/// root dictionary holding only `arrayKey`, an array of dictionaries each holding exactly the
/// keys `fields` (at most 16), each with a <real> or <integer>. Appends each row's numbers,
/// in the order of `fields`, to `numbers` and returns true; false (`numbers` unspecified) for
/// any other text, which the full reader then reads as it always has. What it accepts, the
/// full reader reads to the same numbers.
bool readXmlNumberRows(std::string_view text, std::string_view arrayKey, std::span<const std::string_view> fields,
                       std::vector<double>& numbers);

}  // namespace platform
