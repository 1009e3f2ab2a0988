#include "theory_screens/LevelScene.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameManager.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/ScrollView.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameCommonHelper.h"
#include "shell/GeneralAndroiKeyHandleLayer.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/QuestionSetRecordInfo.h"
#include "theory/TestConfig.h"
#include "theory_screens/QuestionScene.h"
#include "theory_screens/ResultDialogLayer.h"
#include "theory_screens/TheoryColors.h"

using namespace platform;

namespace {
constexpr const char* kResultName = "resultlayer";
constexpr int kClearAlert = 0;
const Color4B kCellText(0, 0, 0, 255);

int wholeUnits(double value) { return static_cast<int>(value); }

Label* addCellText(Node* cell, const std::string& text, float size, Vec2 at) {
    Label* label = Label::createWithTTF(text, Theme::kFontFile, size);
    if (!label) return nullptr;
    label->setTextColor(kCellText);
    label->setPosition(at);
    cell->addChild(label);
    return label;
}
}  // namespace

LevelScene* LevelScene::create() { return createRef<LevelScene>(); }

int LevelScene::levelCount() const {
    const TestConfig* config = GameManager::getInstance()->currentTestConfig;
    if (!config) return 0;
    if (config->bankBase != 1000) return 15;
    return config->classOffset == 100 ? 15 : 20;
}

bool LevelScene::init() {
    if (!BaseScene::init()) return false;
    GameManager* manager = GameManager::getInstance();
    const bool dark = manager->darkModeEnabled;
    const TestConfig* config = manager->currentTestConfig;
    const bool classC = config && config->classOffset == 100;
    const bool bank600 = config && config->bankBase == 1000;

    addChild(GeneralAndroiKeyHandleLayer::create());
    addChild(LayerColor::create(Theme::background(dark), visibleWidth, visibleHeight));
    Menu* navigation = setupNavigationBar(classC ? "Bộ đề Hạng  C" : "Bộ đề Hạng  B", true);

    if (Label* title = getNavigationTitleLabel()) {
        const Rect box = title->getBoundingBox();
        const Vec2 corner(box.getMaxX() + 10, box.getMaxY() + 2);
        auto* frame = DrawNode::create();
        frame->drawRoundedRect(corner - Vec2(40, 40), corner, 8, 20, Color4F(0, 0, 0, 0), 2,
                               Color4F(Color4B(TheoryColors::kEssentialOrange, 255)));
        addChild(frame, 2000);
        Label* badge = Label::createWithTTF(bank600 ? "600" : "450", Theme::kFontFile, 20);
        if (badge) {
            badge->setTextColor(Theme::text(dark));
            badge->setPosition(Vec2(corner.x - 20, box.getMidY() - 32));
            addChild(badge, 2000);
        }
    }

    if (navigation) {
        if (auto* clear =
                MenuItemImage::create("btn_clear_test_result.png", "", [this](Ref* s) { onBtnClearResult(s); })) {
            clear->setAnchorPoint(Vec2(0, 0.5f));
            clear->setPosition(Vec2(80, 0));
            navigation->addChild(clear);
        }
        if (auto* random = MenuItemImage::create("btn_dotest.png", "", [this](Ref* s) { onBtnRandomTest(s); })) {
            random->setAnchorPoint(Vec2(1, 0.5f));
            random->setPosition(Vec2(visibleWidth, 0));
            navigation->addChild(random);
        }
    }

    listView_ = ScrollView::create(Size(visibleWidth, visibleHeight));
    if (!listView_) return false;
    listView_->setDirection(ScrollView::Direction::VERTICAL);
    // A list that fits rests where it is laid out; a longer one extends this.
    listView_->setContentSize(Size(visibleWidth, visibleHeight));
    addChild(listView_);
    listContent_ = Layer::create();
    listContent_->setAnchorPoint(Vec2(0, 1));
    listView_->addChild(listContent_);

    cellMenu_ = nullptr;
    reloadLevelList();
    return true;
}

void LevelScene::onEnter() {
    BaseScene::onEnter();
    GameManager* manager = GameManager::getInstance();
    if (manager->testResultChanged) {
        manager->testResultChanged = false;
        reloadLevelList();
    }
}

