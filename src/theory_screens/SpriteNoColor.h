// A picture that keeps its own colours inside a tinted parent: it takes the inherited colour
// and opacity only once inherited opacity is turned on for it (a disabled check box).
#pragma once

#include <string>

#include "platform/scene/Sprite.h"

class SpriteNoColor : public platform::Sprite {
public:
    /// None when the picture cannot be loaded.
    static SpriteNoColor* create(const std::string& file);
    const char* getClassName() const override { return "SpriteNoColor"; }

    void updateDisplayedColor(const platform::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
};
