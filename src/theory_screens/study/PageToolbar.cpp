#include "theory_screens/study/PageToolbar.h"

#include "app/GameManager.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/ui/Menu.h"
#include "shell/Theme.h"
#include "theory_screens/study/StudyStyle.h"

using namespace platform;

MenuItemLabel* PageToolbar::makeItem(const std::string& text, const MenuItem::Callback& callback) {
    Label* label = Label::createWithTTF(text, Theme::kFontFile, kFontSize);
    if (!label) return nullptr;
    label->setTextColor(Color4B(Theme::kAccentOrange, 255));
    auto* item = MenuItemLabel::create(label, callback);
    item->setEnlargedTouchSize(20, 30);
    return item;
}

PageToolbar PageToolbar::build(Node* screen, float width, const std::string& barName,
                               const MenuItem::Callback& onPrevious, const MenuItem::Callback& onNext,
                               const std::string& namePrefix) {
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    const float bottom = GameManager::getInstance()->bottomBannerHeight;
    auto* bar = LayerColor::create(Theme::barBackground(dark), width, kHeight);
    bar->setName(barName);
    bar->setPosition(Vec2(0, bottom));
    auto* line = DrawNode::create();
    line->drawSegment(Vec2(0, kHeight), Vec2(width, kHeight), 1, Color4F(Theme::kSeparatorGrey));
    bar->addChild(line);
    screen->addChild(bar, 2000);

    PageToolbar toolbar;
    toolbar.middleY = bottom + kHeight / 2;
    toolbar.previous = makeItem("‹ Câu trước", onPrevious);
    toolbar.next = makeItem("Câu sau ›", onNext);
    toolbar.menu = Menu::create();
    toolbar.menu->setAnchorPoint(Vec2(0, 0));
    toolbar.menu->setPosition(Vec2(0, 0));
    if (toolbar.previous) {
        if (!namePrefix.empty()) toolbar.previous->setName(namePrefix + "previous");
        toolbar.previous->setAnchorPoint(Vec2(0, 0.5f));
        toolbar.previous->setPosition(Vec2(StudyStyle::kMargin, toolbar.middleY));
        toolbar.menu->addChild(toolbar.previous);
    }
    if (toolbar.next) {
        if (!namePrefix.empty()) toolbar.next->setName(namePrefix + "next");
        toolbar.next->setAnchorPoint(Vec2(1, 0.5f));
        toolbar.next->setPosition(Vec2(width - StudyStyle::kMargin, toolbar.middleY));
        toolbar.menu->addChild(toolbar.next);
    }
    screen->addChild(toolbar.menu, 2001);
    return toolbar;
}
