// The headless script parser on any text; an error message is built for every rejected script.
#include "FuzzSupport.h"
#include "desktop/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    const desktop::Script script = desktop::parseScript(fuzz::bytesOf(data, size));
    if (script.error) desktop::describeScriptError("fuzz.vord", *script.error);
    return 0;
}
