// The mock exam's test screen: a timer, an index of answered and unanswered pages, and one
// question per page whose options are full-width rows. A tap answers, a tap on another row
// changes the answer; nothing is graded before "Nộp bài" or the end of the time.
#pragma once

#include <vector>

#include "platform/base/RefVector.h"
#include "shell/BaseScene.h"
#include "theory/MockExamComposer.h"
#include "theory_screens/study/PageToolbar.h"

namespace platform {
class Label;
class MenuItemLabel;
class Node;
}  // namespace platform

class MockOptionRow;

class MockExamScene : public BaseScene {
public:
    /// Nullptr when the exam has no question.
    static MockExamScene* create(const MockExam& exam);
    const char* getClassName() const override { return "MockExamScene"; }
    bool init() override;
    ~MockExamScene() override;
    void onEnter() override;
    void onExit() override;

    void showPage(int page);
    /// Answers the current page with option `index` (a second call changes the answer).
    void chooseOption(int index);
    /// Asks for confirmation, naming the unanswered pages.
    void onSubmit(platform::Ref* sender);
    /// Grades, stores the attempt and shows the result.
    void submit();
    void handleAlertConfirmUI(int alertId, bool confirmed) override;
    void onHeaderBackNavigationButton(platform::Ref* sender) override;

    const MockExam& exam() const { return exam_; }
    const std::vector<int>& choices() const { return choices_; }
    int pageIndex() const { return page_; }
    int answeredCount() const;
    int elapsedSeconds() const { return elapsed_; }

    static constexpr int kSubmitAlert = 2301;
    static constexpr int kQuitAlert = 2302;
    static constexpr float kToolbarHeight = PageToolbar::kHeight;
    static constexpr int kIndexColumns = 10;
    static constexpr float kIndexRowHeight = 44;

private:
    void buildIndex();
    void updateIndex();
    void buildToolbar();
    void tick();
    float indexHeight() const;

    MockExam exam_;
    std::vector<int> choices_;
    int page_ = 0;
    int elapsed_ = 0;
    bool submitted_ = false;
    platform::Node* pageRoot_ = nullptr;
    platform::RefVector<MockOptionRow> rows_;  ///< the current page's options
    platform::Node* indexRoot_ = nullptr;
    platform::Label* timer_ = nullptr;
    platform::MenuItemLabel* previous_ = nullptr;
    platform::MenuItemLabel* next_ = nullptr;
};
