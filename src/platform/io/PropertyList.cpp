#include "platform/io/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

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
        case PLIST_STRING:
        case PLIST_KEY: {
            char* text = nullptr;
            if (plist_get_node_type(node) == PLIST_KEY) plist_get_key_val(node, &text);
            else plist_get_string_val(node, &text);
            Value result(text ? std::string(text) : std::string());
            std::free(text);
            return result;
        }
        case PLIST_ARRAY: {
            ValueVector items;
            uint32_t count = plist_array_get_size(node);
            items.reserve(count);
            for (uint32_t i = 0; i < count; ++i) {
                Value item = fromPlist(plist_array_get_item(node, i));
                if (!item.isNull()) items.push_back(std::move(item));
            }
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

}  // namespace

Value parsePropertyList(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return Value();
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root) return Value();
    Value result = fromPlist(root);
    plist_free(root);
    return result;
}

}  // namespace platform
