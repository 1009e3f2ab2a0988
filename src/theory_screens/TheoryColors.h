// The colours the theory screens add to the shared theme: grading marks, verdict badges and
// the correct-option text, by the dark-mode setting.
#pragma once

#include "platform/base/Geometry.h"

namespace TheoryColors {

inline constexpr platform::Color3B kEssentialOrange{214, 132, 0};
inline constexpr platform::Color3B kReviewWrong{152, 0, 0};
inline constexpr platform::Color3B kReviewRight{153, 188, 153};
inline constexpr platform::Color3B kPassedBadge{52, 183, 3};
inline constexpr platform::Color3B kFailedBadge{255, 0, 0};
inline constexpr platform::Color4B kSeparatorGrey{166, 166, 166, 255};

/// Correct options: blue on the light page, green on the dark one.
inline constexpr platform::Color4B correctOption(bool dark) {
    return dark ? platform::Color4B(0, 255, 0, 255) : platform::Color4B(0, 0, 255, 255);
}

}  // namespace TheoryColors
