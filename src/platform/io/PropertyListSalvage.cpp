#include "platform/io/PropertyListSalvage.h"

#include <cstring>
#include <vector>

#include "platform/io/PropertyList.h"

namespace platform {

namespace {

bool startsWithAt(const std::string& text, std::size_t at, const char* word) {
    return text.compare(at, std::strlen(word), word) == 0;
}

// Where each top-level "<key>" of the root dictionary starts. XML text cannot hold a bare
// '<', so counting dictionary tags gives the nesting without reading the document.
std::vector<std::size_t> topLevelKeyOffsets(const std::string& text) {
    std::vector<std::size_t> offsets;
    int depth = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (startsWithAt(text, at, "<dict>")) {
            ++depth;
        } else if (startsWithAt(text, at, "</dict>")) {
            if (--depth <= 0) break;
        } else if (depth == 1 && startsWithAt(text, at, "<key>")) {
            offsets.push_back(at);
        }
    }
    return offsets;
}

// The prefix up to `end`, closed as a whole document; a map when it reads as one.
bool readPrefix(const std::string& text, std::size_t end, ValueMap& out, const char* closing = "</dict>\n</plist>\n") {
    Value root = parsePropertyList(text.substr(0, end) + closing);
    if (root.getType() != Value::Type::Map) return false;
    out = std::move(root.asValueMap());
    return true;
}

}  // namespace

ValueMap salvagePropertyListEntries(const std::string& bytes) {
    if (bytes.find("<plist") == std::string::npos) return {};
    // Only what comes before a NUL byte is offered to the reader.
    const std::size_t nul = bytes.find('\0');
    const std::string text = nul == std::string::npos ? bytes : bytes.substr(0, nul);
    std::vector<std::size_t> keys = topLevelKeyOffsets(text);
    // Prefixes before the damage read and those after it do not: the last good cut is found
    // with a few reads even in a large file.
    ValueMap best;
    std::size_t low = 1, high = keys.size();  // cuts before keys[i], i in [low, high)
    while (low < high) {
        std::size_t middle = low + (high - low) / 2;
        ValueMap candidate;
        if (readPrefix(text, keys[middle], candidate)) {
            best = std::move(candidate);
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    // Everything up to the last key may be whole, with only the closing tags missing.
    if (low == keys.size() && !keys.empty() && nul == std::string::npos) {
        ValueMap whole;
        if (readPrefix(text, text.size(), whole)) return whole;
        const std::size_t lastClose = text.rfind("</dict>");
        if (lastClose != std::string::npos && lastClose > keys.back() &&
            readPrefix(text, lastClose + 7, whole, "\n</plist>\n")) {
            return whole;
        }
    }
    return best;
}

}  // namespace platform
