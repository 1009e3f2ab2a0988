// Writes a node tree as JSON for scene dumps: class, name, tag, z order, position, anchor,
// size, box (in scene coordinates), scale, rotation, visibility, opacity, colour, the class's
// own fields (Node::addDumpFields) and the children in draw order.
#pragma once

#include <cmath>
#include <string>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/base/Value.h"
#include "platform/scene/Node.h"

namespace platform {

/// A number JSON can hold (RapidJSON refuses NaN and infinities; they are written as 0).
inline double jsonNumber(double v) { return std::isfinite(v) ? v : 0.0; }

/// Writes a platform Value as JSON (maps as objects, vectors as arrays).
template <class Writer>
void writeValueJson(Writer& writer, const Value& value) {
    switch (value.getType()) {
        case Value::Type::Null: writer.Null(); break;
        case Value::Type::Bool: writer.Bool(value.asBool()); break;
        case Value::Type::Int: writer.Int64(value.asInt64()); break;
        case Value::Type::Float:
        case Value::Type::Double: writer.Double(jsonNumber(value.asDouble())); break;
        case Value::Type::String: {
            std::string text = value.asString();
            writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case Value::Type::Vector:
            writer.StartArray();
            for (const Value& item : value.asValueVector()) writeValueJson(writer, item);
            writer.EndArray();
            break;
        case Value::Type::Map:
            writer.StartObject();
            for (const auto& [key, item] : value.asValueMap()) {
                writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
                writeValueJson(writer, item);
            }
            writer.EndObject();
            break;
    }
}

/// Writes one NODE object (and its subtree) into an open RapidJSON writer.
template <class Writer>
void writeNodeJson(Writer& writer, const Node& node) {
    auto number = [&writer](double v) { writer.Double(jsonNumber(v)); };
    auto pair = [&](const char* key, double a, double b) {
        writer.Key(key);
        writer.StartArray();
        number(a);
        number(b);
        writer.EndArray();
    };
    writer.StartObject();
    writer.Key("class");
    writer.String(node.getClassName());
    writer.Key("name");
    writer.String(node.getName().c_str(), static_cast<rapidjson::SizeType>(node.getName().size()));
    writer.Key("tag");
    writer.Int(node.getTag());
    writer.Key("z");
    writer.Int(node.getLocalZOrder());
    writer.Key("x");
    number(node.getPositionX());
    writer.Key("y");
    number(node.getPositionY());
    pair("anchor", node.getAnchorPoint().x, node.getAnchorPoint().y);
    pair("size", node.getContentSize().width, node.getContentSize().height);
    Rect box = node.getWorldBoundingBox();
    writer.Key("box");
    writer.StartArray();
    number(box.origin.x);
    number(box.origin.y);
    number(box.size.width);
    number(box.size.height);
    writer.EndArray();
    pair("scale", node.getScaleX(), node.getScaleY());
    writer.Key("rotation");
    number(node.getRotation());
    writer.Key("visible");
    writer.Bool(node.isVisible());
    writer.Key("opacity");
    writer.Int(node.getOpacity());
    const Color3B& color = node.getColor();
    writer.Key("color");
    writer.StartArray();
    writer.Int(color.r);
    writer.Int(color.g);
    writer.Int(color.b);
    writer.EndArray();
    ValueMap fields;
    node.addDumpFields(fields);
    for (const auto& [key, value] : fields) {
        if (key == "children") continue;
        writer.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writeValueJson(writer, value);
    }
    writer.Key("children");
    writer.StartArray();
    for (const Node* child : node.getChildren()) writeNodeJson(writer, *child);
    writer.EndArray();
    writer.EndObject();
}

/// The NODE JSON of a tree as text.
std::string dumpNodeTree(const Node& node, bool pretty = true);

}  // namespace platform
