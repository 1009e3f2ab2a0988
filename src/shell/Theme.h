// The colours and font every screen shares, by the dark-mode setting.
#pragma once

#include "platform/base/Geometry.h"

namespace Theme {

inline constexpr const char* kFontFile = "Helvetica.ttf";
inline constexpr platform::Color4B kSeparatorGrey{166, 166, 166, 255};
inline constexpr platform::Color3B kAccentOrange{214, 132, 0};

/// Screen and bar backgrounds: white in light mode, black in dark mode.
inline constexpr platform::Color4B barBackground(bool dark) {
    return dark ? platform::Color4B(0, 0, 0, 255) : platform::Color4B(255, 255, 255, 255);
}
inline constexpr platform::Color4B background(bool dark) { return barBackground(dark); }
/// Text: black in light mode, white in dark mode.
inline constexpr platform::Color4B text(bool dark) {
    return dark ? platform::Color4B(255, 255, 255, 255) : platform::Color4B(0, 0, 0, 255);
}

}  // namespace Theme
