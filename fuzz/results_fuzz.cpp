// The results file on any bytes: read as at start (with the salvage of a damaged file), and
// every record turned into what the set list, the result dialog and the review show.
#include "FuzzSupport.h"
#include "platform/io/StoredFile.h"
#include "theory/QuestionItem.h"
#include "theory/QuestionSetRecordInfo.h"

using platform::Value;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scratchFolder();
    platform::StoredDictionary stored = platform::interpretStoredBytes(fuzz::bytesOf(data, size));
    for (const auto& [key, record] : stored.values) {
        if (record.getType() != Value::Type::Map) continue;
        if (QuestionSetRecordInfo* info = QuestionSetRecordInfo::createFromJson(record.asValueMap())) {
            for (int page = -1; page <= info->questionCount(); ++page) {
                info->isAnswerCorrectAtPage(page);
                info->isEssentialQuestionAtPage(page);
            }
        }
        QuestionSetRecordInfo::storedSeconds(record.asValueMap());
        QuestionItem* item = QuestionItem::create();
        item->answerOptions = {"a", "b", "c", "d"};
        for (const Value& answer : platform::valueAt(record.asValueMap(), "answerlist").asValueVector()) {
            item->setAnswerResultFromJson(answer.asValueMap());
        }
    }
    fuzz::endInput();
    return 0;
}
