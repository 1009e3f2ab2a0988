#include "platform/app/ApplicationFactory.h"

#include <utility>

namespace platform {

namespace {
ApplicationFactory& registeredFactory() {
    static ApplicationFactory factory;
    return factory;
}
}  // namespace

void setApplicationFactory(ApplicationFactory factory) { registeredFactory() = std::move(factory); }

__attribute__((weak)) Application* createApplication() {
    auto& factory = registeredFactory();
    return factory ? factory() : nullptr;
}

}  // namespace platform
