#include "sim_screens/MenuButtonSelectionItem.h"

#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"

using namespace platform;

MenuButtonSelectionItem* MenuButtonSelectionItem::createWithSpriteFrame(const std::string& frameName,
                                                                        const Callback& callback) {
    Sprite* image = Sprite::createWithSpriteFrameName(frameName);
    if (!image) {
        platform::log("############ Button frame %s is missing", frameName.c_str());
        return nullptr;
    }
    return createRefWith<MenuButtonSelectionItem>(
        [&](MenuButtonSelectionItem* item) { return item->initWithNormalSprite(image, nullptr, nullptr, callback); });
}

void MenuButtonSelectionItem::setDisableState(bool disabled) {
    setEnabled(!disabled);
    setColor(disabled ? kDisabledTint : kOffTint);
}

void MenuButtonSelectionItem::setToggleTint(bool on) { setColor(on ? kOnTint : kOffTint); }

void MenuButtonSelectionItem::setFrame(const std::string& frameName) {
    if (auto* image = dynamic_cast<Sprite*>(getNormalImage())) image->setSpriteFrame(frameName);
}
