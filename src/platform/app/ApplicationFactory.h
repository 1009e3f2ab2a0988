// How a program (the desktop `vord`, the Android library, a test host) gets the system's
// application object without the platform knowing the system: the system either defines
// `platform::createApplication()` itself, or registers a factory at run time.
#pragma once

#include <functional>

namespace platform {

class Application;

using ApplicationFactory = std::function<Application*()>;

/// Installs the factory `createApplication` uses when the system does not define it;
/// an empty factory removes it.
void setApplicationFactory(ApplicationFactory factory);

/// Makes the application object (the caller owns it and deletes it at the end). The
/// platform's own definition is weak: a definition in the system replaces it at link time;
/// otherwise it calls the registered factory, or returns none when there is no factory.
Application* createApplication();

/// Registers a factory from a static object (`static ApplicationRegistrar r([]{ return new App; });`).
/// The object file holding it must be linked in directly, not pulled from a static library.
struct ApplicationRegistrar {
    explicit ApplicationRegistrar(ApplicationFactory factory) { setApplicationFactory(std::move(factory)); }
};

}  // namespace platform
