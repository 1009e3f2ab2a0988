// Menu items: the base item (callback, enabled flag, press/release/activate hooks, touch
// rectangle with an optional enlargement), picture items and text items.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/Label.h"
#include "platform/scene/Node.h"

namespace platform {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(const Callback& callback);
    MenuItem();
    bool init() override;
    virtual bool initWithCallback(const Callback& callback);

    const char* getClassName() const override { return "MenuItem"; }
    void addDumpFields(ValueMap& fields) const override;

    /// Runs the callback with this item as sender (enabled items only).
    virtual void activate();
    /// The finger is down on the item.
    virtual void selected();
    /// The finger left the item or was lifted.
    virtual void unselected();
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// The touch rectangle in the parent's (the menu's) coordinates: the unscaled content box
    /// at the item's position, grown by the enlarged touch size.
    virtual Rect rect() const;
    /// Grows the touch rectangle by dx in width and dy in height, centred on the item.
    void setEnlargedTouchSize(float dx, float dy) { enlargedTouchSize_ = Size(dx, dy); }
    const Size& getEnlargedTouchSize() const { return enlargedTouchSize_; }

    void setCallback(const Callback& callback) { callback_ = callback; }

protected:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    Size enlargedTouchSize_;
};

/// An item shown by nodes: normal, selected (while pressed) and disabled images.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback);
    MenuItemSprite();
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage, const Callback& callback);
    const char* getClassName() const override { return "MenuItemSprite"; }
    /// Adds "image": the normal picture's file or frame name.
    void addDumpFields(ValueMap& fields) const override;

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    void updateImagesVisibility();
    void replaceImage(Node*& slot, Node* image, int zOrder);
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

/// A picture item from files; an empty selected or disabled name means none.
class MenuItemImage : public MenuItemSprite {
public:
    /// None (logged) when the normal picture cannot be read.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);
    MenuItemImage();
    bool initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                       const std::string& disabledImage, const Callback& callback);
    const char* getClassName() const override { return "MenuItemImage"; }
};

/// A text item around a label; while pressed it grows a little, disabled it shows grey.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, const Callback& callback = nullptr);
    MenuItemLabel();
    bool initWithLabel(Label* label, const Callback& callback);
    const char* getClassName() const override { return "MenuItemLabel"; }
    void addDumpFields(ValueMap& fields) const override;

    Label* getLabel() const { return label_; }
    void setLabel(Label* label);
    /// Changes the text; the item takes the label's new size.
    void setString(const std::string& text);
    /// The label's text colour while disabled (default grey 126, 126, 126).
    void setDisabledColor(const Color3B& color);
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    Label* label_ = nullptr;
    Color3B disabledColor_{126, 126, 126};
    Color4B enabledTextColor_{255, 255, 255, 255};
    float originalScale_ = 1;
};

/// A text item in the default font ("Helvetica.ttf" unless start-up chooses another).
class MenuItemFont : public MenuItemLabel {
public:
    static MenuItemFont* create(const std::string& text, const Callback& callback = nullptr);
    bool initWithString(const std::string& text, const Callback& callback);
    const char* getClassName() const override { return "MenuItemFont"; }

    static void setFontName(const std::string& name);
    static const std::string& getFontName();
    static void setFontSize(float size);
    static float getFontSize();
};

}  // namespace platform
