/*
 * Caches the visible size, builds a navigation bar on request and moves between screens. The bar's
 * parts are not kept as members: setupNavigationBar() names them, and the getters, the title
 * update and the recolouring find them again by those names, so they leave a scene without a bar
 * untouched. An alert answer is stored in two pending fields and handed to the virtual
 * handleAlertConfirmUI() a moment later.
 */
#include "shell/BaseScene.h"

#include "app/GameManager.h"
#include "platform/scene/Director.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/TransitionFade.h"
#include "platform/scene/actions/CallFunc.h"
#include "platform/scene/actions/DelayTime.h"
#include "platform/scene/actions/Sequence.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"

using namespace platform;

namespace {
constexpr float kTransitionSeconds = 0.5f;
constexpr float kAlertDeliveryDelay = 0.1f;
}  // namespace

BaseScene::BaseScene() {
    Size visible = Director::getInstance()->getVisibleSize();
    visibleWidth = visible.width;
    visibleHeight = visible.height;
    halfWidth = visibleWidth / 2;
    halfHeight = visibleHeight / 2;
    navigationBarHeight = 90;
}

bool BaseScene::init() { return Scene::init(); }

void BaseScene::handleAlertConfirmUI(int, bool) {}

// The default back action, which a scene can override as MainScene does. The sender is unused, so
// the back-key layer can pass nullptr.
void BaseScene::onHeaderBackNavigationButton(Ref*) {
    SoundManager::getInstance()->tabSound();
    popScene();
}

Menu* BaseScene::setupNavigationBar(const std::string& title, bool withBackButton) {
    const float barHeight = navigationBarHeight;
    const bool dark = GameManager::getInstance()->darkModeEnabled;

    auto* background = LayerColor::create(Theme::barBackground(dark));
    background->setName("navbglayer");
    background->setContentSize(Size(visibleWidth, barHeight));
    addChild(background, 2000);
    // The y is the bar's lower edge: a height of 960 and a bar of 90 put it at 870.
    background->setPosition(Vec2(0, visibleHeight - background->getContentSize().height));

    auto* separator = DrawNode::create();
    separator->setName("navseplinedrawer");
    background->addChild(separator);
    // Drawn in the bar's own coordinates, so y = 0 is its lower edge.
    separator->drawSegment(Vec2(0, 0), Vec2(visibleWidth, 0), 1, Color4F(Theme::kSeparatorGrey));

    if (!title.empty()) {
        auto* label = Label::createWithTTF(title, Theme::kFontFile, 30);
        label->setName("navtitle123");
        label->setTextColor(Theme::text(dark));
        label->setMaxLineWidth(visibleWidth);
        // The cast to int drops the fraction so the title sits on a whole unit: 960.5 - 45 = 915.5
        // becomes 915.
        label->setPosition(Vec2(halfWidth, static_cast<float>(static_cast<int>(visibleHeight - barHeight * 0.5f))));
        addChild(label, 2000);
    }

    if (!withBackButton) return nullptr;
    auto* menu = Menu::create();
    // If the item can't be made, the menu is still added and returned, just without a button.
    if (auto* back = MenuItemImage::create("btn_previous_page.png", "btn_previous_page.png",
                                           [this](Ref* sender) { onHeaderBackNavigationButton(sender); })) {
        back->setAnchorPoint(Vec2(0, 0.5f));
        // Relative to the menu, which lies on the bar's middle line. With the left-centre anchor
        // the button touches the screen's left edge and is centred in the bar's height.
        back->setPosition(Vec2(0, 0));
        menu->addChild(back);
    }
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(Vec2(0, visibleHeight - barHeight * 0.5f));
    menu->setName("navmenu123");
    addChild(menu, 2001);
    return menu;
}

// The cast turns both a missing child and one of another type into nullptr, so callers of these
// getters must check the result.
Label* BaseScene::getNavigationTitleLabel() const { return dynamic_cast<Label*>(getChildByName("navtitle123")); }
Menu* BaseScene::getNavigationMenu() const { return dynamic_cast<Menu*>(getChildByName("navmenu123")); }
LayerColor* BaseScene::getBgLayerNavigationBar() const {
    return dynamic_cast<LayerColor*>(getChildByName("navbglayer"));
}

void BaseScene::updateNavibutonTitle(const std::string& text) {
    if (Label* label = getNavigationTitleLabel()) label->setString(text);
}

// Recolours the title and the bar in place; the separator keeps its grey in both modes.
void BaseScene::updateDarkModeColor() {
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    if (Label* label = getNavigationTitleLabel()) label->setTextColor(Theme::text(dark));
    if (LayerColor* bar = getBgLayerNavigationBar()) {
        Color4B colour = Theme::barBackground(dark);
        // setColor() gets no alpha, so the alpha goes in separately as opacity.
        bar->setColor(colour.rgb());
        bar->setOpacity(colour.a);
    }
}

// A null scene, such as menu_screens::create() gives for an unregistered kind, leaves the current
// screen in place.
void BaseScene::pushToNewScene(Scene* scene) {
    if (!scene) return;
    Director::getInstance()->pushScene(TransitionFade::create(kTransitionSeconds, scene));
}

void BaseScene::replaceToNewScene(Scene* scene) {
    if (!scene) return;
    Director::getInstance()->replaceScene(TransitionFade::create(kTransitionSeconds, scene));
}

// Unlike push and replace, this passes no fade.
void BaseScene::popScene() { Director::getInstance()->popScene(); }

// Compares height to width: 960 x 640 gives 1.5 and counts as small, 1136 x 640 gives 1.775 and
// does not.
bool BaseScene::isSmallRatioDevice() const { return static_cast<double>(visibleHeight / visibleWidth) < 1.6; }

void BaseScene::performActionAfterDelay(const std::function<void()>& callable, float seconds) {
    // Runs on this scene, so the call dies with the scene.
    runAction(Sequence::create({DelayTime::create(seconds), CallFunc::create(callable)}));
}

// The lambda captures only `this`; the answer itself is read from the pending fields once the
// delay ends.
void BaseScene::didReceiveAlertConfirmUI(int alertId, bool confirmed) {
    pendingAlertId = alertId;
    pendingAlertConfirmed = confirmed;
    performActionAfterDelay([this] { willBroadCastHandleAlert(); }, kAlertDeliveryDelay);
}

void BaseScene::willBroadCastHandleAlert() { handleAlertConfirmUI(pendingAlertId, pendingAlertConfirmed); }
