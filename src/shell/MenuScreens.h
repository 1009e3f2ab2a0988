// The screens the main menu opens. They live in the layers above the shell, so start-up
// registers how to make each one and the menu asks for it by kind.
#pragma once

#include <functional>

namespace platform {
class Scene;
}  // namespace platform

enum class MenuScreen { TheoryClass, DiliReview, DrivingCourse, StudyHub };

namespace menu_screens {
using Factory = std::function<platform::Scene*()>;
/// Replaces what was registered for `screen`.
void registerScreen(MenuScreen screen, Factory factory);
/// A new scene of `screen`, or nullptr (logged) when none is registered or it failed.
platform::Scene* create(MenuScreen screen);
}  // namespace menu_screens
