#include "desktop/HostDialogs.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Director.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/actions/DelayTime.h"
#include "platform/scene/actions/FadeTo.h"
#include "platform/scene/actions/Sequence.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

using namespace platform;

namespace desktop {

namespace {

constexpr const char* kFont = "Helvetica.ttf";
const Color4F kCard(1, 1, 1, 1);
const Color4F kCardBorder(0.8f, 0.8f, 0.8f, 1);
const Color4F kAccent(Color4B(214, 132, 0, 255));
const Color4F kAccentPressed(Color4B(170, 100, 0, 255));
const Color4F kQuiet(Color4B(120, 120, 120, 255));
const Color4F kQuietPressed(Color4B(90, 90, 90, 255));
constexpr float kCardWidth = 540;
constexpr float kButtonWidth = 200;
constexpr float kButtonHeight = 64;

Size visible() { return Director::getInstance()->getVisibleSize(); }

Node* dimmedScreen() {
    Size size = visible();
    auto* panel = Node::create();
    panel->setContentSize(size);
    panel->addChild(LayerColor::create(Color4B(0, 0, 0, 150), size.width, size.height));
    return panel;
}

/// A rounded button face with its title in white.
Node* buttonFace(const std::string& title, const Color4F& fill) {
    auto* face = Node::create();
    face->setContentSize(Size(kButtonWidth, kButtonHeight));
    auto* shape = DrawNode::create();
    shape->drawRoundedRect(Vec2(0, 0), Vec2(kButtonWidth, kButtonHeight), 18, 8, fill, 0, fill);
    face->addChild(shape);
    auto* label = Label::createWithTTF(title, kFont, 28);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setPosition(Vec2(kButtonWidth / 2, kButtonHeight / 2));
    face->addChild(label);
    return face;
}

}  // namespace

Node* makeDialogPanel(const std::string& text, const std::vector<DialogButton>& buttons) {
    Size size = visible();
    Node* panel = dimmedScreen();

    auto* message = Label::createWithTTF(text, kFont, 30);
    message->setMaxLineWidth(kCardWidth - 60);
    message->setAlignment(TextHAlignment::CENTER);
    message->setTextColor(Color4B(20, 20, 20, 255));
    const float textHeight = message->getContentSize().height;
    const float cardHeight = std::max(200.0f, textHeight + kButtonHeight + 100);

    const Vec2 origin((size.width - kCardWidth) / 2, (size.height - cardHeight) / 2);
    auto* card = DrawNode::create();
    card->drawRoundedRect(origin, origin + Vec2(kCardWidth, cardHeight), 24, 8, kCard, 2, kCardBorder);
    panel->addChild(card);

    message->setPosition(Vec2(size.width / 2, origin.y + cardHeight - 40 - textHeight / 2));
    panel->addChild(message);

    auto* menu = Menu::create();
    menu->setPosition(Vec2(0, 0));
    const float gap = 30;
    const float rowWidth = buttons.size() * kButtonWidth + (buttons.empty() ? 0 : (buttons.size() - 1) * gap);
    float x = (size.width - rowWidth) / 2 + kButtonWidth / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const bool primary = i == 0;
        auto press = buttons[i].onPress;
        auto* item = MenuItemSprite::create(buttonFace(buttons[i].title, primary ? kAccent : kQuiet),
                                            buttonFace(buttons[i].title, primary ? kAccentPressed : kQuietPressed),
                                            [press](Ref*) {
                                                if (press) press();
                                            });
        item->setPosition(Vec2(x, origin.y + 30 + kButtonHeight / 2));
        menu->addChild(item);
        x += kButtonWidth + gap;
    }
    panel->addChild(menu);
    return panel;
}

Node* makeSpinnerPanel() {
    Size size = visible();
    Node* panel = dimmedScreen();
    auto* ring = DrawNode::create();
    const int dots = 12;
    for (int i = 0; i < dots; ++i) {
        const float angle = 2 * 3.14159265f * i / dots;
        const float alpha = 0.25f + 0.75f * i / (dots - 1);
        ring->drawDot(Vec2(std::cos(angle) * 44, std::sin(angle) * 44), 7, Color4F(1, 1, 1, alpha));
    }
    ring->setPosition(Vec2(size.width / 2, size.height / 2));
    panel->addChild(ring);
    // One step of the ring every twelfth of a second: it reads as turning.
    ring->schedule([ring](float) { ring->setRotation(std::fmod(ring->getRotation() - 30, 360.0f)); }, 1.0f / 12,
                   "spin");
    return panel;
}

Node* makeToastPanel(const std::string& text, float seconds) {
    Size size = visible();
    auto* panel = Node::create();
    panel->setContentSize(size);
    panel->setCascadeOpacityEnabled(true);

    auto* label = Label::createWithTTF(text, kFont, 26);
    label->setMaxLineWidth(size.width - 120);
    label->setAlignment(TextHAlignment::CENTER);
    label->setTextColor(Color4B(255, 255, 255, 255));
    Size textSize = label->getContentSize();
    const float width = textSize.width + 60, height = textSize.height + 36;
    const Vec2 origin((size.width - width) / 2, 140);
    auto* back = DrawNode::create();
    back->drawRoundedRect(origin, origin + Vec2(width, height), 20, 8, Color4F(0.15f, 0.15f, 0.15f, 0.92f), 0,
                          Color4F(0, 0, 0, 0));
    panel->addChild(back);
    label->setPosition(origin + Vec2(width / 2, height / 2));
    panel->addChild(label);

    panel->runAction(Sequence::create({DelayTime::create(seconds), FadeOut::create(0.3f)}));
    return panel;
}

}  // namespace desktop
