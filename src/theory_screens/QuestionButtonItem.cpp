#include "theory_screens/QuestionButtonItem.h"

#include <cstdio>

#include "app/GameManager.h"
#include "platform/base/Log.h"
#include "shell/Theme.h"
#include "theory_screens/SpriteNoColor.h"

using namespace platform;

namespace {

std::string format(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

Color4B pageTextColour() { return Theme::text(GameManager::getInstance()->darkModeEnabled); }

QuestionButtonItem* makeItem(Label* label, const MenuItem::Callback& callback) {
    return createRefWith<QuestionButtonItem>(
        [&](QuestionButtonItem* item) { return item->initWithLabel(label, callback); });
}

}  // namespace

QuestionButtonItem* QuestionButtonItem::createUnmutable(const std::string& text, float width, float fontSize,
                                                        int index) {
    // The width first, then the text: the text is measured once, already wrapped.
    Label* label = Label::createWithTTF("", Theme::kFontFile, fontSize);
    if (!label) return nullptr;
    label->setMaxLineWidth(static_cast<float>(static_cast<int>(width - 40)));
    label->setString(text);
    label->setTextColor(pageTextColour());
    QuestionButtonItem* item = makeItem(label, nullptr);
    if (!item) return nullptr;
    const Size textSize = label->getContentSize();
    label->setPosition(Vec2(40, 0));
    item->setContentSize(Size(textSize.width + 40, textSize.height));
    item->setAnchorPoint(Vec2(0, 1));

    Label* number = Label::createWithTTF(format("%d.", index + 1), Theme::kFontFile, fontSize);
    if (number) {
        number->setTextColor(pageTextColour());
        number->setAnchorPoint(Vec2(0.5f, 1));
        number->setPosition(Vec2(20, textSize.height));
        item->addChild(number, 0, kNumberTag);
    }
    return item;
}

QuestionButtonItem* QuestionButtonItem::createMultichoiceItem(int index, float fontSize, const Callback& callback) {
    Label* label = Label::createWithTTF(format("%d:", index + 1), Theme::kFontFile, fontSize);
    if (!label) return nullptr;
    label->setTextColor(pageTextColour());
    QuestionButtonItem* item = makeItem(label, callback);
    if (!item) return nullptr;
    item->setAnchorPoint(Vec2(0, 1));
    const Size textSize = label->getContentSize();
    const Vec2 boxAt(10 + 1.5f * textSize.width, 0.5f * textSize.height);
    if (auto* box = SpriteNoColor::create("img_checkbok_uncheck.png")) {
        box->setPosition(boxAt);
        item->addChild(box, 0, kBoxTag);
    }
    if (auto* tick = SpriteNoColor::create("img_checkbok_tick_check.png")) {
        tick->setPosition(boxAt);
        tick->setVisible(false);
        item->addChild(tick, 1, kTickTag);
    }
    return item;
}

void QuestionButtonItem::addDumpFields(ValueMap& fields) const {
    MenuItemLabel::addDumpFields(fields);
    if (getChildByTag(kBoxTag)) fields["checked"] = checked_;
}

Rect QuestionButtonItem::rect() const {
    Rect r = MenuItemLabel::rect();
    r.size = Size(100, 80);
    return r;
}

void QuestionButtonItem::selected() {
    if (!isEnabled()) return;
    MenuItemLabel::selected();
    checked_ = !checked_;
    updateCheckStatus();
}

void QuestionButtonItem::updateCheckStatus() {
    if (Node* tick = getChildByTag(kTickTag)) tick->setVisible(checked_);
}

void QuestionButtonItem::setDisableWithSelected(bool checked) {
    checked_ = checked;
    setEnabled(false);
    updateCheckStatus();
    if (Node* box = getChildByTag(kBoxTag)) {
        box->setCascadeOpacityEnabled(true);
        box->setOpacity(127);
    }
}

void QuestionButtonItem::setEnableWithSelected(bool checked) {
    checked_ = checked;
    setEnabled(true);
    updateCheckStatus();
}

void QuestionButtonItem::setOptionTextColor(const Color4B& color) {
    if (Label* text = getLabel()) text->setTextColor(color);
    if (auto* number = dynamic_cast<Label*>(getChildByTag(kNumberTag))) number->setTextColor(color);
}
