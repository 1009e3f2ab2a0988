/*
 * Shields a sprite from its parent's tint and fading. Both overrides read the cascade-opacity
 * flag: when it is off, white and 255 replace the parent's values, so the sprite's own stay
 * unscaled.
 */
#include "theory_screens/SpriteNoColor.h"

using namespace platform;

SpriteNoColor* SpriteNoColor::create(const std::string& file) {
    return createRefWith<SpriteNoColor>([&](SpriteNoColor* sprite) { return sprite->initWithFile(file); });
}

void SpriteNoColor::updateDisplayedColor(const Color3B& parentColor) {
    if (isCascadeOpacityEnabled()) {
        Sprite::updateDisplayedColor(parentColor);
        return;
    }
    Sprite::updateDisplayedColor(Color3B::white());
}

void SpriteNoColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    Sprite::updateDisplayedOpacity(isCascadeOpacityEnabled() ? parentOpacity : 255);
}
