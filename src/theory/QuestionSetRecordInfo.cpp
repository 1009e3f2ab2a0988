/*
 * Summarises a stored test result as counts and per-page flags, without needing the question bank.
 * Reading a record limits its numbers to usable ranges before the object is created, while direct
 * creation takes the values as given.
 */
#include "theory/QuestionSetRecordInfo.h"

#include <algorithm>

using platform::Value;
using platform::valueAt;
using platform::ValueMap;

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

int QuestionSetRecordInfo::storedSeconds(const ValueMap& record) {
    return std::clamp(valueAt(record, "timecount").asInt(), 0, kMaxSeconds);
}

QuestionSetRecordInfo* QuestionSetRecordInfo::createFromJson(const ValueMap& record) {
    // An empty record gives null rather than a result with zero answers, so callers have to check
    // for it.
    if (record.empty()) return nullptr;
    std::vector<int> correctFlags;
    std::vector<int> essentials;
    for (const Value& answer : valueAt(record, "answerlist").asValueVector()) {
        // Answers beyond the limit are ignored, which bounds the size of both flag lists however
        // long the stored list is.
        if (correctFlags.size() == static_cast<std::size_t>(kMaxQuestions)) break;
        const ValueMap& entry = answer.asValueMap();
        correctFlags.push_back(valueAt(entry, "questioncorrect").asBool() ? 1 : 0);
        // Both lists grow together, so one page number fits either of them.
        essentials.push_back(valueAt(entry, "questionessential").asBool() ? 1 : 0);
    }
    // The count cannot exceed the answers kept: a stored 40 with 30 answers becomes 30.
    const int correct = std::clamp(valueAt(record, "correctcount").asInt(), 0, static_cast<int>(correctFlags.size()));
    return create(correct, storedSeconds(record), correctFlags, valueAt(record, "finalpassed").asBool(), essentials);
}

bool QuestionSetRecordInfo::isAnswerCorrectAtPage(int page) const {
    // A page without an answer entry counts as correct, so it is not reported as a mistake.
    if (page < 0 || page >= questionCount()) return true;
    return answerCorrectFlags[static_cast<std::size_t>(page)] != 0;
}

bool QuestionSetRecordInfo::isEssentialQuestionAtPage(int page) const {
    // Checked against its own size, because create() accepts flag lists of different lengths.
    if (page < 0 || page >= static_cast<int>(essentialFlags.size())) return false;
    return essentialFlags[static_cast<std::size_t>(page)] != 0;
}
