// A key listener: told of key presses and releases (the back key arrives as KeyCode::Back).
#pragma once

#include <functional>

#include "platform/input/EventListener.h"
#include "platform/input/KeyCode.h"

namespace platform {

class Event;

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

}  // namespace platform
