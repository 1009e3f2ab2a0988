/*
 * Renders a node tree to text through the shared writer template, either indented by two spaces or
 * compact, and copies the buffer by its size.
 */
#include "platform/scene/NodeDump.h"

namespace platform {

std::string dumpNodeTree(const Node& node, bool pretty) {
    rapidjson::StringBuffer buffer;
    if (pretty) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        writeNodeJson(writer, node);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writeNodeJson(writer, node);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace platform