std::vector<MenuItem*> LevelScene::makeLevelItemInfoForLevel(int count) {
    std::vector<MenuItem*> cells;
    GameManager* manager = GameManager::getInstance();
    const TestConfig* config = manager->currentTestConfig;
    if (!config) return cells;
    const Vec2 origin(halfWidth, static_cast<float>(wholeUnits(visibleHeight - 90 - 30)));

    Size cellSize;
    if (Sprite* probe = Sprite::create("img_level_menuitem_normal.png")) cellSize = probe->getContentSize();
    const Vec2 titleAt(static_cast<float>(wholeUnits(cellSize.width * 0.5)),
                       static_cast<float>(wholeUnits(cellSize.height - 30)));
    float iconWidth = 0;
    if (Sprite* probe = Sprite::create("ico_time_count.png")) iconWidth = probe->getContentSize().width;
    const float textX = static_cast<float>(wholeUnits(iconWidth + 60));

    char text[48];
    for (int i = 0; i < count; ++i) {
        const int column = i % 3, row = i / 3;
        const int setId = config->bankBase + config->classOffset + i;
        QuestionSetRecordInfo* record = manager->getQuestionSetRecordForSetId(setId);
        const char* picture =
            !record ? "img_level_menuitem_normal.png"
                    : (record->finalPassed ? "img_level_menuitem_passed.png" : "img_level_menuitem_failed.png");
        MenuItemImage* cell = MenuItemImage::create(picture, "", [this](Ref* s) { Menu_Handler(s); });
        if (!cell) continue;
        cell->setAnchorPoint(Vec2(0.5f, 1));
        cell->setPosition(origin + Vec2((column - 1) * 200.f, -180.f * row));
        cell->setTag(setId);

        std::snprintf(text, sizeof text, "Đề %d", i + 1);
        addCellText(cell, text, 30, titleAt);

        const Vec2 timeIconAt(30, 60), countIconAt(30, 25);
        if (Sprite* clock = Sprite::create("ico_time_count.png")) {
            clock->setPosition(timeIconAt);
            cell->addChild(clock);
        }
        addCellText(cell, GameCommonHelper::stringTimeMinuteSecondFromSecondCount(record ? record->timeCount : 0), 26,
                    Vec2(textX, timeIconAt.y));
        if (Sprite* tick = Sprite::create("ico_correct_count.png")) {
            tick->setPosition(countIconAt);
            cell->addChild(tick);
        }
        if (record) std::snprintf(text, sizeof text, "%d/%d", record->correctCount, record->questionCount());
        else std::snprintf(text, sizeof text, "0/%d", config->questionCount);
        if (Label* counted = addCellText(cell, text, 26, Vec2(textX - 8, countIconAt.y)))
            counted->setHorizontalAlignment(TextHAlignment::LEFT);
        cells.push_back(cell);
    }
    return cells;
}

void LevelScene::reloadLevelList() {
    if (!listContent_) return;
    if (!cellMenu_) {
        cellMenu_ = Menu::createTapOnly();
        cellMenu_->setAnchorPoint(Vec2(0, 0));
        cellMenu_->setPosition(Vec2(0, 0));
        listContent_->addChild(cellMenu_);
    }
    cellMenu_->removeAllChildren(true);
    const std::vector<MenuItem*> cells = makeLevelItemInfoForLevel(levelCount());
    for (MenuItem* cell : cells) cellMenu_->addChild(cell);
    if (cells.empty()) return;

    MenuItem* last = cells.back();
    const int b = wholeUnits(last->getPositionY() - last->getContentSize().height);
    const int e = wholeUnits(wholeUnits(b - 90.0) - GameManager::getInstance()->bottomBannerHeight);
    if (e < 0) {
        listView_->setContentSize(Size(0, static_cast<float>(wholeUnits(visibleHeight - e))));
        listView_->setContentOffset(Vec2(0, static_cast<float>(e)), false);
        listContent_->setPositionY(static_cast<float>(-e));
    }
}

void LevelScene::Menu_Handler(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    auto* cell = dynamic_cast<Node*>(sender);
    if (!cell) return;
    const int setId = cell->getTag();
    GameManager* manager = GameManager::getInstance();
    if (manager->hasAnswerHistoryRecordForSetId(setId)) {
        if (ResultDialogLayer* dialog = ResultDialogLayer::create(setId)) {
            dialog->setName(kResultName);
            addChild(dialog, 2003);
        }
        return;
    }
    manager->reviewMode = false;
    if (manager->beginNewQuestionSession(setId)) pushToNewScene(QuestionScene::create());
}

void LevelScene::onBtnRandomTest(Ref*) {
    SoundManager::getInstance()->tabSound();
    GameManager* manager = GameManager::getInstance();
    const TestConfig* config = manager->currentTestConfig;
    const int count = levelCount();
    if (!config || count <= 0) return;
    const int setId = config->bankBase + config->classOffset + GameCommonHelper::RamdomNumber(count);
    manager->reviewMode = false;
    if (manager->beginNewQuestionSession(setId)) pushToNewScene(QuestionScene::create());
}

void LevelScene::onBtnClearResult(Ref*) {
    SoundManager::getInstance()->tabSound();
    GameCenterHelper::showAlert("Xóa kết quả thi ?", kClearAlert);
}

void LevelScene::handleAlertConfirmUI(int alertId, bool confirmed) {
    if (alertId != kClearAlert || !confirmed) return;
    GameManager::getInstance()->clearAllTestResult();
    reloadLevelList();
}

void LevelScene::onHeaderBackNavigationButton(Ref* sender) {
    if (auto* dialog = dynamic_cast<ResultDialogLayer*>(getChildByName(kResultName))) {
        dialog->onCloseMenu(nullptr);
        return;
    }
    BaseScene::onHeaderBackNavigationButton(sender);
}
