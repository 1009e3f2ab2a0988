// The bar under a page of questions: "‹ Câu trước" at the left, "Câu sau ›" at the right and
// the middle left to the screen (a page counter, a submit button), so that every screen that
// turns question pages turns them alike.
#pragma once

#include <string>

#include "platform/ui/MenuItem.h"

namespace platform {
class Menu;
class Node;
}  // namespace platform

struct PageToolbar {
    static constexpr float kHeight = 80;
    static constexpr float kFontSize = 28;

    /// Builds the bar over the bottom banner of `screen`, `width` wide. With a `namePrefix`
    /// the two items are named prefix + "previous" and prefix + "next".
    static PageToolbar build(platform::Node* screen, float width, const std::string& barName,
                             const platform::MenuItem::Callback& onPrevious, const platform::MenuItem::Callback& onNext,
                             const std::string& namePrefix = "");
    /// An item in the bar's type, for what a screen puts in the middle.
    static platform::MenuItemLabel* makeItem(const std::string& text, const platform::MenuItem::Callback& callback);

    platform::MenuItemLabel* previous = nullptr;
    platform::MenuItemLabel* next = nullptr;
    platform::Menu* menu = nullptr;  ///< holds the items; a middle item goes in here too
    float middleY = 0;               ///< the bar's middle line, in the screen
};
