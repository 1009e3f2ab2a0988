/*
 * Implements menu entries and their looks. The base item holds the call-back, the enabled and
 * selected flags and the touch rectangle. The picture item uses those flags to choose which of its
 * child nodes to show, while the label item enlarges and recolours its text. The image-file and
 * font items only build the child nodes and pass them to those two. Activation does not depend on
 * the selected flag, only on the item being enabled and having a call-back.
 */
#include "platform/ui/MenuItem.h"

#include "platform/base/Log.h"
#include "platform/scene/Sprite.h"

namespace platform {

namespace {
// Both defaults are read when a font item is created, so changing them leaves existing items as
// they are.
std::string gDefaultFontName = "Helvetica.ttf";
float gDefaultFontSize = 32;
}  // namespace

// --- MenuItem ---------------------------------------------------------------------------

MenuItem::MenuItem() = default;

MenuItem* MenuItem::create() { return create(nullptr); }

MenuItem* MenuItem::create(const Callback& callback) {
    return createRefWith<MenuItem>([&](MenuItem* i) { return i->initWithCallback(callback); });
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    callback_ = callback;
    enabled_ = true;
    selected_ = false;
    return true;
}

void MenuItem::addDumpFields(ValueMap& fields) const { fields["enabled"] = enabled_; }

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the item; keep it alive until the call returns.
    RefPtr<MenuItem> keep(this);
    // Calling a local copy keeps the running function alive even if callback_ is replaced during
    // the call.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }
void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

// The rectangle is in the parent's space and leaves scale out, so a label enlarged while selected
// keeps the same touch area. A 100 by 40 item centred on (0, 0) starts at (-50, -20); enlarging by
// 20 by 10 moves that to (-60, -25) and makes the size 120 by 50.
Rect MenuItem::rect() const {
    const Size& size = getContentSize();
    const Vec2 anchor = getAnchorPointInPoints();
    Rect r(position_.x - anchor.x, position_.y - anchor.y, size.width, size.height);
    // With the anchor ignored, the position is already the rectangle's origin.
    if (ignoreAnchorPointForPosition_) r.origin = position_;
    r.origin.x -= enlargedTouchSize_.width / 2;
    r.origin.y -= enlargedTouchSize_.height / 2;
    r.size.width += enlargedTouchSize_.width;
    r.size.height += enlargedTouchSize_.height;
    return r;
}

// --- MenuItemSprite ---------------------------------------------------------------------

MenuItemSprite::MenuItemSprite() = default;

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createRefWith<MenuItemSprite>([&](MenuItemSprite* i) {
        return i->initWithNormalSprite(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    // This sets the enabled and selected flags, which the image setters below read when they
    // choose the picture to show.
    if (!initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::addDumpFields(ValueMap& fields) const {
    MenuItem::addDumpFields(fields);
    if (auto* sprite = dynamic_cast<const Sprite*>(normalImage_); sprite && !sprite->getImageName().empty())
        fields["image"] = sprite->getImageName();
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int zOrder) {
    // Setting the same node again has to end here; otherwise it would be added and then removed as
    // the old picture.
    if (image == slot) return;
    if (image) {
        addChild(image, zOrder);
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
    }
    if (slot) removeChild(slot, true);
    // A null image simply empties the slot, and the visibility update then falls back to what is
    // left.
    slot = image;
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image, 0);
    // Only the normal picture sets the item's size, and with it the touch area. Clearing that
    // picture keeps the last size.
    if (normalImage_) setContentSize(normalImage_->getContentSize());
}
void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image, 0); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image, 0); }

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one picture shows: the one for the state, the normal one when that is missing.
    Node* shown = normalImage_;
    // Being disabled outranks being selected: a disabled item with no disabled picture shows the
    // normal one, even while selected.
    if (!enabled_ && disabledImage_) shown = disabledImage_;
    else if (enabled_ && selected_ && selectedImage_) shown = selectedImage_;
    for (Node* image : {normalImage_, selectedImage_, disabledImage_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    // The flag must change before the pictures are updated, since the choice reads it.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// --- MenuItemImage ----------------------------------------------------------------------

MenuItemImage::MenuItemImage() = default;

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    return createRefWith<MenuItemImage>(
        [&](MenuItemImage* i) { return i->initWithFiles(normalImage, selectedImage, disabledImage, callback); });
}

bool MenuItemImage::initWithFiles(const std::string& normalImage, const std::string& selectedImage,
                                  const std::string& disabledImage, const Callback& callback) {
    Sprite* normal = Sprite::create(normalImage);
    if (!normal) {
        log("MenuItemImage: no picture \"%s\"", normalImage.c_str());
        return false;
    }
    // Only the normal picture is required. An empty name gives null here, and the item then shows
    // the normal picture for that state.
    Sprite* pressed = selectedImage.empty() ? nullptr : Sprite::create(selectedImage);
    Sprite* disabled = disabledImage.empty() ? nullptr : Sprite::create(disabledImage);
    return initWithNormalSprite(normal, pressed, disabled, callback);
}

// --- MenuItemLabel ----------------------------------------------------------------------

MenuItemLabel::MenuItemLabel() = default;

MenuItemLabel* MenuItemLabel::create(Label* label, const Callback& callback) {
    return createRefWith<MenuItemLabel>([&](MenuItemLabel* i) { return i->initWithLabel(label, callback); });
}

bool MenuItemLabel::initWithLabel(Label* label, const Callback& callback) {
    if (!label || !initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The label goes in after the base set-up because setLabel reads enabled_ to choose the text
    // colour.
    setLabel(label);
    return true;
}

void MenuItemLabel::addDumpFields(ValueMap& fields) const {
    MenuItem::addDumpFields(fields);
    if (label_) label_->addDumpFields(fields);
}

void MenuItemLabel::setLabel(Label* label) {
    // Going on with the same label would end by removing it from the item.
    if (label == label_) return;
    if (label) {
        addChild(label);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(0, 0));
        setContentSize(label->getContentSize());
        // The label's own colour is saved before any disabled colour replaces it, so enabling can
        // bring it back. The disabled colour borrows its alpha.
        enabledTextColor_ = label->getTextColor();
        if (!enabled_) label->setTextColor(Color4B(disabledColor_, enabledTextColor_.a));
    }
    if (label_) removeChild(label_, true);
    label_ = label;
}

void MenuItemLabel::setString(const std::string& text) {
    if (!label_) return;
    label_->setString(text);
    // New text can change the label's size, and the touch area has to follow.
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    // An enabled item only stores the colour; it shows at the next disabling.
    if (!enabled_ && label_) label_->setTextColor(Color4B(disabledColor_, enabledTextColor_.a));
}

void MenuItemLabel::selected() {
    if (!enabled_) return;
    // The scale is saved only on the way in. A second call while selected would otherwise save 1.2
    // as the original and grow the label to 1.44.
    if (!selected_) originalScale_ = getScale();
    MenuItem::selected();
    setScale(originalScale_ * 1.2f);
}

void MenuItemLabel::unselected() {
    // Without this, a call on an item that is not selected would overwrite its scale with an old
    // saved one.
    if (!selected_) return;
    MenuItem::unselected();
    setScale(originalScale_);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Disabling twice must stop here, or the disabled colour would be saved as the text colour and
    // enabling could not restore the real one.
    if (enabled == enabled_) return;
    if (label_) {
        if (!enabled) {
            enabledTextColor_ = label_->getTextColor();
            label_->setTextColor(Color4B(disabledColor_, enabledTextColor_.a));
        } else {
            label_->setTextColor(enabledTextColor_);
        }
    }
    MenuItem::setEnabled(enabled);
}

// --- MenuItemFont -----------------------------------------------------------------------

MenuItemFont* MenuItemFont::create(const std::string& text, const Callback& callback) {
    return createRefWith<MenuItemFont>([&](MenuItemFont* i) { return i->initWithString(text, callback); });
}

bool MenuItemFont::initWithString(const std::string& text, const Callback& callback) {
    Label* label = Label::createWithTTF(text, gDefaultFontName, gDefaultFontSize);
    // A null label makes this fail, and so the item's creation.
    return initWithLabel(label, callback);
}

void MenuItemFont::setFontName(const std::string& name) { gDefaultFontName = name; }
const std::string& MenuItemFont::getFontName() { return gDefaultFontName; }
void MenuItemFont::setFontSize(float size) {
    // Zero, negative and NaN sizes fail this test and leave the previous size in place.
    if (size > 0) gDefaultFontSize = size;
}
float MenuItemFont::getFontSize() { return gDefaultFontSize; }

}  // namespace platform
