#include "sim_screens/CarControlMenuItem.h"

#include "platform/base/Ref.h"

using namespace platform;

CarControlMenuItem* CarControlMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                                               const StateCallback& callback) {
    return createRefWith<CarControlMenuItem>([&](CarControlMenuItem* item) {
        if (!item->initWithFiles(normalImage, selectedImage, "", [](Ref*) {})) return false;
        item->stateCallback = callback;
        return true;
    });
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
