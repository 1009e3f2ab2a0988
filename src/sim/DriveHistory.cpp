#include "sim/DriveHistory.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

namespace drive_history {

namespace {

constexpr const char* kReportsKey = "reports";

/// "drive_history.unreadable-20261224-1520.plist", with a counter when that name is taken.
std::string asideName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string dir = platform::FileUtils::getInstance()->getWritablePath();
    std::string name = dir + "drive_history.unreadable-" + stamp + ".plist";
    for (int n = 2; std::filesystem::exists(name); ++n)
        name = dir + "drive_history.unreadable-" + stamp + "-" + std::to_string(n) + ".plist";
    return name;
}

void keepAside(const std::string& file, bool* keptAside) {
    const std::string aside = asideName();
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        platform::log("################# Drive history %s is unreadable and could not be kept aside (%s)",
                      file.c_str(), error.message().c_str());
    } else {
        platform::log("################# Drive history %s is unreadable: kept aside as %s", file.c_str(),
                      aside.c_str());
    }
    if (keptAside) *keptAside = true;
}

}  // namespace

std::string path() { return platform::FileUtils::getInstance()->getWritablePath() + kFileName; }

std::vector<DriveReport> load(bool* keptAside) {
    std::vector<DriveReport> reports;
    auto* files = platform::FileUtils::getInstance();
    const std::string file = path();
    if (!files->isFileExist(file)) return reports;
    const platform::ValueMap root = files->getValueMapFromFile(file);
    auto it = root.find(kReportsKey);
    bool readable = it != root.end() && it->second.getType() == platform::Value::Type::Vector;
    if (readable) {
        for (const platform::Value& value : it->second.asValueVector()) {
            DriveReport report;
            if (fromValue(value, report)) reports.push_back(std::move(report));
            else readable = false;
        }
    }
    if (!readable) keepAside(file, keptAside);
    return reports;
}

bool append(const DriveReport& report, bool* keptAside) {
    std::vector<DriveReport> reports = load(keptAside);
    reports.push_back(report);
    const std::size_t drop = reports.size() > kMaxReports ? reports.size() - kMaxReports : 0;
    platform::ValueVector stored;
    for (std::size_t i = drop; i < reports.size(); ++i) stored.push_back(toValue(reports[i]));
    if (!platform::FileUtils::getInstance()->writeValueMapToFile({{kReportsKey, std::move(stored)}}, path())) {
        platform::log("################# Drive history could not be saved to %s", path().c_str());
        return false;
    }
    return true;
}

}  // namespace drive_history
