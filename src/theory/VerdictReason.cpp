#include "theory/VerdictReason.h"

#include "theory/QuestionSetRecordInfo.h"

bool essentialAnsweredWrong(const QuestionSetRecordInfo& record) {
    for (int page = 0; page < record.questionCount(); ++page)
        if (record.isEssentialQuestionAtPage(page) && !record.isAnswerCorrectAtPage(page)) return true;
    return false;
}

std::string verdictReason(const QuestionSetRecordInfo& record, int passMark) {
    if (record.finalPassed) return "Đạt";
    const bool essentialWrong = essentialAnsweredWrong(record);
    const bool tooFew = record.correctCount < passMark;
    std::string reason = "Trượt: ";
    if (essentialWrong) reason += "sai câu điểm liệt";
    if (essentialWrong && tooFew) reason += "; ";
    if (tooFew || !essentialWrong) {
        reason += "đúng " + std::to_string(record.correctCount) + "/" + std::to_string(record.questionCount()) +
                  ", cần " + std::to_string(passMark);
    }
    return reason;
}
