// The base of the system's layers: the visible size, back-key listening and delayed calls.
#pragma once

#include <functional>

#include "platform/scene/Layer.h"

namespace platform {
class Action;
}

class BaseLayer : public platform::Layer {
public:
    BaseLayer();
    bool init() override;
    const char* getClassName() const override { return "BaseLayer"; }
    void onKeyReleased(platform::KeyCode key, platform::Event* event) override;
    virtual void onAndroidBackmenuButton();
    /// Runs `callable` after `seconds` on this layer; the returned action can stop it early.
    platform::Action* performActionAfterDelay(const std::function<void()>& callable, float seconds);

protected:
    float visibleHeight = 0, visibleWidth = 0;
    float halfHeight = 0, halfWidth = 0;
};
