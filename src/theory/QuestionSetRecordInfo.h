// The read-only view of a stored set result that the set list and the result dialog use.
#pragma once

#include <vector>

#include "platform/base/Ref.h"
#include "platform/base/Value.h"

class QuestionSetRecordInfo : public platform::Ref {
public:
    /// Stored values are held to what a real test can produce, so that a damaged record shows
    /// as a sensible one: at most the longest test's questions, at most 99:59 of time.
    static constexpr int kMaxQuestions = 60;
    static constexpr int kMaxSeconds = 5999;
    /// The stored "timecount" of a record, held to 0 .. kMaxSeconds.
    static int storedSeconds(const platform::ValueMap& record);

    static QuestionSetRecordInfo* create(int correctCount, int timeCount, const std::vector<int>& answerCorrectFlags,
                                         bool finalPassed, const std::vector<int>& essentialFlags);
    /// None for an empty record.
    static QuestionSetRecordInfo* createFromJson(const platform::ValueMap& record);

    QuestionSetRecordInfo() = default;
    bool init(int correctCount, int timeCount, const std::vector<int>& answerCorrectFlags, bool finalPassed,
              const std::vector<int>& essentialFlags);
    ~QuestionSetRecordInfo() override;

    int correctCount = 0;
    int timeCount = 0;
    bool finalPassed = false;
    std::vector<int> answerCorrectFlags;
    std::vector<int> essentialFlags;

    int questionCount() const { return static_cast<int>(answerCorrectFlags.size()); }
    /// The page's flag; true for a page outside the record.
    bool isAnswerCorrectAtPage(int page) const;
    /// The page's flag; false for a page outside the record.
    bool isEssentialQuestionAtPage(int page) const;
};
