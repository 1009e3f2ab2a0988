#include "platform/app/StateSections.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, StateSectionProvider>& providers() {
    static std::map<std::string, StateSectionProvider> all;
    return all;
}
}  // namespace

void setStateSection(const std::string& name, StateSectionProvider provider) {
    if (provider) {
        providers()[name] = std::move(provider);
    } else {
        providers().erase(name);
    }
}

Value getStateSection(const std::string& name) {
    auto it = providers().find(name);
    if (it == providers().end() || !it->second) return Value();
    return it->second();
}

std::vector<std::string> getStateSectionNames() {
    std::vector<std::string> names;
    for (auto& [name, provider] : providers()) names.push_back(name);
    return names;
}

void removeAllStateSections() { providers().clear(); }

}  // namespace platform
