#include "desktop/StateDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <filesystem>
#include <system_error>

#include "desktop/HostState.h"
#include "platform/app/StateSections.h"
#include "platform/io/FileUtils.h"
#include "platform/scene/Director.h"
#include "platform/scene/NodeDump.h"
#include "platform/scene/Scene.h"

namespace desktop {

namespace {
// The system fills these through platform::setStateSection; null until it does.
const char* const kSystemSections[] = {"game", "drive"};
}  // namespace

std::string buildStateDump(double seconds) {
    auto* director = platform::Director::getInstance();
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    auto pair = [&writer](const char* key, platform::Size size) {
        writer.Key(key);
        writer.StartArray();
        writer.Double(platform::jsonNumber(size.width));
        writer.Double(platform::jsonNumber(size.height));
        writer.EndArray();
    };
    writer.StartObject();
    writer.Key("time");
    writer.Double(platform::jsonNumber(seconds));
    pair("frame", director->getFrameSize());
    pair("visible", director->getVisibleSize());
    writer.Key("scene");
    if (platform::Scene* scene = director->getRunningScene()) {
        platform::writeNodeJson(writer, *scene);
    } else {
        writer.Null();
    }
    writer.Key("host");
    platform::writeValueJson(writer, HostState::getInstance().toValue());
    for (const char* name : kSystemSections) {
        writer.Key(name);
        platform::writeValueJson(writer, platform::getStateSection(name));
    }
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool writeStateDump(const std::string& path, double seconds) {
    std::error_code ec;
    // The file service takes relative paths under the writable folder; the user means here.
    std::filesystem::path target = std::filesystem::absolute(path, ec);
    if (ec) return false;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    return platform::FileUtils::getInstance()->writeStringToFile(buildStateDump(seconds), target.string());
}

}  // namespace desktop
