#include "platform/io/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/io/BinaryPropertyListCheck.h"
#include "platform/io/XmlPropertyListReader.h"

namespace platform {

namespace {

// libplist keeps every integer as 64 unsigned bits but reads and writes the text signed,
// so a cast in each direction carries negative numbers through.
Value fromPlist(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_UID: {
            uint64_t u = 0;
            plist_get_uid_val(node, &u);
            return Value(static_cast<long long>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            // By pointer and length: the copying getter aborts on a NUL inside.
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return Value(text ? std::string(text, length) : std::string());
        }
        case PLIST_KEY: {
            // Only dictionary keys are keys in a binary list, checked to hold no NUL.
            char* text = nullptr;
            plist_get_key_val(node, &text);
            Value result(text ? std::string(text) : std::string());
            std::free(text);
            return result;
        }
        case PLIST_ARRAY: {
            // Walked with the iterator: fetching by index walks the list each time.
            ValueVector items;
            items.reserve(plist_array_get_size(node));
            plist_array_iter it = nullptr;
            plist_array_new_iter(node, &it);
            for (;;) {
                plist_t child = nullptr;
                plist_array_next_item(node, it, &child);
                if (!child) break;
                Value item = fromPlist(child);
                if (!item.isNull()) items.push_back(std::move(item));
            }
            std::free(it);
            return Value(std::move(items));
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                Value value = fromPlist(item);
                if (key && !value.isNull()) map[key] = std::move(value);
                std::free(key);
            }
            std::free(it);
            return Value(std::move(map));
        }
        default:
            // Dates and raw data have no Value form; they are left out.
            return Value();
    }
}

// The XML form is written directly: for a results file of every set this is several times
// faster than building a libplist tree first, and libplist still reads every file back.
void appendEscaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default:
                // XML 1.0 cannot hold other control characters at all; they are left out.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') break;
                out += c;
        }
    }
}

void appendIndent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth), '\t'); }

void appendValue(std::string& out, const Value& value, int depth);

void appendVector(std::string& out, const ValueVector& items, int depth) {
    bool any = false;
    for (const Value& item : items) {
        if (item.isNull()) continue;
        if (!any) out += "<array>\n";
        any = true;
        appendIndent(out, depth + 1);
        appendValue(out, item, depth + 1);
    }
    if (!any) {
        out += "<array/>\n";
        return;
    }
    appendIndent(out, depth);
    out += "</array>\n";
}

void appendMap(std::string& out, const ValueMap& map, int depth) {
    bool any = false;
    for (const auto& [key, item] : map) {
        if (item.isNull()) continue;
        if (!any) out += "<dict>\n";
        any = true;
        appendIndent(out, depth + 1);
        out += "<key>";
        appendEscaped(out, key);
        out += "</key>\n";
        appendIndent(out, depth + 1);
        appendValue(out, item, depth + 1);
    }
    if (!any) {
        out += "<dict/>\n";
        return;
    }
    appendIndent(out, depth);
    out += "</dict>\n";
}

// Shortest text that reads back as the same number.
void appendReal(std::string& out, double d, bool single) {
    if (std::isnan(d)) {
        out += "<real>nan</real>\n";
        return;
    }
    if (std::isinf(d)) {
        out += d > 0 ? "<real>+infinity</real>\n" : "<real>-infinity</real>\n";
        return;
    }
    char buffer[40];
    for (int digits = single ? 6 : 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, d);
        const bool same = single ? std::strtof(buffer, nullptr) == static_cast<float>(d) : std::strtod(buffer, nullptr) == d;
        if (same) break;
    }
    out += "<real>";
    out += buffer;
    out += "</real>\n";
}

void appendValue(std::string& out, const Value& value, int depth) {
    char buffer[48];
    switch (value.getType()) {
        case Value::Type::Bool: out += value.asBool() ? "<true/>\n" : "<false/>\n"; break;
        case Value::Type::Int:
            std::snprintf(buffer, sizeof buffer, "<integer>%lld</integer>\n", value.asInt64());
            out += buffer;
            break;
        case Value::Type::Float: appendReal(out, value.asFloat(), true); break;
        case Value::Type::Double: appendReal(out, value.asDouble(), false); break;
        case Value::Type::String:
            out += "<string>";
            appendEscaped(out, value.asString());
            out += "</string>\n";
            break;
        case Value::Type::Vector: appendVector(out, value.asValueVector(), depth); break;
        case Value::Type::Map: appendMap(out, value.asValueMap(), depth); break;
        case Value::Type::Null: break;
    }
}

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
constexpr const char* kFooter = "</plist>\n";

}  // namespace

namespace {

/// What both readers refuse, and binary lists; null when the text is for the XML reader.
bool readAsBinaryOrRefuse(std::string_view bytes, std::string* error, Value& result) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        if (error) *error = bytes.empty() ? "empty" : "too large";
        return true;
    }
    const auto size = static_cast<uint32_t>(bytes.size());
    if (plist_is_binary(bytes.data(), size)) {
        if (!checkBinaryPropertyList(bytes, error)) return true;
        plist_t root = nullptr;
        plist_from_bin(bytes.data(), size, &root);
        if (!root) {
            if (error) *error = "not a binary property list";
            return true;
        }
        result = fromPlist(root);
        plist_free(root);
        return true;
    }
    // XML cannot hold a NUL byte, and one inside a string or key used to stop the app.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
        if (error) *error = "NUL byte at offset " + std::to_string(nul);
        return true;
    }
    return false;
}

}  // namespace

Value parsePropertyList(std::string_view bytes, std::string* error) {
    Value result;
    if (readAsBinaryOrRefuse(bytes, error, result)) return result;
    return readXmlPropertyList(bytes, error);
}

Value parsePropertyList(std::string&& bytes, std::string* error) {
    Value result;
    if (readAsBinaryOrRefuse(bytes, error, result)) return result;
    return readXmlPropertyListInPlace(bytes, error);
}

std::string serializePropertyList(const ValueMap& root) {
    std::string out = kHeader;
    appendMap(out, root, 0);
    return out + kFooter;
}

std::string serializePropertyList(const ValueVector& root) {
    std::string out = kHeader;
    appendVector(out, root, 0);
    return out + kFooter;
}

}  // namespace platform
