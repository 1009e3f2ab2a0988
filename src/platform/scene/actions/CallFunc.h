// Calls a function once, at the moment the action runs (or its place in a sequence is reached).
#pragma once

#include <functional>

#include "platform/scene/actions/ActionInstant.h"

namespace platform {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }
    void update(float t) override {
        if (function_) function_();
    }

private:
    std::function<void()> function_;
};

}  // namespace platform
