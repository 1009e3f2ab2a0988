// The window's input as the phone's: the left mouse button is touch 0; the right button, or
// the left one with Ctrl or Shift held, is touch 1, so a wheel and a pedal can be held at
// once (only the touch pressed last follows the mouse; the other stays where it went down).
// Fingers on a touch screen are touches 2 and up (the mouse events SDL makes from them are
// ignored). Escape and Backspace are the device back key; arrows, WASD, Space and Enter pass
// through. SDL's application life-cycle events (a phone's pause and resume) and minimising the
// window are going to and coming back from the background.
#pragma once

#include <map>
#include <optional>

#include <SDL2/SDL_events.h>

#include "platform/base/Geometry.h"
#include "platform/input/KeyCode.h"

namespace platform {
class EventDispatcher;
}

namespace desktop {

class WindowInput {
public:
    /// What an event meant beyond touches and keys.
    enum class Outcome { None, Quit, Minimized, Restored };

    /// `windowWidth` × `windowHeight` window points show `visible` design units.
    void setViewport(int windowWidth, int windowHeight, platform::Size visible);
    /// The design area fills `area` (window points) inside a window of `windowWidth` ×
    /// `windowHeight` points: the letterboxed picture of a resized window.
    void setViewport(SDL_Rect area, int windowWidth, int windowHeight, platform::Size visible);
    Outcome handle(const SDL_Event& event, platform::EventDispatcher& dispatcher);
    /// Ends every touch held by the mouse (the window lost the focus).
    void cancelTouches(platform::EventDispatcher& dispatcher);
    /// A window point (origin top-left, y down) in design units (origin bottom-left, y up).
    platform::Vec2 toWorld(int x, int y) const;

    static std::optional<platform::KeyCode> mapKey(SDL_Keycode key);

private:
    int windowWidth_ = 1, windowHeight_ = 1;
    SDL_Rect area_{0, 0, 1, 1};
    platform::Size visible_{1, 1};
    /// Touch id per held mouse button, and where each touch is now.
    std::map<Uint8, int> buttons_;
    std::map<int, platform::Vec2> touches_;
    std::optional<int> follower_;
    /// Touch id per finger on a touch screen.
    std::map<SDL_FingerID, int> fingers_;
    bool minimized_ = false;
};

}  // namespace desktop
