/*
 * Composes a test set from the bank, passes answers to its pages and turns the outcome into a
 * result record. The pages are the bank's own question objects, not copies, so marks and answers
 * set here are visible wherever the same question is used. A set has to be composed before answers
 * or a stored result are applied, since both go by page position. The final record counts verdicts
 * the questions already hold and grades nothing anew.
 */
#include "theory/QuestionSet.h"

#include "theory/QuestionSetContainer.h"
#include "theory/QuestionSetRecordInfo.h"
#include "theory/SetId.h"
#include "theory/TestConfig.h"

using platform::Value;
using platform::ValueMap;
using platform::ValueVector;

QuestionSet* QuestionSet::create() { return platform::createRef<QuestionSet>(); }

QuestionSet::~QuestionSet() = default;

bool QuestionSet::isEssentialList() const {
    return count() == 60 || (setid::isBank600(setId) && setid::classOffset(setId) == 900);
}

QuestionItem* QuestionSet::getQuestionItemAtPage(int page) const {
    // A page outside the set gives null, which makes setting answers for such a page do nothing.
    if (page < 0 || page >= count()) return nullptr;
    return questionList.at(static_cast<std::size_t>(page));
}

std::vector<QuestionItem*> QuestionSet::pagesFromBank(int setId, const QuestionDictionary& bank) {
    const int number = setid::setNumber(setId);
    const int offset = setid::classOffset(setId);
    const std::vector<std::string> ids = setid::isBank600(setId)
                                             ? QuestionSetContainer::getQuestionSet600(number, offset)
                                             : QuestionSetContainer::getQuestionSet450(number, offset);
    std::vector<QuestionItem*> pages;
    pages.reserve(ids.size());
    // An id without a question in the bank leaves no gap: later questions move up, and the set
    // becomes shorter than its list slice.
    for (const std::string& id : ids)
        if (QuestionItem* item = bank.at(id)) pages.push_back(item);
    return pages;
}

bool QuestionSet::parseQuestionListFromMapCache(int newSetId, const QuestionDictionary& bank) {
    setId = newSetId;
    questionList.clear();
    int essentialPage = -1;
    for (QuestionItem* item : pagesFromBank(newSetId, bank)) {
        // count() is read before the question is appended, so it is that question's page. With
        // bank marks on pages 4 and 12, the second overwrites the first and page 12 becomes the
        // essential one.
        if (item->essentialInBank) essentialPage = count();
        // The question may still carry the mark from another set, so it is cleared on each page
        // before one page receives it.
        item->questionEssential = false;
        questionList.pushBack(item);
    }
    if (essentialPage >= 0) questionList.at(static_cast<std::size_t>(essentialPage))->questionEssential = true;
    return true;
}

void QuestionSet::prepareForNewSession() {
    timeCount = 0;
    for (QuestionItem* item : questionList) item->prepareForNewSession();
}

void QuestionSet::setAnswerIndexesForPage(int page, const ValueVector& values) {
    if (QuestionItem* item = getQuestionItemAtPage(page)) item->setAnswerIndexes(values);
}

ValueMap QuestionSet::verifyAndGenerateDictionaryForJson(const TestConfig* config) const {
    if (config) return verifyAndGenerateDictionaryForJson(config->passMark);
    // Without a chosen class the set's own class decides the pass mark.
    TestConfig* own = TestConfig::createConfigForSetId(setId);
    const int passMark = own->passMark;
    // The pass mark is copied out first because the configuration is given up here.
    own->release();
    return verifyAndGenerateDictionaryForJson(passMark);
}

ValueMap QuestionSet::verifyAndGenerateDictionaryForJson(int passMark) const {
    int correct = 0;
    bool essentialFailed = false;
    ValueVector list;
    list.reserve(questionList.size());
    for (const QuestionItem* item : questionList) {
        if (item->questionCorrect) ++correct;
        else if (item->questionEssential) essentialFailed = true;
        list.emplace_back(item->generateJsonValue());
    }
    return ValueMap{
        {"answerlist", Value(std::move(list))},
        {"correctcount", Value(correct)},
        {"timecount", Value(timeCount)},
        {"finalpassed", Value(!essentialFailed && correct >= passMark)},
    };
}

void QuestionSet::setTestResultFromJson(const ValueMap& record) {
    // An empty record leaves time and answers as they are instead of resetting them.
    if (record.empty()) return;
    timeCount = QuestionSetRecordInfo::storedSeconds(record);
    const ValueVector& answers = platform::valueAt(record, "answerlist").asValueVector();
    // Answers are matched by page, up to the shorter of the two lists; pages beyond it keep their
    // present state.
    for (std::size_t i = 0; i < questionList.size() && i < answers.size(); ++i) {
        questionList.at(i)->setAnswerResultFromJson(answers[i].asValueMap());
    }
}
