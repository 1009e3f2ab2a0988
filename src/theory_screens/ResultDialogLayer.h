// The stored result of one test set as a modal panel: title, correct count, time, verdict
// badge and a grid of question cells that open the review; over the set list or the
// question screen, whose buttons behave by that parent.
#pragma once

#include <string>

#include "shell/BaseLayer.h"

namespace platform {
class Event;
class Menu;
class Touch;
}  // namespace platform

class QuestionSetRecordInfo;

class ResultDialogLayer : public BaseLayer {
public:
    /// The dialog of `setId`'s stored result; the caller names it and adds it at 2003.
    static ResultDialogLayer* create(int setId);
    const char* getClassName() const override { return "ResultDialogLayer"; }
    bool init() override;

    virtual bool onTouchBegan(platform::Touch* touch, platform::Event* event);
    virtual void onTouchEnded(platform::Touch* touch, platform::Event* event);

    bool appearFromLevelPage() const;
    void willDisappear();
    void onCloseMenu(platform::Ref* sender);
    void onStartTestMenu(platform::Ref* sender);
    void onPreviewMenuItem(platform::Ref* sender);
    static std::string genTitleName(int setId);

    void setCloseOnOutsideTouch(bool close) { closeOnOutsideTouch_ = close; }
    bool isCloseOnOutsideTouch() const { return closeOnOutsideTouch_; }
    const platform::Rect& getPanelRect() const { return panelRect_; }
    int getSetId() const { return setId_; }

private:
    // The panel, step by step.
    void addDimming();
    void installTouchListener();
    void addFrameAndTitle();
    /// "Trả lời đúng", the count and the time; returns the row's y.
    float addScoreRow(const QuestionSetRecordInfo* record);
    /// The verdict's reason under the score, named "resultreason".
    void addReasonLine(const QuestionSetRecordInfo* record, float rowY);
    void addQuestionGrid(platform::Menu* menu, const QuestionSetRecordInfo* record, float rowY);
    void addEssentialMark(platform::Node* cell, bool correct);
    void addButtons(platform::Menu* menu);
    void addBadge(bool passed);
    void sendAnalytics(bool passed);

    /// Pushes `scene` over the set list, or replaces the question screen with it.
    void openScene(platform::Scene* scene);

    int setId_ = 0;
    platform::Rect panelRect_;
    bool closeOnOutsideTouch_ = false;
};
