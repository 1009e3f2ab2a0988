#include "TheoryScreensHelpers.h"

#include "platform/base/Value.h"
#include "theory/QuestionItem.h"

namespace theoryscreens {

void storeResult(int setId, int right, int seconds) {
    GameManager* manager = GameManager::getInstance();
    const bool review = manager->reviewMode;
    manager->reviewMode = false;
    ASSERT_TRUE(manager->beginNewQuestionSession(setId));
    QuestionSet* set = manager->currentQuestionSet;
    for (int page = 0; page < set->count(); ++page) {
        QuestionItem* question = set->getQuestionItemAtPage(page);
        platform::ValueVector answer;
        for (int option = 0; option < static_cast<int>(question->answerOptions.size()); ++option) {
            const bool correct = question->isCorrectIndex(option);
            if (page < right ? correct : !correct) answer.push_back(platform::Value(option));
            if (page >= right && !answer.empty()) break;
        }
        manager->saveStateAnswerForCurrentQuestion(page, answer);
    }
    manager->endQuestionSession(seconds);
    manager->reviewMode = review;
}

}  // namespace theoryscreens
