#include "desktop/LibraryNoise.h"

#include <dlfcn.h>

namespace desktop {

namespace {

// ALSA's error handler type; ALSA's headers are not needed for a library SDL loads itself.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceLibraryNoise() {
    // SDL loads libasound at run time; the same instance then has the quiet handler.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL)) {
        using SetHandler = int (*)(AlsaErrorHandler);
        if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&ignoreAlsaError);
        // Kept loaded: SDL's own dlopen finds this instance.
    }
}

}  // namespace desktop
