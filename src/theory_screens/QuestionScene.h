// The screen a theory test is taken and reviewed on: one page per question in a paged scroll
// view, the index bar with previous/next, quit and submit, the count-down and its alerts.
#pragma once

#include "platform/ui/ScrollView.h"
#include "shell/BaseScene.h"

namespace platform {
class Event;
class Menu;
class Touch;
}  // namespace platform

class QuestionLayer;
class ScrollViewPaging;

class QuestionScene : public BaseScene, public platform::ScrollViewDelegate {
public:
    static constexpr int kIndexBarTag = 1001;
    static constexpr int kPageTagBase = 1000;

    /// A new screen at page 0; none when the initialiser fails.
    static QuestionScene* create();
    /// A review screen opened at `page` (the caller sets reviewMode and begins the set).
    static QuestionScene* creatWithPreviewModeAtPage(int page);
    ~QuestionScene() override;
    const char* getClassName() const override { return "QuestionScene"; }
    bool init() override;

    void handleAlertConfirmUI(int alertId, bool confirmed) override;
    void onHeaderBackNavigationButton(platform::Ref* sender) override;
    void scrollViewDidScroll(platform::ScrollView* view) override;

    void addQuestionLayer(QuestionLayer* layer, int index);
    QuestionLayer* getQuestionLayer(int index) const;
    platform::Menu* getIndexBar() const;
    ScrollViewPaging* getPagingView() const { return pagingView_; }

    void onIndexItemMenu(platform::Ref* sender);
    void onNextPageMenu(platform::Ref* sender);
    void onPreviousMenu(platform::Ref* sender);
    void willDisplayNewQuestion(platform::Ref* sender);
    void checkAnswerResultAtPage(int page);
    void endTestSession(platform::Ref* sender);
    void onQuitMenu(platform::Ref* sender);
    void saveQuestionState();
    void tickTimer(float dt);

    bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    void onTouchMoved(platform::Touch* touch, platform::Event* event);
    void onTouchEnded(platform::Touch* touch, platform::Event* event);
    void onTouchCancelled(platform::Touch* touch, platform::Event* event);

    int getCurrentPage() const { return currentPage_; }
    int getTargetPage() const { return targetPage_; }
    int getElapsedSeconds() const { return elapsedSeconds_; }
    int getTimeLimit() const { return timeLimit_; }

private:
    void setupMenu();
    void setupGesture();
    /// Stores the result with the seconds used and shows it over the pages.
    void finishTest();
    int questionCount() const;

    int timeLimit_ = 0;
    int elapsedSeconds_ = 0;
    int currentPage_ = 0;
    int targetPage_ = 0;
    ScrollViewPaging* pagingView_ = nullptr;
    platform::Node* pagesContainer_ = nullptr;
    platform::Vec2 lastTouchPoint_;
    bool tracking_ = false;
    bool resultStored_ = false;
};
