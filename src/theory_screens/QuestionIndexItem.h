// A numbered question cell, tinted by its state: in the question screen's index bar and in
// the result dialog's grid. The number keeps its own colour whatever tints the cell.
#pragma once

#include "platform/ui/MenuItem.h"

class QuestionIndexItem : public platform::MenuItemSprite {
public:
    static constexpr int kNumberTag = 1001;

    /// A small cell of the index bar.
    static QuestionIndexItem* create(int number, const Callback& callback);
    /// A large cell of the result grid.
    static QuestionIndexItem* createResultItem(int number, const Callback& callback);
    const char* getClassName() const override { return "QuestionIndexItem"; }

    void setTitleColor(const platform::Color4B& color);
    void setEssensialRule(bool essential);
    void setReviewModeCorrected(bool corrected);
    void setSelectedStage(bool selected);

    bool isEssential() const { return essential_; }
    bool isCorrected() const { return corrected_; }
    bool hasReviewColours() const { return reviewColours_; }

    void updateDisplayedColor(const platform::Color3B& parentColor) override;

private:
    static QuestionIndexItem* createWithPicture(const char* picture, int number, const Callback& callback);
    void applyLivingColours();
    void applyReviewColours();

    bool reviewColours_ = false;
    bool corrected_ = false;
    bool essential_ = false;
};
