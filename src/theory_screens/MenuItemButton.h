// A picture button with a centred title (the result dialog's "OK" and "THI LẠI").
#pragma once

#include <string>

#include "platform/ui/MenuItem.h"

class MenuItemButton : public platform::MenuItemSprite {
public:
    /// None when the picture cannot be loaded.
    static MenuItemButton* create(const std::string& title, const std::string& picture, const Callback& callback);
    const char* getClassName() const override { return "MenuItemButton"; }
    void setTextColor(const platform::Color4B& color);
};
