// The text of an interchange file turned into the bank's form: HTML line breaks and entities
// of the source become plain text, double quotes become the bank's "#".
#pragma once

#include <string>
#include <vector>

namespace vordbank {

/// Converts one source text. "<br>", "<br/>" and "<br />" (any case) become line breaks (with
/// the spaces around them dropped), entities are decoded ("&nbsp;" to a plain space), a double
/// quote becomes "#", and the whole text is trimmed. False when the source holds a "#" (before
/// or after decoding), which the bank format has no way to write. Unknown entities are kept as
/// they stand and named in `unknownEntities`.
bool convertText(const std::string& source, std::string& out, std::vector<std::string>& unknownEntities);

}  // namespace vordbank
