/*
 * Builds the modal result panel of one test set and leads from it back into a test. create stores
 * the set id and runs init, which fetches the record once and lays the panel out from the top
 * down; the y returned by addScoreRow then places both the reason line and the grid. With no
 * record the panel still appears, showing 0/0, no reason, no cells and the failed badge. The OK
 * button, the retake button and the cells act by the type of the parent, so those handlers need
 * the layer still attached when they ask for it.
 */
#include "theory_screens/ResultDialogLayer.h"

#include <cstdio>
#include <new>

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/input/Touch.h"
#include "platform/scene/Director.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Menu.h"
#include "shell/BaseScene.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameCommonHelper.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/QuestionSetRecordInfo.h"
#include "theory/TestConfig.h"
#include "theory/VerdictReason.h"
#include "theory_screens/LevelScene.h"
#include "theory_screens/MenuItemButton.h"
#include "theory_screens/QuestionIndexItem.h"
#include "theory_screens/QuestionScene.h"
#include "theory_screens/TheoryColors.h"

using namespace platform;

namespace {
constexpr float kSmallDeviceScale = 0.9f;
// Step from one cell to the next, across and down, with the cell's own size included.
constexpr float kGridPitch = 70;
constexpr const char* kReasonLineName = "resultreason";
constexpr float kReasonFontSize = 22;
// Measured down from the score row. The grid starts 80 below that same row, so a larger value
// pushes the line towards the cells.
constexpr float kReasonLineDrop = 34;
constexpr float kMarkRadius = 10;
const Color4B kReasonFailedRed(220, 30, 30, 255);

// The label is already a child of `parent` on return, so callers only place it, in that parent's
// coordinates. Null means nothing was added, which callers test for.
Label* addText(Node* parent, const std::string& text, float size, const Color4B& colour) {
    Label* label = Label::createWithTTF(text, Theme::kFontFile, size);
    if (!label) return nullptr;
    label->setTextColor(colour);
    parent->addChild(label);
    return label;
}
}  // namespace

ResultDialogLayer* ResultDialogLayer::create(int setId) {
    auto* layer = new (std::nothrow) ResultDialogLayer();
    if (!layer) return nullptr;
    // Has to be set before init, which looks the record up by this id.
    layer->setId_ = setId;
    layer->panelRect_ = Rect();
    layer->init();
    layer->autorelease();
    return layer;
}

std::string ResultDialogLayer::genTitleName(int setId) {
    char text[32];
    // Drops the hundreds and counts from 1: ids 4 and 204 both give "Đề 5".
    std::snprintf(text, sizeof text, "Đề %d", setId % 100 + 1);
    return text;
}

bool ResultDialogLayer::init() {
    if (!BaseLayer::init()) return false;
    // Overrides the member's default of false, so a caller that wants outside taps ignored must
    // turn this off after create.
    closeOnOutsideTouch_ = true;
    addDimming();
    installTouchListener();

    QuestionSetRecordInfo* record = GameManager::getInstance()->getQuestionSetRecordForSetId(setId_);
    const int n = record ? record->questionCount() : 0;
    // From 40 questions on, the grid uses 7 columns instead of 6, and the six steps of 70 take 420
    // before the last cell's width is added. Change this limit together with the one in
    // addQuestionGrid.
    const Size panel(n >= 40 ? 550.f : 500.f, 700.f);
    panelRect_ = Rect(halfWidth - panel.width / 2, halfHeight - panel.height / 2, panel.width, panel.height);

    addFrameAndTitle();
    const float rowY = addScoreRow(record);
    addReasonLine(record, rowY);

    Menu* menu = Menu::create();
    // With anchor and position at zero, the menu's coordinates equal the layer's. Cells and
    // buttons are placed by panelRect_, and addEssentialMark uses a cell's box directly in the
    // layer, so both depend on this.
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(Vec2(0, 0));
    addChild(menu);
    addQuestionGrid(menu, record, rowY);
    addButtons(menu);

    const bool passed = record && record->finalPassed;
    addBadge(passed);
    sendAnalytics(passed);
    return true;
}

