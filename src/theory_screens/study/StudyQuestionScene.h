// A study page: one question at a time on the question page, with no timer. Answering grades
// at once (the right option, and the explanation when wrong) and goes into the study history;
// the star toggles the bookmark; previous and next move through the list taken on opening.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/BaseScene.h"
#include "theory_screens/study/PageToolbar.h"

namespace platform {
class Label;
class MenuItemLabel;
class MenuItemSprite;
}  // namespace platform

class QuestionLayer;

class StudyQuestionScene : public BaseScene {
public:
    /// `kind` titles the bar ("Câu hay sai"); `questionIds` are shown in order (ids the bank
    /// lacks are left out).
    static StudyQuestionScene* create(const std::string& kind, const std::vector<std::string>& questionIds);
    const char* getClassName() const override { return "StudyQuestionScene"; }
    bool init() override;

    void showPage(int index);
    void onPreviousPage(platform::Ref* sender);
    void onNextPage(platform::Ref* sender);
    void onBookmark(platform::Ref* sender);
    /// A check box of the page was tapped (it has toggled already).
    void onAnswerBox(platform::Ref* sender);

    int getPageIndex() const { return pageIndex_; }
    int getPageCount() const { return static_cast<int>(questionIds_.size()); }
    QuestionLayer* getPage() const { return page_; }
    const std::string& currentQuestionId() const;

    static constexpr float kToolbarHeight = PageToolbar::kHeight;

private:
    void buildToolbar();
    void updateToolbar();
    void gradePage();

    std::string kind_;
    std::vector<std::string> questionIds_;
    /// Answers given on this screen, so that a page seen again shows its grading.
    std::map<std::string, std::vector<int>> answered_;
    int pageIndex_ = 0;
    QuestionLayer* page_ = nullptr;
    platform::MenuItemLabel* previous_ = nullptr;
    platform::MenuItemLabel* next_ = nullptr;
    platform::MenuItemSprite* star_ = nullptr;
    platform::Label* counter_ = nullptr;
};
