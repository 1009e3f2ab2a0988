// A toggle button of the practice scene made from one sprite frame: tinted green while its
// setting is on, white while off, grey while it cannot be used.
#pragma once

#include <string>

#include "platform/ui/MenuItem.h"

class MenuButtonSelectionItem : public platform::MenuItemSprite {
public:
    static constexpr platform::Color3B kOnTint{0, 255, 0};
    static constexpr platform::Color3B kOffTint{255, 255, 255};
    static constexpr platform::Color3B kDisabledTint{120, 120, 120};

    /// None (logged) when the frame is not loaded.
    static MenuButtonSelectionItem* createWithSpriteFrame(const std::string& frameName, const Callback& callback);
    const char* getClassName() const override { return "MenuButtonSelectionItem"; }

    void setDisableState(bool disabled);
    /// The toggle tint: green when `on`, white otherwise.
    void setToggleTint(bool on);
    /// Shows another frame of the loaded sheets.
    void setFrame(const std::string& frameName);
};