void ResultDialogLayer::addDimming() {
    // The dimming still covers the screen when the dialog shrinks on short phones.
    auto* dimming = LayerColor::create(Color4B(0, 0, 0, 150));
    // A 640 x 960 view has a ratio of 1.5 and shrinks; 640 x 1136 has 1.78 and does not. In the
    // first case the dimming becomes 711 wide, which 0.9 brings back to 640, and its x of about
    // -36 centres it.
    if (visibleHeight / visibleWidth < 1.6f) {
        setScale(kSmallDeviceScale);
        dimming->setContentSize(Size(visibleWidth / kSmallDeviceScale, visibleHeight / kSmallDeviceScale));
        dimming->setPosition(Vec2((visibleWidth - visibleWidth / kSmallDeviceScale) / 2,
                                  (visibleHeight - visibleHeight / kSmallDeviceScale) / 2));
    } else {
        dimming->setContentSize(Size(visibleWidth, visibleHeight));
    }
    addChild(dimming);
}

void ResultDialogLayer::installTouchListener() {
    auto* listener = EventListenerTouchOneByOne::create();
    // Together with onTouchBegan returning true, this keeps a touch that reaches the dialog from
    // going on to the screen beneath it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ResultDialogLayer::addFrameAndTitle() {
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    const Color4F orange(Color4B(TheoryColors::kEssentialOrange, 255));
    const float left = panelRect_.getMinX(), right = panelRect_.getMaxX();
    const float top = panelRect_.getMaxY(), bottom = panelRect_.getMinY();
    auto* frame = DrawNode::create();
    frame->drawRoundedRect(Vec2(left, bottom), Vec2(right, top), 16, 32, Color4F(Theme::background(dark)), 2, orange);
    frame->drawSegment(Vec2(left + 2, top - 80), Vec2(right - 2, top - 80), 1, orange);
    addChild(frame);
    if (Label* title = addText(this, genTitleName(setId_), 40, Theme::text(dark)))
        title->setPosition(Vec2(halfWidth, top - 40));
}

float ResultDialogLayer::addScoreRow(const QuestionSetRecordInfo* record) {
    const Color4B textColour = Theme::text(GameManager::getInstance()->darkModeEnabled);
    const int n = record ? record->questionCount() : 0;
    const int correct = record ? record->correctCount : 0;
    // The 80 is the title band that ends at the line drawn in addFrameAndTitle, so the row's
    // centre lies 40 below that line. A panel top of 918 gives 798.
    const float rowY = panelRect_.getMaxY() - 40 - 80;
    float x = panelRect_.getMinX() + 20;
    if (Label* caption = addText(this, "Trả lời đúng", 32, textColour)) {
        caption->setAnchorPoint(Vec2(0, 0.5f));
        caption->setPosition(Vec2(x, rowY));
        x = caption->getBoundingBox().getMaxX();
    }
    // The same spot the tick picture would lead to, so the count does not move when that picture
    // fails to load.
    Vec2 countAt(x + 10 + 46, rowY);
    if (Sprite* tick = Sprite::create("ico_correct_count_medium.png")) {
        tick->setAnchorPoint(Vec2(0, 0.5f));
        tick->setPosition(Vec2(x + 10, rowY));
        addChild(tick);
        countAt = tick->getPosition() + Vec2(46, 0);
    }
    char countText[32];
    std::snprintf(countText, sizeof countText, "%d/%d", correct, n);
    // Fallback for a missing count label. Otherwise the clock is centred 80 to the right of the
    // count's middle: a count 60 wide starting at 300 has its middle at 330 and puts the clock at
    // 410.
    Vec2 clockAt = countAt + Vec2(80, 0);
    if (Label* count = addText(this, countText, 32, textColour)) {
        count->setAnchorPoint(Vec2(0, 0.5f));
        count->setHorizontalAlignment(TextHAlignment::LEFT);
        count->setPosition(countAt);
        const Rect box = count->getBoundingBox();
        clockAt = Vec2(box.getMidX(), box.getMidY()) + Vec2(80, 0);
    }
    if (Sprite* clock = Sprite::create("ico_time_count_medium.png")) {
        clock->setPosition(clockAt);
        addChild(clock);
    }
    if (Label* time =
            addText(this, GameCommonHelper::stringTimeMinuteSecondFromSecondCount(record ? record->timeCount : 0), 32,
                    textColour))
        time->setPosition(clockAt + Vec2(70, 0));
    return rowY;
}

