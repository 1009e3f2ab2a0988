// The pictures the desktop host puts in its overlay: a modal question or notice with
// Vietnamese buttons, a loading spinner and a short note that fades away.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Node.h"

namespace desktop {

struct DialogButton {
    std::string title;
    std::function<void()> onPress;
};

/// A dimmed screen with a centred card holding `text` and the buttons in a row.
platform::Node* makeDialogPanel(const std::string& text, const std::vector<DialogButton>& buttons);
/// A dimmed screen with a turning ring in the middle.
platform::Node* makeSpinnerPanel();
/// A dark rounded note near the bottom of the screen that fades out after `seconds`.
platform::Node* makeToastPanel(const std::string& text, float seconds);

}  // namespace desktop
