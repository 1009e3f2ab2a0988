#include "platform/io/PropertyListSalvage.h"

#include <cstring>
#include <vector>

#include "platform/io/PropertyList.h"

namespace platform {

namespace {

bool startsWithAt(const std::string& text, std::size_t at, const char* word) {
    return text.compare(at, std::strlen(word), word) == 0;
}

// Where each top-level "<key>" of the root dictionary starts, and where the root closes (the
// text's end when it never does). XML text cannot hold a bare '<', so counting dictionary
// tags gives the nesting without reading the document.
std::vector<std::size_t> topLevelKeyOffsets(const std::string& text, std::size_t& rootEnd) {
    std::vector<std::size_t> offsets;
    int depth = 0;
    rootEnd = text.size();
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        if (startsWithAt(text, at, "<dict>")) {
            ++depth;
        } else if (startsWithAt(text, at, "</dict>")) {
            if (--depth <= 0) {
                rootEnd = at;
                break;
            }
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
    // Only what comes before a NUL byte is offered to the reader as one prefix.
    const std::size_t nul = bytes.find('\0');
    const std::string text = nul == std::string::npos ? bytes : bytes.substr(0, nul);
    std::size_t rootEnd = 0;
    std::vector<std::size_t> keys = topLevelKeyOffsets(text, rootEnd);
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
    // After the damage (the entry before cut `low`, or the one holding the NUL byte), each
    // later entry on its own: one spoiled record costs only itself.
    const std::size_t firstAfter = low < keys.size() ? low : (nul != std::string::npos ? keys.size() : 0);
    if (firstAfter > 0) {
        std::size_t allEnd = 0;
        const std::vector<std::size_t> all = topLevelKeyOffsets(bytes, allEnd);
        const std::string head = bytes.substr(0, all.front());
        for (std::size_t i = firstAfter; i < all.size(); ++i) {
            const std::size_t end = i + 1 < all.size() ? all[i + 1] : allEnd;
            ValueMap entry;
            if (readPrefix(head + bytes.substr(all[i], end - all[i]), std::string::npos, entry)) {
                for (auto& [key, value] : entry) best[key] = std::move(value);
            }
        }
        return best;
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
