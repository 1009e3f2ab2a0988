// Named sections of the program's state that the system contributes to the desktop scene
// dump ("game", "drive"): each provider returns a Value (a null Value writes JSON null).
// Providers run on the main thread when a dump is written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace platform {

using StateSectionProvider = std::function<Value()>;

/// Installs (or, with an empty provider, removes) the provider of section `name`.
void setStateSection(const std::string& name, StateSectionProvider provider);
/// The section's current value; null when no provider is installed.
Value getStateSection(const std::string& name);
/// Names with a provider, sorted.
std::vector<std::string> getStateSectionNames();
void removeAllStateSections();

}  // namespace platform