void ResultDialogLayer::addReasonLine(const QuestionSetRecordInfo* record, float rowY) {
    if (!record) return;
    TestConfig* config = TestConfig::createConfigForSetId(setId_);
    const std::string reason = verdictReason(*record, config->passMark);
    // The config is released here once passMark has been read; the reason is held in its own
    // string and outlives it.
    config->release();
    // Between the score row and the grid's first row of cells.
    if (Label* line = addText(this, reason, kReasonFontSize,
                              record->finalPassed ? Color4B(TheoryColors::kPassedBadge, 255) : kReasonFailedRed)) {
        line->setName(kReasonLineName);
        line->setPosition(Vec2(halfWidth, rowY - kReasonLineDrop));
    }
}

void ResultDialogLayer::addQuestionGrid(Menu* menu, const QuestionSetRecordInfo* record, float rowY) {
    const int n = record ? record->questionCount() : 0;
    // Gives 5 columns up to 30 questions, 6 up to 39 and 7 beyond. In a set of 35 the last cell, i
    // = 34, falls in column 4 of row 5, which is 280 right of and 350 below the first.
    const int columns = n <= 30 ? 5 : (n <= 39 ? 6 : 7);
    float cellWidth = 0;
    // This item is never added to the menu; it only supplies the width needed to centre the grid.
    // With 6 columns and a cell 50 wide the grid spans 350 + 50, so it starts 200 left of the
    // middle.
    if (QuestionIndexItem* probe = QuestionIndexItem::createResultItem(1, nullptr))
        cellWidth = probe->getContentSize().width;
    const Vec2 grid(halfWidth - (kGridPitch * (columns - 1) + cellWidth) / 2, rowY - 80);
    for (int i = 0; i < n; ++i) {
        QuestionIndexItem* cell = QuestionIndexItem::createResultItem(i + 1, [this](Ref* s) { onPreviewMenuItem(s); });
        if (!cell) continue;
        cell->setAnchorPoint(Vec2(0, 0.5f));
        cell->setPosition(grid + Vec2((i % columns) * kGridPitch, -(i / columns) * kGridPitch));
        // The tag is the page index from 0, while the cell is created with i + 1.
        // onPreviewMenuItem reads the tag back as the page to open, so the two must stay in step.
        menu->addChild(cell, 0, i);
        // The record needs no null check in this loop: without one n is 0 and the body does not
        // run.
        cell->setEssensialRule(record->isEssentialQuestionAtPage(i));
        cell->setReviewModeCorrected(record->isAnswerCorrectAtPage(i));
        if (record->isEssentialQuestionAtPage(i)) addEssentialMark(cell, record->isAnswerCorrectAtPage(i));
    }
}

void ResultDialogLayer::addEssentialMark(Node* cell, bool correct) {
    // The essential cell stays orange; a badge on its corner tells right from wrong. It is a
    // sibling of the cell so that the cell's tint does not colour it.
    const Rect box = cell->getBoundingBox();
    // Read from the cell's box, so the cell must be positioned before this is called.
    const Vec2 centre(box.getMaxX() - 4, box.getMinY() + 4);
    auto* mark = DrawNode::create();
    mark->setName(correct ? "essentialright" : "essentialwrong");
    const Color4F fill(correct ? Color4B(TheoryColors::kPassedBadge, 255) : Color4B(TheoryColors::kReviewWrong, 255));
    const Color4F white(1, 1, 1, 1);
    mark->drawDot(centre, kMarkRadius + 2, white);
    mark->drawDot(centre, kMarkRadius, fill);
    if (correct) {
        mark->drawSegment(centre + Vec2(-6, 0), centre + Vec2(-2, -5), 2, white);
        mark->drawSegment(centre + Vec2(-2, -5), centre + Vec2(6, 5), 2, white);
    } else {
        mark->drawSegment(centre + Vec2(-5, -5), centre + Vec2(5, 5), 2, white);
        mark->drawSegment(centre + Vec2(-5, 5), centre + Vec2(5, -5), 2, white);
    }
    // Order 1 draws the mark over the menu, which was added at the default order.
    addChild(mark, 1);
}

