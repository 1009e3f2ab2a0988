#include "theory_screens/study/StudyQuestionScene.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/StudyProgress.h"
#include "app/StudyTextSize.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "shell/GeneralAndroiKeyHandleLayer.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/QuestionItem.h"
#include "theory_screens/BannerReserve.h"
#include "theory_screens/QuestionButtonItem.h"
#include "theory_screens/QuestionLayer.h"
#include "theory_screens/study/PageToolbar.h"
#include "theory_screens/study/StudyStyle.h"

using namespace platform;

namespace {
constexpr const char* kStarOff = "btn_bookmark_off.png";
constexpr const char* kStarOn = "btn_bookmark_on.png";

std::vector<int> toInts(const ValueVector& values) {
    std::vector<int> ints;
    for (const Value& v : values) ints.push_back(v.asInt());
    return ints;
}

ValueVector toValues(const std::vector<int>& ints) {
    ValueVector values;
    for (int v : ints) values.emplace_back(v);
    return values;
}
}  // namespace

StudyQuestionScene* StudyQuestionScene::create(const std::string& kind, const std::vector<std::string>& questionIds) {
    auto* scene = new (std::nothrow) StudyQuestionScene();
    if (!scene) return nullptr;
    scene->kind_ = kind;
    const QuestionDictionary& bank = GameManager::getInstance()->wholeQuestionList;
    for (const std::string& id : questionIds)
        if (bank.at(id)) scene->questionIds_.push_back(id);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool StudyQuestionScene::init() {
    if (!BaseScene::init()) return false;
    const bool dark = GameManager::getInstance()->darkModeEnabled;
    addChild(GeneralAndroiKeyHandleLayer::create());
    addChild(LayerColor::create(Theme::background(dark), visibleWidth, visibleHeight));
    Menu* navigation = setupNavigationBar(kind_, true);
    if (navigation && !questionIds_.empty()) {
        star_ = MenuItemImage::create(kStarOff, "", [this](Ref* s) { onBookmark(s); });
        if (star_) {
            star_->setName("studystar");
            star_->setAnchorPoint(Vec2(1, 0.5f));
            star_->setPosition(Vec2(visibleWidth - 12, 0));
            navigation->addChild(star_);
        }
    }
    if (questionIds_.empty()) {
        Label* empty = Label::createWithTTF("", Theme::kFontFile, StudyStyle::kTitleSize);
        if (empty) {
            empty->setMaxLineWidth(visibleWidth - 80);
            empty->setHorizontalAlignment(TextHAlignment::CENTER);
            empty->setString("Chưa có câu nào trong mục này.");
            empty->setTextColor(Theme::text(dark));
            empty->setName("studyempty");
            empty->setPosition(Vec2(halfWidth, halfHeight));
            addChild(empty);
        }
        return true;
    }
    buildToolbar();
    showPage(0);
    return true;
}

const std::string& StudyQuestionScene::currentQuestionId() const {
    static const std::string none;
    return pageIndex_ >= 0 && pageIndex_ < getPageCount() ? questionIds_[pageIndex_] : none;
}

void StudyQuestionScene::buildToolbar() {
    const PageToolbar toolbar = PageToolbar::build(
        this, visibleWidth, "studytoolbar", [this](Ref* s) { onPreviousPage(s); }, [this](Ref* s) { onNextPage(s); });
    previous_ = toolbar.previous;
    next_ = toolbar.next;
    counter_ = Label::createWithTTF("", Theme::kFontFile, PageToolbar::kFontSize);
    if (counter_) {
        counter_->setName("studycounter");
        counter_->setTextColor(Theme::text(GameManager::getInstance()->darkModeEnabled));
        counter_->setPosition(Vec2(halfWidth, toolbar.middleY));
        addChild(counter_, 2001);
    }
}

void StudyQuestionScene::updateToolbar() {
    if (counter_) counter_->setString(std::to_string(pageIndex_ + 1) + "/" + std::to_string(getPageCount()));
    if (previous_) previous_->setEnabled(pageIndex_ > 0);
    if (next_) next_->setEnabled(pageIndex_ + 1 < getPageCount());
    if (star_) {
        const bool marked = StudyProgress::getInstance()->isBookmarked(currentQuestionId());
        if (Sprite* picture = Sprite::create(marked ? kStarOn : kStarOff)) star_->setNormalImage(picture);
    }
}

void StudyQuestionScene::showPage(int index) {
    if (index < 0 || index >= getPageCount()) return;
    GameManager* manager = GameManager::getInstance();
    QuestionItem* question = manager->wholeQuestionList.at(questionIds_[index]);
    if (!question) return;
    pageIndex_ = index;
    if (page_) page_->removeFromParent(true);
    page_ = nullptr;

    // The question page reads its question from the current set, in test mode.
    if (!manager->currentQuestionSet) manager->currentQuestionSet = new QuestionSet();
    QuestionSet* set = manager->currentQuestionSet;
    set->questionList.clear();
    set->questionList.pushBack(question);
    set->setId = -1;
    set->timeCount = 0;
    manager->reviewMode = false;
    auto seen = answered_.find(questionIds_[index]);
    if (seen != answered_.end()) question->setAnswerIndexes(toValues(seen->second));
    else question->prepareForNewSession();

    page_ = QuestionLayer::create(nullptr);
    if (!page_) return;
    page_->setName("studypage");
    page_->setTextScale(study_text_size::scale());
    {
        BannerReserve reserve(kToolbarHeight);
        page_->layoutComponents(0);
    }
    for (QuestionButtonItem* box : page_->getAnswerButtons()) box->setCallback([this](Ref* s) { onAnswerBox(s); });
    addChild(page_, 1);
    if (seen != answered_.end()) {
        BannerReserve reserve(kToolbarHeight);
        page_->setAnswered();
    }
    updateToolbar();
}

void StudyQuestionScene::onAnswerBox(Ref* sender) {
    SoundManager::getInstance()->tabSound();
    QuestionItem* question = GameManager::getInstance()->getQuestionItemAtPage(0);
    auto* box = dynamic_cast<QuestionButtonItem*>(sender);
    if (!question || !box || !page_ || page_->isLocked()) return;
    // One right option: the tap is the answer. Several: graded once as many are checked.
    if (question->correctIndexes.size() <= 1 && box->isCheckedState()) {
        for (QuestionButtonItem* other : page_->getAnswerButtons())
            if (other != box) other->setEnableWithSelected(false);
    }
    const std::size_t needed = std::max<std::size_t>(1, question->correctIndexes.size());
    if (page_->getSelectedAnswer().size() >= needed) gradePage();
}

void StudyQuestionScene::gradePage() {
    QuestionItem* question = GameManager::getInstance()->getQuestionItemAtPage(0);
    if (!question || !page_) return;
    const ValueVector selected = page_->getSelectedAnswer();
    int result;
    {
        BannerReserve reserve(kToolbarHeight);
        result = page_->setAnswered();
    }
    if (result < 0) return;
    question->setAnswerIndexes(selected);
    const std::vector<int> answer = toInts(selected);
    answered_[question->questionId] = answer;
    StudyProgress* progress = StudyProgress::getInstance();
    progress->recordAnswer(question->questionId, result == 1, answer);
    progress->save();
}

void StudyQuestionScene::onPreviousPage(Ref*) {
    SoundManager::getInstance()->tabSound();
    showPage(pageIndex_ - 1);
}

void StudyQuestionScene::onNextPage(Ref*) {
    SoundManager::getInstance()->tabSound();
    showPage(pageIndex_ + 1);
}

void StudyQuestionScene::onBookmark(Ref*) {
    SoundManager::getInstance()->tabSound();
    const std::string& id = currentQuestionId();
    if (id.empty()) return;
    StudyProgress* progress = StudyProgress::getInstance();
    progress->setBookmarked(id, !progress->isBookmarked(id));
    updateToolbar();
}
