#include "DataFiles.h"

#include "harness/TestPaths.h"

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace datafiles {

std::string dataPath(const std::string& name) { return harness::dataDirectory() + "/" + name; }

Png::Png(const std::string& path) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        surface_ = s;
        cairo_surface_flush(surface_);
    } else {
        cairo_surface_destroy(s);
    }
}

Png::~Png() {
    if (surface_) cairo_surface_destroy(surface_);
}

Size Png::size() const {
    if (!surface_) return {};
    return {cairo_image_surface_get_width(surface_), cairo_image_surface_get_height(surface_)};
}

int Png::alpha(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= size().width || y >= size().height) return 0;
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    if (cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32) return 255;
    const auto* pixel = reinterpret_cast<const uint32_t*>(data + y * stride) + x;
    return int(*pixel >> 24);
}

bool Png::hasInk(const Rect& r) const {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (int x = r.x; x < r.x + r.width; ++x)
            if (alpha(x, y) > 0) return true;
    return false;
}

std::optional<Rect> parseRect(const std::string& text) {
    Rect r;
    char tail = 0;
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &r.x, &r.y, &r.width, &r.height, &tail) != 5 || tail != '}')
        return std::nullopt;
    return r;
}

std::optional<Size> parseSize(const std::string& text) {
    Size s;
    char tail = 0;
    if (std::sscanf(text.c_str(), "{%d,%d%c", &s.width, &s.height, &tail) != 3 || tail != '}') return std::nullopt;
    return s;
}

namespace {

std::string stringAt(plist_t dict, const char* key) {
    plist_t node = plist_dict_get_item(dict, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return {};
    char* value = nullptr;
    plist_get_string_val(node, &value);
    std::string out = value ? value : "";
    if (value) free(value);
    return out;
}

}  // namespace

SpriteSheetFile readSheet(const std::string& path) {
    SpriteSheetFile sheet;
    std::ifstream in(path, std::ios::binary);
    if (!in) return sheet;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        if (root) plist_free(root);
        return sheet;
    }
    plist_t frames = plist_dict_get_item(root, "frames");
    plist_t metadata = plist_dict_get_item(root, "metadata");
    if (frames && plist_get_node_type(frames) == PLIST_DICT && metadata &&
        plist_get_node_type(metadata) == PLIST_DICT) {
        sheet.readable = true;
        plist_t format = plist_dict_get_item(metadata, "format");
        if (format && plist_get_node_type(format) == PLIST_UINT) {
            uint64_t v = 0;
            plist_get_uint_val(format, &v);
            sheet.format = long(v);
        }
        sheet.textureFileName = stringAt(metadata, "textureFileName");
        sheet.realTextureFileName = stringAt(metadata, "realTextureFileName");
        if (auto size = parseSize(stringAt(metadata, "size"))) sheet.size = *size;

        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        for (;;) {
            char* key = nullptr;
            plist_t entry = nullptr;
            plist_dict_next_item(frames, it, &key, &entry);
            if (!key) break;
            SheetFrame frame;
            if (entry && plist_get_node_type(entry) == PLIST_DICT) {
                if (auto r = parseRect(stringAt(entry, "frame"))) frame.frame = *r;
                frame.offset = stringAt(entry, "offset");
                frame.sourceColorRect = stringAt(entry, "sourceColorRect");
                frame.sourceSize = stringAt(entry, "sourceSize");
                plist_t rotated = plist_dict_get_item(entry, "rotated");
                if (rotated && plist_get_node_type(rotated) == PLIST_BOOLEAN) {
                    uint8_t v = 1;
                    plist_get_bool_val(rotated, &v);
                    frame.rotated = v != 0;
                }
            }
            sheet.frames[key] = frame;
            free(key);
        }
        free(it);
    }
    plist_free(root);
    return sheet;
}

}  // namespace datafiles
