#include "theory_screens/MenuItemButton.h"

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "shell/Theme.h"

using namespace platform;

MenuItemButton* MenuItemButton::create(const std::string& title, const std::string& picture, const Callback& callback) {
    Sprite* normal = Sprite::create(picture);
    if (!normal) return nullptr;
    auto* item = createRefWith<MenuItemButton>(
        [&](MenuItemButton* made) { return made->initWithNormalSprite(normal, nullptr, nullptr, callback); });
    if (!item) return nullptr;
    if (Label* text = Label::createWithTTF(title, Theme::kFontFile, 30)) {
        text->setName("lblTitle");
        text->setTextColor(Color4B(0, 0, 0, 255));
        const Size size = item->getContentSize();
        text->setPosition(Vec2(size.width / 2, size.height / 2));
        item->addChild(text, 1);
    }
    return item;
}

void MenuItemButton::setTextColor(const Color4B& color) {
    if (auto* text = dynamic_cast<Label*>(getChildByName("lblTitle"))) text->setTextColor(color);
}
