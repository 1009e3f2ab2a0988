#include "platform/io/SettingsStore.h"

#include "platform/io/FileUtils.h"

namespace platform {

namespace {
SettingsStore* gInstance = nullptr;
}

SettingsStore* SettingsStore::getInstance() {
    if (!gInstance) gInstance = new SettingsStore();
    return gInstance;
}

void SettingsStore::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

std::string SettingsStore::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void SettingsStore::load() {
    if (loaded_) return;
    loaded_ = true;
    std::string path = filePath();
    if (FileUtils::getInstance()->isFileExist(path)) values_ = FileUtils::getInstance()->getValueMapFromFile(path);
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) {
    load();
    const Value& value = valueAt(values_, key);
    return value.isNull() ? defaultValue : value.asBool();
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    load();
    const Value& value = valueAt(values_, key);
    return value.isNull() ? defaultValue : value.asInt();
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    load();
    values_[key] = Value(value);
    dirty_ = true;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    load();
    values_[key] = Value(value);
    dirty_ = true;
}

bool SettingsStore::flush() {
    load();
    if (!FileUtils::getInstance()->writeValueMapToFile(values_, filePath())) return false;
    dirty_ = false;
    return true;
}

}  // namespace platform
