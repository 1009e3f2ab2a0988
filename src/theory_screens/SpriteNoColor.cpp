#include "theory_screens/SpriteNoColor.h"

#include <new>

using namespace platform;

SpriteNoColor* SpriteNoColor::create(const std::string& file) {
    auto* sprite = new (std::nothrow) SpriteNoColor();
    if (sprite && sprite->initWithFile(file)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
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
