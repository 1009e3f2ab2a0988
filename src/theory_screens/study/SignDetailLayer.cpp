/*
 * Shows one reference sign enlarged, with its code, name and effect, in a panel over a dimmed
 * screen. build creates the texts first, because the panel's height is the sum of their wrapped
 * heights, then draws the frame and stacks picture and texts downwards from its top. The touch
 * listener goes in last; it claims every touch that reaches it, and lifting the finger anywhere
 * closes the layer.
 */
#include "theory_screens/study/SignDetailLayer.h"

#include <algorithm>
#include <new>

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/scene/Director.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/SignReference.h"
#include "theory_screens/study/StudyStyle.h"

using namespace platform;

namespace {
constexpr float kPictureSize = 240;
constexpr float kPanelWidth = 560;

Label* wrapped(const std::string& text, float size, const Color4B& colour, float width) {
    Label* label = Label::createWithTTF("", Theme::kFontFile, size);
    if (!label) return nullptr;
    // The width limit makes long text wrap, so the content height that build reads covers all its
    // lines.
    label->setMaxLineWidth(width);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    label->setString(text);
    label->setTextColor(colour);
    return label;
}
}  // namespace

SignDetailLayer* SignDetailLayer::create(const ReferenceSign& sign) {
    auto* layer = new (std::nothrow) SignDetailLayer();
    if (!layer) return nullptr;
    if (!layer->init() || !layer->build(sign)) {
        // A plain delete fits here because the layer has not been autoreleased yet. build
        // registers its listener only after its last failure exit, so none is left behind.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SignDetailLayer::build(const ReferenceSign& sign) {
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    setName(kName);
    addChild(LayerColor::create(Color4B(0, 0, 0, 160), visibleWidth, visibleHeight));

    const float textWidth = kPanelWidth - 60;
    Label* code = wrapped(sign.code, 34, Color4B(Theme::kAccentOrange, 255), textWidth);
    Label* name = wrapped(sign.name, 30, Theme::text(dark), textWidth);
    Label* effect = wrapped(sign.effect, 26, StudyStyle::secondaryText(dark), textWidth);
    Label* hint = wrapped("Chạm để đóng", 22, StudyStyle::secondaryText(dark), textWidth);
    if (!code || !name || !effect || !hint) return false;
    // Must match the steps taken from y below. Text heights of 40, 36, 60 and 26 give 526; the
    // stack then ends 502 below the top and leaves the final 24 as bottom margin.
    const float height = 30 + kPictureSize + 24 + code->getContentSize().height + 10 + name->getContentSize().height +
                         16 + effect->getContentSize().height + 20 + hint->getContentSize().height + 24;
    const Rect panel(halfWidth - kPanelWidth / 2, halfHeight - height / 2, kPanelWidth, height);
    auto* frame = DrawNode::create();
    frame->drawRoundedRect(Vec2(panel.getMinX(), panel.getMinY()), Vec2(panel.getMaxX(), panel.getMaxY()), 16, 16,
                           Color4F(Theme::background(dark)), 2, Color4F(Color4B(Theme::kAccentOrange, 255)));
    addChild(frame);

    float y = panel.getMaxY() - 30;
    // The sheet is loaded first because the next line looks the frame up by name.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(SignReference::kSheetName);
    if (Sprite* picture = Sprite::createWithSpriteFrameName(sign.frame)) {
        const float side = std::max(picture->getContentSize().width, picture->getContentSize().height);
        // Fits the longer side to 240 and keeps the proportions: 400 x 200 is scaled by 0.6 to 240
        // x 144, and smaller pictures are enlarged.
        if (side > 0) picture->setScale(kPictureSize / side);
        picture->setAnchorPoint(Vec2(0.5f, 1));
        picture->setPosition(Vec2(halfWidth, y));
        addChild(picture);
    }
    // Takes off the full 240 even for a flatter or missing picture, so the texts stay where the
    // height sum expects them.
    y -= kPictureSize + 24;
    for (auto [label, gap] : {std::pair{code, 10.f}, {name, 16.f}, {effect, 20.f}, {hint, 0.f}}) {
        label->setAnchorPoint(Vec2(0.5f, 1));
        label->setPosition(Vec2(halfWidth, y));
        addChild(label);
        y -= label->getContentSize().height + gap;
    }
    code->setName("signcode");
    name->setName("signname");
    effect->setName("signeffect");

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch*, Event*) {
        SoundManager::getInstance()->tabSound();
        close();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SignDetailLayer::close() {
    // Unregistered first, so no further touch can call close on a layer being removed.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Called from our own listener: the layer lives until the frame ends.
    retain();
    autorelease();
    removeFromParent(true);
}
