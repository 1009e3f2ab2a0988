#include "theory_screens/QuestionScene.h"

#include <cmath>

#include "app/GameManager.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/EventListenerTouch.h"
#include "platform/input/Touch.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "shell/AdmobHelper.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameCommonHelper.h"
#include "shell/GeneralAndroiKeyHandleLayer.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/QuestionItem.h"
#include "theory_screens/QuestionIndexItem.h"
#include "theory_screens/QuestionLayer.h"
#include "theory_screens/ResultDialogLayer.h"
#include "theory_screens/ScrollViewPaging.h"

using namespace platform;

namespace {
constexpr const char* kTimerName = "timercount";
constexpr const char* kTickKey = "tickTimer";
constexpr const char* kResultName = "resultlayer";
constexpr int kSubmitAlert = 0;
constexpr int kQuitAlert = 1;
constexpr int kTimeOutAlert = -1;
}  // namespace

QuestionScene* QuestionScene::create() { return createRef<QuestionScene>(); }

QuestionScene* QuestionScene::creatWithPreviewModeAtPage(int page) {
    // Handed back even when init fails (no paging view), as callers have always pushed it.
    return createRefWith<QuestionScene>([page](QuestionScene* scene) {
        scene->currentPage_ = page;
        scene->targetPage_ = page;
        scene->init();
        return true;
    });
}

QuestionScene::~QuestionScene() {
    if (pagingView_) pagingView_->setDelegate(nullptr);
}

int QuestionScene::questionCount() const {
    const QuestionSet* set = GameManager::getInstance()->currentQuestionSet;
    return set ? set->count() : 0;
}

bool QuestionScene::init() {
    const bool initialised = BaseScene::init();
    if (!initialised) return false;
    GameManager* manager = GameManager::getInstance();
    addChild(GeneralAndroiKeyHandleLayer::create());

    const int n = questionCount();
    const int rows = (n + 14) / 15;
    navigationBarHeight = static_cast<float>(static_cast<int>(rows * 40 + 80));

    pagesContainer_ = Layer::create();
    pagingView_ = ScrollViewPaging::create(Size(visibleWidth, visibleHeight), pagesContainer_);
    if (!pagingView_) return false;
    pagingView_->setDirection(ScrollView::Direction::HORIZONTAL);
    pagingView_->setAnchorPoint(Vec2(0, 1));
    pagingView_->setPosition(Vec2(0, 0));
    pagingView_->setPagingEnabled(true);
    pagingView_->setPageSize(Size(visibleWidth, 0));
    pagingView_->setDelegate(this);
    addChild(pagingView_);
    pagingView_->setContentSize(Size(n * visibleWidth, 0));
    pagingView_->setContentOffset(Vec2(0, 0), false);

    for (int i = 0; i < n; ++i) {
        QuestionLayer* page = QuestionLayer::create(this);
        if (!page) continue;
        addQuestionLayer(page, i);
        page->layoutComponents(i);
        page->setIgnoreAnchorPointForPosition(false);
        page->setAnchorPoint(Vec2(0, 0));
        page->setPosition(Vec2(i * visibleWidth, 0));
    }

    setupNavigationBar("", false);
    setupMenu();
    GameCenterHelper::addLogEventSelection("QuestionScene", manager->reviewMode ? "Review" : "Test");
    setupGesture();
    if (manager->increasePlayCount(2)) AdmobHelper::showFullAd();
    return initialised;
}

