// The text items of a question page: an option's numbered text (never touched) and an
// answer check box whose tap toggles its tick.
#pragma once

#include <string>

#include "platform/ui/MenuItem.h"

class QuestionButtonItem : public platform::MenuItemLabel {
public:
    static constexpr int kTickTag = 1000000;
    static constexpr int kBoxTag = 1000001;
    static constexpr int kNumberTag = 1000002;

    /// An option text wrapped to `width − 40`, its number "%d." in the left margin.
    static QuestionButtonItem* createUnmutable(const std::string& text, float width, float fontSize, int index);
    /// An answer check box "%d:" with its box and (hidden) tick pictures.
    static QuestionButtonItem* createMultichoiceItem(int index, float fontSize, const Callback& callback);
    const char* getClassName() const override { return "QuestionButtonItem"; }
    void addDumpFields(platform::ValueMap& fields) const override;

    /// The touch rectangle: the item's own origin, 100 × 80.
    platform::Rect rect() const override;
    /// A completed tap: the pressed effect, then the box toggles.
    void selected() override;

    void updateCheckStatus();
    void setDisableWithSelected(bool checked);
    void setEnableWithSelected(bool checked);
    bool isCheckedState() const { return checked_; }
    /// Colours the option's text and its number.
    void setOptionTextColor(const platform::Color4B& color);

private:
    bool checked_ = false;
};
