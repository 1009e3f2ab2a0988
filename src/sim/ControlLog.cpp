#include "sim/ControlLog.h"

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

using platform::Value;
using platform::ValueMap;
using platform::ValueVector;

namespace {

constexpr const char* kRowKeys[] = {"x", "y", "rotate", "angle"};

/// The number under `key`, or nullptr.
const Value* numberAt(const ValueMap& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || !it->second.isNumber()) return nullptr;
    return &it->second;
}

/// Whether `row` holds a number under each row key, in one pass over the row: a lookup per
/// key made the check a large part of loading a long log.
bool hasEveryNumber(const ValueMap& row) {
    unsigned found = 0;
    for (const auto& [key, value] : row) {
        if (!value.isNumber()) continue;
        if (key.size() == 1 && (key[0] == 'x' || key[0] == 'y')) found |= key[0] == 'x' ? 1u : 2u;
        else if (key == "rotate") found |= 4u;
        else if (key == "angle") found |= 8u;
    }
    return found == 15u;
}

}  // namespace

ValueVector loadControlLogFile(const std::string& fullPath) {
    auto* files = platform::FileUtils::getInstance();
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        platform::log("############ Control log %s not found: no replay", fullPath.c_str());
        return {};
    }
    ValueMap root = files->getValueMapFromFile(fullPath);
    auto it = root.find(kControlLogRowsKey);
    if (it == root.end() || it->second.getType() != Value::Type::Vector) {
        platform::log("############ Control log %s has no rows under \"1\": no replay", fullPath.c_str());
        return {};
    }
    ValueVector rows = std::move(it->second.asValueVector());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].getType() != Value::Type::Map) {
            platform::log("############ Control log %s: row %zu is not a dictionary: no replay", fullPath.c_str(), i);
            return {};
        }
        const ValueMap& row = rows[i].asValueMap();
        if (hasEveryNumber(row)) continue;
        for (const char* key : kRowKeys) {
            if (!numberAt(row, key)) {
                platform::log("############ Control log %s: row %zu has no number under \"%s\": no replay",
                              fullPath.c_str(), i, key);
                return {};
            }
        }
    }
    return rows;
}

bool writeControlLogFile(const ValueVector& rows, const std::string& fullPath) {
    ValueMap root;
    root[kControlLogRowsKey] = rows;
    if (platform::FileUtils::getInstance()->writeValueMapToFile(root, fullPath)) return true;
    platform::log("############ Control log %s could not be written", fullPath.c_str());
    return false;
}

bool readControlRow(const ValueVector& rows, int index, ControlRow& row) {
    if (index < 0 || static_cast<std::size_t>(index) >= rows.size()) return false;
    const ValueMap& map = rows[static_cast<std::size_t>(index)].asValueMap();
    const Value* x = numberAt(map, "x");
    const Value* y = numberAt(map, "y");
    const Value* rotate = numberAt(map, "rotate");
    const Value* angle = numberAt(map, "angle");
    if (!x || !y || !rotate || !angle) return false;
    row.x = x->asFloat();
    row.y = y->asFloat();
    row.rotate = rotate->asFloat();
    row.angle = angle->asFloat();
    return true;
}

Value makeControlRow(float x, float y, float rotate, float angle) {
    return Value(ValueMap{{"x", Value(x)}, {"y", Value(y)}, {"rotate", Value(rotate)}, {"angle", Value(angle)}});
}
