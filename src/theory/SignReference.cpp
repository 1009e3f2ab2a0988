#include "theory/SignReference.h"

#include <optional>

#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"

using platform::valueAt;

namespace {
std::optional<SignReference>& cached() {
    static std::optional<SignReference> reference;
    return reference;
}
}  // namespace

const SignReference& SignReference::shared() {
    auto& reference = cached();
    if (!reference) {
        auto* files = platform::FileUtils::getInstance();
        const std::string path = files->fullPathForFilename(kFileName);
        reference = path.empty() ? SignReference() : fromValueMap(files->getValueMapFromFile(path));
        if (reference->signCount() == 0)
            platform::log("################# road-sign reference %s missing or empty", kFileName);
    }
    return *reference;
}

void SignReference::resetForTesting() { cached().reset(); }

SignReference SignReference::fromValueMap(const platform::ValueMap& root) {
    SignReference reference;
    for (const platform::Value& groupValue : valueAt(root, "groups").asValueVector()) {
        const platform::ValueMap& group = groupValue.asValueMap();
        ReferenceSignGroup parsed;
        parsed.name = valueAt(group, "name").asString();
        for (const platform::Value& signValue : valueAt(group, "signs").asValueVector()) {
            const platform::ValueMap& sign = signValue.asValueMap();
            ReferenceSign entry{valueAt(sign, "code").asString(), valueAt(sign, "name").asString(),
                                valueAt(sign, "effect").asString(), valueAt(sign, "frame").asString()};
            if (entry.code.empty() || entry.name.empty()) continue;
            parsed.signs.push_back(std::move(entry));
        }
        if (!parsed.name.empty() && !parsed.signs.empty()) reference.groups_.push_back(std::move(parsed));
    }
    return reference;
}

std::size_t SignReference::signCount() const {
    std::size_t count = 0;
    for (const ReferenceSignGroup& group : groups_) count += group.signs.size();
    return count;
}
