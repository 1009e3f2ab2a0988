#include "theory/QuestionSetRecordInfo.h"

using platform::Value;
using platform::ValueMap;
using platform::valueAt;

QuestionSetRecordInfo* QuestionSetRecordInfo::create(int correctCount, int timeCount,
                                                     const std::vector<int>& answerCorrectFlags, bool finalPassed,
                                                     const std::vector<int>& essentialFlags) {
    return platform::createRef<QuestionSetRecordInfo>(correctCount, timeCount, answerCorrectFlags, finalPassed,
                                                      essentialFlags);
}

bool QuestionSetRecordInfo::init(int correct, int time, const std::vector<int>& correctFlags, bool passed,
                                 const std::vector<int>& essentials) {
    correctCount = correct;
    timeCount = time;
    answerCorrectFlags = correctFlags;
    finalPassed = passed;
    essentialFlags = essentials;
    return true;
}

QuestionSetRecordInfo::~QuestionSetRecordInfo() = default;

QuestionSetRecordInfo* QuestionSetRecordInfo::createFromJson(const ValueMap& record) {
    if (record.empty()) return nullptr;
    std::vector<int> correctFlags;
    std::vector<int> essentials;
    for (const Value& answer : valueAt(record, "answerlist").asValueVector()) {
        const ValueMap& entry = answer.asValueMap();
        correctFlags.push_back(valueAt(entry, "questioncorrect").asBool() ? 1 : 0);
        essentials.push_back(valueAt(entry, "questionessential").asBool() ? 1 : 0);
    }
    return create(valueAt(record, "correctcount").asInt(), valueAt(record, "timecount").asInt(), correctFlags,
                  valueAt(record, "finalpassed").asBool(), essentials);
}

bool QuestionSetRecordInfo::isAnswerCorrectAtPage(int page) const {
    if (page < 0 || page >= questionCount()) return true;
    return answerCorrectFlags[static_cast<std::size_t>(page)] != 0;
}

bool QuestionSetRecordInfo::isEssentialQuestionAtPage(int page) const {
    if (page < 0 || page >= static_cast<int>(essentialFlags.size())) return false;
    return essentialFlags[static_cast<std::size_t>(page)] != 0;
}
