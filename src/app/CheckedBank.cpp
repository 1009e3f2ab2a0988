#include "app/CheckedBank.h"

#include <sys/stat.h>

#include <optional>
#include <utility>

#include "platform/base/Log.h"

namespace app {

namespace {

/// What tells one state of a file from another without reading it.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileStamp& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

std::optional<FileStamp> stampOf(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

struct KeptBank {
    FileStamp stamp;
    QuestionDictionary bank;
    std::vector<std::string> logLines;
};

std::optional<KeptBank>& kept() {
    static std::optional<KeptBank> bank;
    return bank;
}

}  // namespace

void keepCheckedBank(const std::string& path, QuestionDictionary bank, std::vector<std::string> logLines) {
    kept().reset();
    if (const std::optional<FileStamp> stamp = stampOf(path))
        kept() = KeptBank{*stamp, std::move(bank), std::move(logLines)};
}

bool takeCheckedBank(const std::string& path, QuestionDictionary& bank) {
    std::optional<KeptBank>& slot = kept();
    const bool unchanged = slot && stampOf(path) == slot->stamp;
    if (unchanged) {
        // The lines the check heard are the ones this load would have logged.
        for (const std::string& line : slot->logLines) platform::log("%s", line.c_str());
        bank = std::move(slot->bank);
    }
    slot.reset();
    return unchanged;
}

}  // namespace app