void QuestionScene::setupMenu() {
    GameManager* manager = GameManager::getInstance();
    const bool review = manager->reviewMode;
    const Color4B textColour = Theme::text(manager->darkModeEnabled);
    const int n = questionCount();
    const bool essentialList = manager->currentQuestionSet && manager->currentQuestionSet->isEssentialList();
    const int rows = (n + 14) / 15;
    const float h = navigationBarHeight;
    const float y0 = 35 - h * 0.5f;

    MenuItemFont::setFontSize(30);
    auto next = MenuItemImage::create("btn_next_page.png", "btn_next_page.png", [this](Ref* s) { onNextPageMenu(s); });
    auto previous = MenuItemImage::create("btn_previous_page.png", "", [this](Ref* s) { onPreviousMenu(s); });
    auto exit = MenuItemImage::create("btn_exit.png", "", [this](Ref* s) { onQuitMenu(s); });
    auto quitText = MenuItemFont::create("THOÁT", [this](Ref* s) { onQuitMenu(s); });
    auto retest = MenuItemImage::create("btn_retest.png", "", [this](Ref* s) { endTestSession(s); });
    auto submitText = MenuItemFont::create(review ? "THI LẠI" : "NỘP BÀI", [this](Ref* s) { endTestSession(s); });

    Menu* bar = Menu::create();
    if (next) {
        next->setAnchorPoint(Vec2(1, 0.5f));
        next->setPosition(Vec2(visibleWidth - 5, y0));
        bar->addChild(next);
    }
    if (previous) {
        previous->setAnchorPoint(Vec2(0, 0.5f));
        previous->setPosition(Vec2(5, y0));
        bar->addChild(previous);
    }
    if (exit) {
        exit->setAnchorPoint(Vec2(1, 0.5f));
        exit->setPosition(Vec2(halfWidth - 48, y0));
        exit->setEnlargedTouchSize(10, 10);
        bar->addChild(exit);
    }
    if (quitText) {
        quitText->setAnchorPoint(Vec2(1, 0.5f));
        const float right = exit ? exit->getBoundingBox().getMinX() : halfWidth - 48;
        quitText->setPosition(Vec2(right - 5, y0));
        quitText->setEnlargedTouchSize(0, 20);
        if (quitText->getLabel()) quitText->getLabel()->setTextColor(textColour);
        bar->addChild(quitText);
    }
    if (retest) {
        retest->setAnchorPoint(Vec2(0, 0.5f));
        retest->setPosition(Vec2(halfWidth + 48, y0));
        retest->setEnlargedTouchSize(10, 10);
        bar->addChild(retest);
    }
    if (submitText) {
        submitText->setAnchorPoint(Vec2(0, 0.5f));
        const float left = retest ? retest->getBoundingBox().getMaxX() : halfWidth + 48;
        submitText->setPosition(Vec2(left + 5, y0));
        submitText->setEnlargedTouchSize(0, 20);
        if (submitText->getLabel()) submitText->getLabel()->setTextColor(textColour);
        bar->addChild(submitText);
    }
    // Switched after creation: the bar keeps the touches that begin on its items.
    bar->setTapOnly(true);
    bar->setAnchorPoint(Vec2(0, 0));
    bar->setPosition(Vec2(0, static_cast<float>(static_cast<int>(visibleHeight - h * 0.5f))));
    addChild(bar, 2001, kIndexBarTag);

    for (int i = 0; i < n; ++i) {
        QuestionIndexItem* cell = QuestionIndexItem::create(i + 1, [this](Ref* s) { onIndexItemMenu(s); });
        if (!cell) continue;
        QuestionItem* question = manager->getQuestionItemAtPage(i);
        if (!essentialList && question) cell->setEssensialRule(question->questionEssential);
        cell->setPosition(Vec2(20 + (i % 15) * 42.5f, rows * 40 - h * 0.5f + 50 - (i / 15) * 40));
        bar->addChild(cell, 0, i);
        if (review && !essentialList && question) cell->setReviewModeCorrected(question->questionCorrect);
    }

    if (auto* cell = dynamic_cast<QuestionIndexItem*>(bar->getChildByTag(currentPage_))) cell->setSelectedStage(true);
    if (currentPage_ != 0) {
        targetPage_ = currentPage_;
        pagingView_->setCurrentPage(currentPage_, false);
    }

    Label* timer = Label::createWithTTF("00:00", Theme::kFontFile, 34);
    if (timer) {
        timer->setName(kTimerName);
        timer->setPosition(Vec2(halfWidth, visibleHeight - h + 32));
        timer->setTextColor(textColour);
        addChild(timer, 2001);
    }

    if (review) {
        const QuestionSet* set = manager->currentQuestionSet;
        elapsedSeconds_ = set ? set->timeCount : 0;
        if (timer) timer->setString(GameCommonHelper::stringTimeMinuteSecondFromSecondCount(elapsedSeconds_));
        if (essentialList) {
            for (Node* hidden : {static_cast<Node*>(retest), static_cast<Node*>(timer), static_cast<Node*>(submitText),
                                 static_cast<Node*>(exit)})
                if (hidden) hidden->setVisible(false);
            if (quitText) {
                quitText->setAnchorPoint(Vec2(0.5f, 0.5f));
                quitText->setPositionX(halfWidth);
            }
        }
        return;
    }
    timeLimit_ = manager->getTestTimeForCurrentSection();
    if (timer) timer->setString(GameCommonHelper::stringTimeMinuteSecondFromSecondCount(timeLimit_));
    elapsedSeconds_ = 0;
    schedule([this](float dt) { tickTimer(dt); }, 1.0f, kTickKey);
}