void ResultDialogLayer::addButtons(Menu* menu) {
    // Cut to a whole number: a panel bottom of 217.5 gives 267, not 267.5.
    const float buttonY = static_cast<float>(static_cast<int>(panelRect_.getMinY() + 50));
    if (auto* retake = MenuItemButton::create("THI LẠI", "btn_bg_red.png", [this](Ref* s) { onStartTestMenu(s); })) {
        retake->setTextColor(Color4B(255, 255, 255, 255));
        retake->setPosition(Vec2(halfWidth + 120, buttonY));
        menu->addChild(retake);
    }
    if (auto* ok = MenuItemButton::create("OK", "btn_bg_gray.png", [this](Ref* s) { onCloseMenu(s); })) {
        ok->setTextColor(Color4B(0, 0, 0, 255));
        ok->setPosition(Vec2(halfWidth - 120, buttonY));
        menu->addChild(ok);
    }
}

void ResultDialogLayer::addBadge(bool passed) {
    Sprite* badge = Sprite::create("img_test_passed_indicator.png");
    if (!badge) return;
    badge->setPosition(Vec2(panelRect_.getMaxX() - 20, panelRect_.getMaxY() - 20));
    badge->setColor(passed ? TheoryColors::kPassedBadge : TheoryColors::kFailedBadge);
    addChild(badge);
    if (Label* verdict = addText(badge, passed ? "ĐẠT" : "TRƯỢT", 30, Color4B(255, 255, 255, 255))) {
        verdict->setPosition(Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
        // The longer failed word is shrunk within the badge, from size 30 to an effective 18.
        if (!passed) verdict->setScale(0.6f);
    }
}

// A failure logs two events, the second carrying the set id. A missing record counts as a failure
// here.
void ResultDialogLayer::sendAnalytics(bool passed) {
    if (passed) {
        GameCenterHelper::addLogEventSelection("ResultDialogLayer", "Passed");
    } else {
        GameCenterHelper::addLogEventSelection("ResultDialogLayer", "Failed");
        GameCenterHelper::addLogEventSelection("ResultDialogLayerFailed", std::to_string(setId_));
    }
}

bool ResultDialogLayer::onTouchBegan(Touch*, Event*) { return true; }

void ResultDialogLayer::onTouchEnded(Touch* touch, Event*) {
    // Only the point where the finger lifts counts, not where it went down.
    if (closeOnOutsideTouch_ && !panelRect_.containsPoint(touch->getLocation())) willDisappear();
}

// False also when the layer has no parent, so ask before the layer is removed.
bool ResultDialogLayer::appearFromLevelPage() const { return dynamic_cast<LevelScene*>(getParent()) != nullptr; }

void ResultDialogLayer::willDisappear() {
    // The listener's lambdas hold a bare `this`, so it is unregistered before the layer can go
    // away.
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    // Called from our own listener and menu: the layer lives until the frame ends.
    retain();
    autorelease();
    removeFromParent(true);
}

// Over the set list only the dialog goes; over another BaseScene that whole scene is popped, and
// the dialog with it.
void ResultDialogLayer::onCloseMenu(Ref*) {
    SoundManager::getInstance()->tabSound();
    if (appearFromLevelPage()) {
        willDisappear();
        return;
    }
    if (auto* scene = dynamic_cast<BaseScene*>(getParent())) scene->popScene();
}

void ResultDialogLayer::openScene(Scene* scene) {
    auto* parent = dynamic_cast<BaseScene*>(getParent());
    if (!parent) return;
    if (appearFromLevelPage()) parent->pushToNewScene(scene);
    else parent->replaceToNewScene(scene);
}

void ResultDialogLayer::onStartTestMenu(Ref*) {
    SoundManager::getInstance()->tabSound();
    GameManager* manager = GameManager::getInstance();
    // The mode and the session are set up before the question scene is created. If the session
    // cannot begin, the dialog stays open.
    manager->reviewMode = false;
    if (!manager->beginNewQuestionSession(setId_)) return;
    openScene(QuestionScene::create());
    // Comes after openScene, which finds the scene to push or replace through this layer's parent.
    willDisappear();
}

void ResultDialogLayer::onPreviewMenuItem(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    auto* cell = dynamic_cast<Node*>(sender);
    // The cell labelled 12 has tag 11 and opens page 11; a sender that is not a node falls back to
    // page 0.
    const int page = cell ? cell->getTag() : 0;
    GameManager* manager = GameManager::getInstance();
    manager->reviewMode = true;
    if (!manager->beginNewQuestionSession(setId_)) return;
    openScene(QuestionScene::creatWithPreviewModeAtPage(page));
    willDisappear();
}
