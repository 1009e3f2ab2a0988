// A full-screen grouping node placed by its origin, with optional key listening: once
// keyboard listening is on, key presses and releases reach onKeyPressed / onKeyReleased.
#pragma once

#include "platform/input/EventListenerKeyboard.h"
#include "platform/input/KeyCode.h"
#include "platform/scene/Node.h"

namespace platform {

class Event;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* getClassName() const override { return "Layer"; }

    /// Starts or stops listening for keys (at scene-graph priority of this layer).
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const;
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}

    ~Layer() override;

private:
    RefPtr<EventListenerKeyboard> keyboardListener_;
};

}  // namespace platform