void QuestionScene::setupGesture() {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void QuestionScene::addQuestionLayer(QuestionLayer* layer, int index) {
    if (!layer || !pagesContainer_) return;
    layer->setTag(kPageTagBase + index);
    pagesContainer_->addChild(layer);
}

QuestionLayer* QuestionScene::getQuestionLayer(int index) const {
    if (!pagesContainer_) return nullptr;
    return dynamic_cast<QuestionLayer*>(pagesContainer_->getChildByTag(kPageTagBase + index));
}

Menu* QuestionScene::getIndexBar() const { return dynamic_cast<Menu*>(getChildByTag(kIndexBarTag)); }

void QuestionScene::onIndexItemMenu(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    if (auto* node = dynamic_cast<Node*>(sender)) targetPage_ = node->getTag();
    willDisplayNewQuestion(sender);
}

void QuestionScene::onNextPageMenu(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    targetPage_ += 1;
    if (targetPage_ < questionCount()) willDisplayNewQuestion(sender);
    else targetPage_ = questionCount() - 1;
}

void QuestionScene::onPreviousMenu(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    targetPage_ -= 1;
    if (targetPage_ >= 0) willDisplayNewQuestion(sender);
    else targetPage_ = 0;
}

void QuestionScene::willDisplayNewQuestion(Ref* sender) {
    if (targetPage_ == currentPage_) return;
    Menu* bar = getIndexBar();
    if (!bar) return;
    const int n = questionCount();
    for (int i = 0; i < n; ++i)
        if (auto* cell = dynamic_cast<QuestionIndexItem*>(bar->getChildByTag(i))) cell->setSelectedStage(false);
    if (auto* cell = dynamic_cast<QuestionIndexItem*>(bar->getChildByTag(targetPage_))) cell->setSelectedStage(true);
    checkAnswerResultAtPage(currentPage_);
    if (sender) {
        pagingView_->setCurrentPage(targetPage_, true);
        return;
    }
    currentPage_ = targetPage_;
}

void QuestionScene::scrollViewDidScroll(ScrollView* view) {
    if (view != pagingView_ || pagingView_->isDragging()) return;
    const int page = pagingView_->getCurrentPage();
    if (page != pagingView_->getSettledPage() || page == currentPage_) return;
    targetPage_ = page;
    willDisplayNewQuestion(nullptr);
}

void QuestionScene::checkAnswerResultAtPage(int page) {
    if (GameManager::getInstance()->reviewMode) return;
    Menu* bar = getIndexBar();
    if (!bar) return;
    QuestionLayer* layer = getQuestionLayer(page);
    if (!layer) return;
    const int result = layer->setAnswered();
    if (result == -1) return;
    if (auto* cell = dynamic_cast<QuestionIndexItem*>(bar->getChildByTag(page)))
        cell->setReviewModeCorrected(result != 0);
}

void QuestionScene::endTestSession(Ref*) {
    SoundManager::getInstance()->tabSound();
    GameManager* manager = GameManager::getInstance();
    if (manager->reviewMode) {
        manager->reviewMode = false;
        const QuestionSet* set = manager->currentQuestionSet;
        if (set && manager->beginNewQuestionSession(set->setId)) replaceToNewScene(QuestionScene::create());
        return;
    }
    if (currentPage_ >= 0 && currentPage_ < questionCount()) checkAnswerResultAtPage(currentPage_);
    GameCenterHelper::showAlert("Kết thúc bài thi. Bạn muốn nộp bài ?", kSubmitAlert);
}

void QuestionScene::onQuitMenu(Ref*) {
    SoundManager::getInstance()->tabSound();
    if (GameManager::getInstance()->reviewMode) {
        popScene();
        return;
    }
    GameCenterHelper::showAlert("Hủy bài thi ?", kQuitAlert);
}

void QuestionScene::onHeaderBackNavigationButton(Ref*) {
    if (auto* dialog = dynamic_cast<ResultDialogLayer*>(getChildByName(kResultName))) {
        dialog->onCloseMenu(nullptr);
        return;
    }
    onQuitMenu(nullptr);
}

void QuestionScene::handleAlertConfirmUI(int alertId, bool confirmed) {
    if (alertId == kSubmitAlert && confirmed) {
        unschedule(kTickKey);
        finishTest();
    } else if (alertId == kQuitAlert && confirmed) {
        popScene();
    } else if (alertId == kTimeOutAlert) {
        finishTest();
    }
}

void QuestionScene::finishTest() {
    // A submit answered after the time ran out (or the reverse) must not store twice.
    if (resultStored_) return;
    GameManager* manager = GameManager::getInstance();
    if (!manager->currentQuestionSet) return;
    resultStored_ = true;
    saveQuestionState();
    manager->endQuestionSession(elapsedSeconds_);
    manager->testResultChanged = true;
    ResultDialogLayer* dialog = ResultDialogLayer::create(manager->currentQuestionSet->setId);
    if (!dialog) return;
    dialog->setName(kResultName);
    dialog->setCloseOnOutsideTouch(false);
    addChild(dialog, 2003);
}

void QuestionScene::saveQuestionState() {
    const int n = questionCount();
    for (int i = 0; i < n; ++i)
        if (QuestionLayer* layer = getQuestionLayer(i)) layer->saveAnswerState();
}

void QuestionScene::tickTimer(float) {
    elapsedSeconds_ += 1;
    int remaining = timeLimit_ - elapsedSeconds_;
    if (remaining <= 0) {
        unschedule(kTickKey);
        GameCenterHelper::showAlert("Hết giờ bài thi.", kTimeOutAlert);
        remaining = 0;
    }
    if (auto* timer = dynamic_cast<Label*>(getChildByName(kTimerName)))
        timer->setString(GameCommonHelper::stringTimeMinuteSecondFromSecondCount(remaining));
}

bool QuestionScene::onTouchBegan(Touch* touch, Event*) {
    lastTouchPoint_ = touch->getLocation();
    tracking_ = true;
    return true;
}

void QuestionScene::onTouchMoved(Touch* touch, Event*) {
    if (!tracking_) return;
    const Vec2 point = touch->getLocation();
    const Vec2 step = point - lastTouchPoint_;
    QuestionLayer* page = getQuestionLayer(pagingView_->getCurrentPage());
    if (!page || !page->getScrollView()) return;
    const float widthScale = GameManager::getInstance()->widthScale;
    const float limit = 10 / (widthScale > 0 ? widthScale : 1);
    ScrollView* pageView = page->getScrollView();
    if (std::fabs(step.x) > limit && std::fabs(step.y) < limit) {
        // Clearly sideways: this touch pages, the page itself stays put.
        pageView->resetTouchDragging();
        lastTouchPoint_ = point;
    } else if (pageView->isContentMoved()) {
        // The page scrolled first: the rest of the touch belongs to it; keep the pages on the grid.
        tracking_ = false;
        pagingView_->resetTouchDragging();
        pagingView_->relocateContainer(false);
    } else {
        lastTouchPoint_ = point;
    }
}

void QuestionScene::onTouchEnded(Touch*, Event*) {}

void QuestionScene::onTouchCancelled(Touch*, Event*) {}
