// The study history file on any bytes: read as the hub reads it, then everything the hub, the
// study pages and the statistics compute from it; the sign reference's reader on the same
// dictionary.
#include "FuzzSupport.h"
#include "app/StudyProgress.h"
#include "app/StudyStatistics.h"
#include "platform/io/FileUtils.h"
#include "platform/io/StoredFile.h"
#include "theory/SignReference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder());
    const platform::StoredDictionary stored = platform::interpretStoredBytes(fuzz::bytesOf(data, size));
    StudyProgress* progress = StudyProgress::getInstance();
    if (progress->fromValueMap(stored.values)) {
        for (const std::string& id : progress->wrongQuestionIds()) progress->find(id);
        progress->bookmarkedIds();
        classStatistics(stored.values, progress->attempts());
        progress->toValueMap();
    }
    SignReference::fromValueMap(stored.values).signCount();
    fuzz::endInput();
    return 0;
}
