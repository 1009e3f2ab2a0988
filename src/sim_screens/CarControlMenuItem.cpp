#include "sim_screens/CarControlMenuItem.h"

#include "platform/base/Ref.h"

using namespace platform;

CarControlMenuItem* CarControlMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                                               const StateCallback& callback) {
    auto* item = new CarControlMenuItem();
    if (!item->initWithFiles(normalImage, selectedImage, "", [](Ref*) {})) {
        delete item;
        return nullptr;
    }
    item->stateCallback = callback;
    item->autorelease();
    return item;
}

void CarControlMenuItem::selected() {
    MenuItemImage::selected();
    isPressed = !isPressed;
    if (stateCallback) stateCallback(this);
}

void CarControlMenuItem::unselected() {
    MenuItemImage::unselected();
    isPressed = !isPressed;
    if (stateCallback) stateCallback(this);
}
