// The settings file on any bytes: read as the settings store reads it at start, and its two
// settings taken as the game manager takes them.
#include "FuzzSupport.h"
#include "platform/io/StoredFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    platform::StoredDictionary stored = platform::interpretStoredBytes(fuzz::bytesOf(data, size));
    for (const char* key : {"countforAd", "enable_dark_mode"}) {
        const platform::Value& value = platform::valueAt(stored.values, key);
        value.asInt();
        value.asBool();
    }
    fuzz::endInput();
    return 0;
}
