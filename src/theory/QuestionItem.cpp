/*
 * Keeps the answer state of one question: a selection comes in, is graded against the correct
 * indexes from the bank, and the verdict is stored beside it. Saving writes that stored verdict,
 * and restoring takes it back from the record without grading again. The essential mark is written
 * to the record but not read back, because composing the set decides it.
 */
#include "theory/QuestionItem.h"

#include <algorithm>

using platform::Value;
using platform::ValueMap;
using platform::ValueVector;

QuestionItem* QuestionItem::create() { return platform::createRef<QuestionItem>(); }

QuestionItem::~QuestionItem() = default;

void QuestionItem::prepareForNewSession() {
    answerSelected.clear();
    questionCorrect = false;
}

void QuestionItem::setAnswerIndexes(const ValueVector& values) {
    // A new selection replaces the earlier one, so answering a page again does not add up.
    answerSelected.clear();
    answerSelected.reserve(values.size());
    for (const Value& value : values) answerSelected.push_back(value.asInt());
    questionCorrect = verifyAnswers(values);
}

bool QuestionItem::verifyAnswers(const ValueVector& values) const {
    // The order of selection does not matter: with correct indexes {0, 2}, the values {2, 0} pass,
    // while {0} fails on the count before any value is looked at.
    if (values.size() != correctIndexes.size()) return false;
    for (const Value& value : values) {
        if (!containInArray(value.asInt(), correctIndexes)) return false;
    }
    return true;
}

bool QuestionItem::isCorrectIndex(int index) const { return containInArray(index, correctIndexes); }

bool QuestionItem::didCheckedAtIndex(int index) const { return containInArray(index, answerSelected); }

ValueMap QuestionItem::generateJsonValue() const {
    ValueVector selected;
    selected.reserve(answerSelected.size());
    for (int index : answerSelected) selected.emplace_back(index);
    return ValueMap{
        {"questioncorrect", Value(questionCorrect)},
        {"questionessential", Value(questionEssential)},
        {"answerselected", Value(std::move(selected))},
    };
}

void QuestionItem::setAnswerResultFromJson(const ValueMap& record) {
    // A record missing a key reads as unanswered and wrong: nothing is shown as right that
    // the record does not say was right.
    questionCorrect = platform::valueAt(record, "questioncorrect").asBool();
    answerSelected = storedSelection(record);
}

std::vector<int> QuestionItem::storedSelection(const ValueMap& record) {
    // Only option indexes ("A" to "D") are kept, each once, whatever the stored list holds.
    std::vector<int> selected;
    for (const Value& value : platform::valueAt(record, "answerselected").asValueVector()) {
        const int index = value.asInt();
        // The limits hold for damaged records too: a stored list 2, 7, 2, 0 is restored as 2, 0.
        if (index < 0 || index >= kMaxOptions || containInArray(index, selected)) continue;
        selected.push_back(index);
        if (selected.size() == static_cast<std::size_t>(kMaxOptions)) break;
    }
    return selected;
}

bool QuestionItem::containInArray(int value, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
