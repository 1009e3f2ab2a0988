#include "theory_screens/study/SignReferenceScene.h"

#include <algorithm>

#include "app/GameManager.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/scene/SpriteFrameCache.h"
#include "platform/ui/MenuItem.h"
#include "shell/GeneralAndroiKeyHandleLayer.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/SignReference.h"
#include "theory_screens/study/SignDetailLayer.h"
#include "theory_screens/study/StudyList.h"
#include "theory_screens/study/StudyStyle.h"

using namespace platform;

namespace {
constexpr float kRowGap = 16;

Label* rowText(const std::string& text, float size, const Color4B& colour, float width) {
    Label* label = StudyList::wrappedLabel(text, size, colour, width);
    if (label) label->setAnchorPoint(Vec2(0, 1));
    return label;
}
}  // namespace

SignReferenceScene* SignReferenceScene::create() { return createRef<SignReferenceScene>(); }

bool SignReferenceScene::init() {
    if (!BaseScene::init()) return false;
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    addChild(GeneralAndroiKeyHandleLayer::create());
    addChild(LayerColor::create(Theme::background(dark), visibleWidth, visibleHeight));
    setupNavigationBar("Biển báo giao thông", true);

    const SignReference& reference = SignReference::shared();
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(SignReference::kSheetName);
    StudyList list(this, visibleWidth, visibleHeight);
    if (reference.groups().empty()) list.addText("Không đọc được bảng biển báo.", 26, Theme::text(dark));
    const float textX = kRowPicture + 16;
    const float textWidth = list.contentWidth() - textX;
    for (const ReferenceSignGroup& group : reference.groups()) {
        list.addHeading(group.name + " (" + std::to_string(group.signs.size()) + ")");
        for (const ReferenceSign& sign : group.signs) {
            Label* code = rowText(sign.code, 26, Color4B(Theme::kAccentOrange, 255), textWidth);
            Label* name = rowText(sign.name, 26, Theme::text(dark), textWidth);
            if (!code || !name) continue;
            code->setName("signcode");
            name->setName("signname");
            const float textHeight = code->getContentSize().height + 2 + name->getContentSize().height;
            const float height = std::max(kRowPicture, textHeight);
            auto* row = MenuItem::create([this, sign](Ref*) { showSign(sign); });
            row->setName("signrow");
            row->setContentSize(Size(list.contentWidth(), height));
            row->setAnchorPoint(Vec2(0, 0));
            if (Sprite* picture = Sprite::createWithSpriteFrameName(sign.frame)) {
                const float side = std::max(picture->getContentSize().width, picture->getContentSize().height);
                if (side > 0) picture->setScale(kRowPicture / side);
                picture->setPosition(Vec2(kRowPicture / 2, height / 2));
                row->addChild(picture);
            }
            const float top = height / 2 + textHeight / 2;
            code->setPosition(Vec2(textX, top));
            name->setPosition(Vec2(textX, top - code->getContentSize().height - 2));
            row->addChild(code);
            row->addChild(name);
            list.addNode(row, height, true);
            list.addSpace(kRowGap - 14);
        }
    }
    list.finish();
    return true;
}

void SignReferenceScene::showSign(const ReferenceSign& sign) {
    SoundManager::getInstance()->tabSound();
    if (getChildByName(SignDetailLayer::kName)) return;
    if (SignDetailLayer* detail = SignDetailLayer::create(sign)) addChild(detail, 2003);
}

void SignReferenceScene::onHeaderBackNavigationButton(Ref* sender) {
    if (auto* detail = dynamic_cast<SignDetailLayer*>(getChildByName(SignDetailLayer::kName))) {
        SoundManager::getInstance()->tabSound();
        detail->close();
        return;
    }
    BaseScene::onHeaderBackNavigationButton(sender);
}
