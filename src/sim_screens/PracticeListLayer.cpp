/*
 * Builds the popup's grid of test units and reports what the user picks or dismisses.
 * reloadLevelList makes a new menu and makeLevelItemInfoForLevel fills it from shortList, whose
 * order gives the item tags their meaning. A tap on an item goes through Menu_Handler, which sets
 * the game's current unit and then calls the delegate. The owner sizes the dialog with
 * configDialogSize and calls willAppear to start the touch listener that closes the popup, then
 * willDisappear to stop it.
 */
#include "sim_screens/PracticeListLayer.h"

#include <cmath>

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/input/Touch.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/ui/Menu.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "sim_screens/PracticeListDelegate.h"
#include "sim_screens/UnitTestGridItem.h"

using namespace platform;

PracticeListLayer* PracticeListLayer::create() { return createRef<PracticeListLayer>(); }

PracticeListLayer::~PracticeListLayer() {
    GameManager* game = GameManager::getInstance();
    if (game->currentUnitInfo && shortList.contains(game->currentUnitInfo)) game->currentUnitInfo = nullptr;
}

// Calls Node::init directly, so BaseLayer's own init does not run here. The title sits at y 45,
// above the grid, whose origin is at y 0.
bool PracticeListLayer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0, 0));
    shortList.clear();
    reloadLevelList();
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    if (Label* title = Label::createWithTTF("Danh sách bài thi", Theme::kFontFile, 38)) {
        title->setTextColor(Theme::text(dark));
        title->setPosition(Vec2(halfWidth, 45));
        addChild(title);
    }
    return true;
}

void PracticeListLayer::reloadLevelList() {
    if (itemMenu) itemMenu->removeFromParent();
    itemMenu = Menu::createTapOnly();
    itemMenu->setAnchorPoint(Vec2(0, 0));
    itemMenu->setPosition(Vec2(0, 0));
    makeLevelItemInfoForLevel();
    addChild(itemMenu);
}

// Needs a fresh itemMenu from reloadLevelList, because items are added without removing earlier
// ones. The current unit is dropped before the list is cleared, since clearing may release the
// entry it points to.
void PracticeListLayer::makeLevelItemInfoForLevel() {
    GameManager* game = GameManager::getInstance();
    if (game->currentUnitInfo && shortList.contains(game->currentUnitInfo)) game->currentUnitInfo = nullptr;
    shortList.clear();
    GameManager::getInstance()->generateShortUnitTestMenuList(shortList);
    unit_grid::addIconBatch(this, 0);
    for (MenuItem* item : unit_grid::makeItems(shortList, Vec2(halfWidth, 0), [this](Ref* s) { Menu_Handler(s); }))
        itemMenu->addChild(item);
}

// The item's tag is its index in shortList, so the list must not change without the menu being
// rebuilt. A sender that is no node, or a tag outside the list, only plays the sound. The current
// unit is set before the delegate is called, so that the delegate finds the new choice.
void PracticeListLayer::Menu_Handler(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || item->getTag() < 0 || static_cast<std::size_t>(item->getTag()) >= shortList.size()) return;
    GameManager::getInstance()->currentUnitInfo = shortList.at(static_cast<std::size_t>(item->getTag()));
    if (delegate) delegate->switchToUnitTestInfo();
}

float PracticeListLayer::getLowestPostition() const {
    const auto& items = itemMenu->getChildren();
    if (items.empty()) return 0;
    Node* last = items.at(items.size() - 1);
    return last->getPositionY() - last->getBoundingBox().size.height;
}

// The width runs from the left edge of the first item to the right edge of the third, so it
// assumes rows of three. The height runs from the top of the first item to the bottom of the last.
// With fewer than three items the size is zero.
Size PracticeListLayer::getBoxSize() const {
    const auto& items = itemMenu->getChildren();
    if (items.size() < 3) return Size();
    const Rect first = items.at(0)->getBoundingBox();
    const Rect third = items.at(2)->getBoundingBox();
    const Rect last = items.at(items.size() - 1)->getBoundingBox();
    return Size(std::fabs(third.getMaxX() - first.getMinX()), std::fabs(last.getMinY() - first.getMaxY()));
}

Rect PracticeListLayer::configDialogSize(float scale) {
    const Size box = getBoxSize();
    const Size size(box.width * scale, box.height * scale);
    dialogRect = Rect(Vec2(halfWidth - size.width / 2, halfHeight - size.height / 2), size);
    // Moving the origin by half of what the size gains keeps the dialog centred. A 400 by 300 box
    // at scale 0.5 gives 200 by 150, and the margins make it 260 by 290.
    dialogRect.origin = dialogRect.origin + Vec2(-30, -70);
    dialogRect.size = Size(dialogRect.size.width + 60, dialogRect.size.height + 140);
    return dialogRect;
}

void PracticeListLayer::willAppear() {
    // Drops a listener left from an earlier call, so that two never run at once and one tap cannot
    // dismiss twice.
    willDisappear();
    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // Claiming every touch, with swallowing on, keeps touches that reach this listener from the
    // ones behind the popup.
    touchListener->onTouchBegan = [](Touch*, Event*) { return true; };
    touchListener->onTouchEnded = [this](Touch* touch, Event*) {
        // Only the place of release counts: a drag that starts inside the dialog and ends outside
        // closes it too. dialogRect must already have been set by configDialogSize.
        if (!dialogRect.containsPoint(touch->getLocation()) && delegate) delegate->dismissMenuList();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
}

void PracticeListLayer::willDisappear() {
    if (touchListener) Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
    touchListener.reset();
}
