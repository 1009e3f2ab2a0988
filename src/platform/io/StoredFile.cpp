#include "platform/io/StoredFile.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"
#include "platform/io/PropertyList.h"
#include "platform/io/PropertyListSalvage.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kKeptMarker = ".unreadable-";
constexpr const char* kTemporaryMarker = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // the XXXXXX that mkstemp fills in

// A kept copy of the same bytes already exists beside `path`.
std::string existingKeptCopy(const std::string& path, const std::string& bytes) {
    const fs::path target(path);
    const std::string prefix = target.filename().string() + kKeptMarker;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(error) || entry.file_size(error) != bytes.size()) continue;
        if (FileUtils::getInstance()->getStringFromFile(entry.path().string()) == bytes) return entry.path().string();
    }
    return {};
}

std::string keepCopy(const std::string& path, const std::string& bytes) {
    if (std::string existing = existingKeptCopy(path, bytes); !existing.empty()) {
        log("%s: its unreadable content is already kept as %s", path.c_str(), existing.c_str());
        return existing;
    }
    std::string kept = keptNameFor(path, std::time(nullptr));
    struct stat info {};
    for (int n = 2; ::stat(kept.c_str(), &info) == 0; ++n)
        kept = keptNameFor(path, std::time(nullptr)) + "-" + std::to_string(n);
    if (!FileUtils::getInstance()->writeStringToFile(bytes, kept)) {
        log("%s: could not keep its unreadable content aside", path.c_str());
        return {};
    }
    log("%s is unreadable; its content is kept as %s", path.c_str(), kept.c_str());
    return kept;
}

bool isTemporaryName(const std::string& name) {
    const std::size_t marker = name.rfind(kTemporaryMarker);
    if (marker == std::string::npos || marker == 0) return false;
    const std::size_t suffix = marker + std::char_traits<char>::length(kTemporaryMarker);
    if (name.size() - suffix != kTemporarySuffixLength) return false;
    for (std::size_t i = suffix; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// An interrupted write of one of `storedNames` or of a kept copy of one of them.
bool isTemporaryOfOneOf(const std::string& name, const std::vector<std::string>& storedNames) {
    if (!isTemporaryName(name)) return false;
    const std::string target = name.substr(0, name.rfind(kTemporaryMarker));
    for (const std::string& stored : storedNames) {
        if (target == stored || target.rfind(stored + kKeptMarker, 0) == 0) return true;
    }
    return false;
}

}  // namespace

std::string keptNameFor(const std::string& path, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return path + kKeptMarker + stamp;
}

StoredDictionary interpretStoredBytes(const std::string& bytes) {
    StoredDictionary result;
    Value root = parsePropertyList(bytes);
    if (root.getType() == Value::Type::Map) {
        result.values = std::move(root.asValueMap());
    } else {
        result.unreadable = true;
        result.values = salvagePropertyListEntries(bytes);
    }
    return result;
}

StoredDictionary readStoredDictionary(const std::string& path) {
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return {};
    const std::string bytes = files->getStringFromFile(path);
    StoredDictionary result = interpretStoredBytes(bytes);
    if (!result.unreadable) return result;
    log("%s is not a readable property-list dictionary (%zu bytes); %zu whole entries read from it", path.c_str(),
        bytes.size(), result.values.size());
    result.keptPath = keepCopy(path, bytes);
    return result;
}

std::string keepStoredFileAside(const std::string& path) {
    const std::string bytes = FileUtils::getInstance()->getStringFromFile(path);
    log("%s does not hold what its reader expects (%zu bytes)", path.c_str(), bytes.size());
    return keepCopy(path, bytes);
}

int removeStaleTemporaryFiles(const std::string& folder, const std::vector<std::string>& storedNames) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!isTemporaryOfOneOf(name, storedNames) || !entry.is_regular_file(error)) continue;
        if (fs::remove(entry.path(), error)) {
            ++removed;
        } else {
            log("could not remove the stale temporary file %s: %s", entry.path().c_str(), error.message().c_str());
        }
    }
    if (removed > 0) log("removed %d temporary files of interrupted saves in %s", removed, folder.c_str());
    return removed;
}

}  // namespace platform
