#include "theory_screens/QuestionIndexItem.h"

#include <string>

#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "shell/Theme.h"
#include "theory_screens/TheoryColors.h"

using namespace platform;

namespace {
const Color4B kWhiteText(255, 255, 255, 255);
const Color4B kBlackText(0, 0, 0, 255);
}  // namespace

QuestionIndexItem* QuestionIndexItem::create(int number, const Callback& callback) {
    return createWithPicture("img_question_index_item_normal.png", number, callback);
}

QuestionIndexItem* QuestionIndexItem::createResultItem(int number, const Callback& callback) {
    return createWithPicture("img_question_index_item_big.png", number, callback);
}

QuestionIndexItem* QuestionIndexItem::createWithPicture(const char* picture, int number, const Callback& callback) {
    Sprite* normal = Sprite::create(picture);
    if (!normal) return nullptr;
    auto* item = createRefWith<QuestionIndexItem>(
        [&](QuestionIndexItem* made) { return made->initWithNormalSprite(normal, nullptr, nullptr, callback); });
    if (!item) return nullptr;
    if (Label* text = Label::createWithTTF(std::to_string(number), Theme::kFontFile, 24)) {
        text->setTextColor(kBlackText);
        const Size size = item->getContentSize();
        text->setPosition(Vec2(size.width / 2, size.height / 2));
        item->addChild(text, 1, kNumberTag);
    }
    return item;
}

void QuestionIndexItem::setTitleColor(const Color4B& color) {
    if (auto* text = dynamic_cast<Label*>(getChildByTag(kNumberTag))) text->setTextColor(color);
}

void QuestionIndexItem::setEssensialRule(bool essential) {
    essential_ = essential;
    applyLivingColours();
}

void QuestionIndexItem::setReviewModeCorrected(bool corrected) {
    corrected_ = corrected;
    reviewColours_ = true;
    applyReviewColours();
}

void QuestionIndexItem::setSelectedStage(bool selected) {
    setScale(selected ? 1.5f : 1.0f);
    setLocalZOrder(selected ? 100 : 0);
}

void QuestionIndexItem::applyLivingColours() {
    if (essential_) {
        setTitleColor(kWhiteText);
        setColor(TheoryColors::kEssentialOrange);
    } else {
        setColor(Color3B::white());
    }
}

void QuestionIndexItem::applyReviewColours() {
    setTitleColor(kWhiteText);
    if (essential_) {
        setColor(TheoryColors::kEssentialOrange);
    } else if (!corrected_) {
        setColor(TheoryColors::kReviewWrong);
    } else {
        setTitleColor(kBlackText);
        setColor(TheoryColors::kReviewRight);
    }
}

void QuestionIndexItem::updateDisplayedColor(const Color3B& parentColor) {
    auto mix = [](uint8_t own, uint8_t parent) { return static_cast<uint8_t>(own * parent / 255); };
    displayedColor_ = Color3B(mix(color_.r, parentColor.r), mix(color_.g, parentColor.g), mix(color_.b, parentColor.b));
    // The picture takes the cell's colour; the number keeps its own label colour.
    for (Node* child : children_)
        if (child->getTag() != kNumberTag) child->updateDisplayedColor(displayedColor_);
}
