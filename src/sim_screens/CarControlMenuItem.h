// A pedal: a picture item that reports every press and release of the finger resting on it
// (not a tap), so the wheel layer can hold the throttle or brake for as long as it is down.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/MenuItem.h"

class CarControlMenuItem : public platform::MenuItemImage {
public:
    using StateCallback = std::function<void(CarControlMenuItem*)>;

    /// The item's own activation does nothing; `callback` hears every press and release.
    static CarControlMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                                      const StateCallback& callback);
    const char* getClassName() const override { return "CarControlMenuItem"; }

    void selected() override;
    void unselected() override;

    bool isPressed = false;
    StateCallback stateCallback;
};
