#include "theory_screens/mock/MockExamScene.h"

#include <algorithm>

#include "app/GameManager.h"
#include "app/RunningMockExam.h"
#include "app/StudyProgress.h"
#include "platform/scene/DrawNode.h"
#include "platform/scene/Label.h"
#include "platform/scene/LayerColor.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"
#include "shell/GameCenterHelper.h"
#include "shell/GameCommonHelper.h"
#include "shell/GeneralAndroiKeyHandleLayer.h"
#include "shell/SoundManager.h"
#include "shell/Theme.h"
#include "theory/MockExamGrading.h"
#include "theory/QuestionItem.h"
#include "theory_screens/BannerReserve.h"
#include "theory_screens/mock/MockOptionRow.h"
#include "theory_screens/mock/MockResultScene.h"
#include "theory_screens/study/PageToolbar.h"
#include "theory_screens/study/StudyList.h"
#include "theory_screens/study/StudyStyle.h"

using namespace platform;

namespace {
constexpr const char* kTickKey = "mocktick";

bool darkMode() { return GameManager::getInstance()->darkModeEnabled; }

}  // namespace

MockExamScene* MockExamScene::create(const MockExam& exam) {
    if (exam.questionIds.empty()) return nullptr;
    return createRefWith<MockExamScene>([&exam](MockExamScene* scene) {
        scene->exam_ = exam;
        scene->choices_.assign(exam.questionIds.size(), -1);
        return scene->init();
    });
}

MockExamScene::~MockExamScene() {
    if (runningMockExam() == &exam_) setRunningMockExam(nullptr);
}

bool MockExamScene::init() {
    if (!BaseScene::init()) return false;
    const bool dark = darkMode();
    addChild(GeneralAndroiKeyHandleLayer::create());
    addChild(LayerColor::create(Theme::background(dark), visibleWidth, visibleHeight));
    setupNavigationBar("Thi thử hạng " + exam_.className, true);
    timer_ = Label::createWithTTF(GameCommonHelper::stringTimeMinuteSecondFromSecondCount(exam_.minutes * 60),
                                  Theme::kFontFile, PageToolbar::kFontSize);
    if (timer_) {
        timer_->setName("mocktimer");
        timer_->setTextColor(Color4B(Theme::kAccentOrange, 255));
        timer_->setAnchorPoint(Vec2(1, 0.5f));
        timer_->setPosition(Vec2(visibleWidth - StudyStyle::kMargin, visibleHeight - navigationBarHeight / 2));
        addChild(timer_, 3000);
    }
    buildIndex();
    buildToolbar();
    showPage(0);
    schedule([this](float) { tick(); }, 1.0f, kTickKey);
    return true;
}

void MockExamScene::onEnter() {
    BaseScene::onEnter();
    setRunningMockExam(&exam_);
    setRunningMockExamAnswered(answeredCount());
}

void MockExamScene::onExit() {
    if (runningMockExam() == &exam_) setRunningMockExam(nullptr);
    BaseScene::onExit();
}

int MockExamScene::answeredCount() const {
    return static_cast<int>(std::count_if(choices_.begin(), choices_.end(), [](int c) { return c >= 0; }));
}

float MockExamScene::indexHeight() const {
    const int rows = (exam_.count() + kIndexColumns - 1) / kIndexColumns;
    return rows * kIndexRowHeight + 16;
}

void MockExamScene::buildIndex() {
    const bool dark = darkMode();
    const float height = indexHeight();
    auto* strip = LayerColor::create(Theme::barBackground(dark), visibleWidth, height);
    strip->setName("mockindexstrip");
    strip->setPosition(Vec2(0, visibleHeight - navigationBarHeight - height));
    auto* line = DrawNode::create();
    line->drawSegment(Vec2(0, 0), Vec2(visibleWidth, 0), 1, Color4F(Theme::kSeparatorGrey));
    strip->addChild(line);
    addChild(strip, 2000);
    indexRoot_ = strip;
    updateIndex();
}

void MockExamScene::updateIndex() {
    if (!indexRoot_) return;
    if (Node* old = indexRoot_->getChildByName("mockindex")) old->removeFromParent(true);
    const bool dark = darkMode();
    const float cellWidth = (visibleWidth - 2 * StudyStyle::kMargin) / kIndexColumns;
    auto* menu = Menu::createTapOnly();
    menu->setName("mockindex");
    menu->setAnchorPoint(Vec2(0, 0));
    menu->setPosition(Vec2(0, 0));
    const float top = indexHeight() - 8;
    for (int page = 0; page < exam_.count(); ++page) {
        const bool answered = choices_[page] >= 0;
        const bool current = page == page_;
        auto* cell = MenuItem::create([this, page](Ref*) {
            SoundManager::getInstance()->tabSound();
            showPage(page);
        });
        cell->setName(answered ? "mockindexanswered" : "mockindexopen");
        cell->setTag(page);
        const Size size(cellWidth - 6, kIndexRowHeight - 6);
        cell->setContentSize(size);
        cell->setAnchorPoint(Vec2(0, 1));
        cell->setPosition(Vec2(StudyStyle::kMargin + (page % kIndexColumns) * cellWidth + 3,
                               top - (page / kIndexColumns) * kIndexRowHeight - 3));
        auto* frame = DrawNode::create();
        const Color4B fill = answered ? Color4B(Theme::kAccentOrange, 255) : StudyStyle::cellFill(dark);
        frame->drawRoundedRect(Vec2(0, 0), Vec2(size.width, size.height), 6, 6, Color4F(fill), current ? 3.f : 1.f,
                               current ? Color4F(Theme::text(dark)) : Color4F(Theme::kSeparatorGrey));
        cell->addChild(frame);
        if (Label* number = Label::createWithTTF(std::to_string(page + 1), Theme::kFontFile, StudyStyle::kIndexSize)) {
            number->setTextColor(answered ? Color4B(255, 255, 255, 255) : Theme::text(dark));
            number->setPosition(Vec2(size.width / 2, size.height / 2));
            cell->addChild(number);
        }
        menu->addChild(cell);
    }
    indexRoot_->addChild(menu);
}

void MockExamScene::buildToolbar() {
    const PageToolbar toolbar = PageToolbar::build(
        this, visibleWidth, "mocktoolbar",
        [this](Ref*) {
            SoundManager::getInstance()->tabSound();
            showPage(page_ - 1);
        },
        [this](Ref*) {
            SoundManager::getInstance()->tabSound();
            showPage(page_ + 1);
        },
        "mock");
    previous_ = toolbar.previous;
    next_ = toolbar.next;
    if (MenuItemLabel* submit = PageToolbar::makeItem("Nộp bài", [this](Ref* s) { onSubmit(s); })) {
        submit->setName("mocksubmit");
        submit->setPosition(Vec2(halfWidth, toolbar.middleY));
        toolbar.menu->addChild(submit);
    }
}

void MockExamScene::showPage(int page) {
    if (exam_.questionIds.empty()) return;
    page_ = std::clamp(page, 0, exam_.count() - 1);
    if (pageRoot_) pageRoot_->removeFromParent(true);
    rows_.clear();
    pageRoot_ = Node::create();
    pageRoot_->setName("mockpage");
    addChild(pageRoot_, 10);
    const bool dark = darkMode();
    const QuestionItem* item = GameManager::getInstance()->wholeQuestionList.at(exam_.questionIds[page_]);
    {
        BannerReserve reserve(kToolbarHeight);
        StudyList list(pageRoot_, visibleWidth, visibleHeight, indexHeight());
        if (Label* number = list.addHeading("Câu " + std::to_string(page_ + 1) + "/" + std::to_string(exam_.count())))
            number->setName("mocknumber");
        if (item) {
            if (!item->questionText.empty())
                if (Label* text = list.addText(item->questionText, StudyStyle::pageTextSize(StudyStyle::kQuestionSize),
                                               Theme::text(dark)))
                    text->setName("mockquestion");
            if (!item->imagePath.empty()) {
                if (Sprite* picture = Sprite::create(item->imagePath)) {
                    picture->setName("mockpicture");
                    picture->setAnchorPoint(Vec2(0, 0));
                    const float width = picture->getContentSize().width;
                    const float scale = width > 0 ? std::min(1.f, list.contentWidth() / width) : 1.f;
                    picture->setScale(scale);
                    list.addNode(picture, picture->getContentSize().height * scale);
                }
            }
            for (int option = 0; option < static_cast<int>(item->answerOptions.size()); ++option) {
                MockOptionRow* row = MockOptionRow::create(option, item->answerOptions[option], list.contentWidth(),
                                                           choices_[page_] == option, MockOptionRow::Mark::None,
                                                           [this, option](Ref*) { chooseOption(option); });
                if (!row) continue;
                list.addNode(row, row->getContentSize().height, true);
                rows_.pushBack(row);
            }
        }
        list.finish();
    }
    if (previous_) previous_->setEnabled(page_ > 0);
    if (next_) next_->setEnabled(page_ + 1 < exam_.count());
    updateIndex();
}

void MockExamScene::chooseOption(int index) {
    if (submitted_ || page_ < 0 || page_ >= exam_.count()) return;
    SoundManager::getInstance()->tabSound();
    choices_[page_] = index;
    setRunningMockExamAnswered(answeredCount());
    // Rows change in place: the tapped row is the one running this call.
    for (MockOptionRow* row : rows_) row->setChosen(row->getTag() == index);
    updateIndex();
}

void MockExamScene::onSubmit(Ref*) {
    if (submitted_) return;
    SoundManager::getInstance()->tabSound();
    const int open = exam_.count() - answeredCount();
    const std::string text = open > 0 ? "Nộp bài? Còn " + std::to_string(open) + " câu chưa trả lời."
                                      : "Nộp bài? Bạn đã trả lời tất cả các câu.";
    GameCenterHelper::showAlert(text, kSubmitAlert);
}

void MockExamScene::onHeaderBackNavigationButton(Ref*) {
    if (submitted_) return;
    SoundManager::getInstance()->tabSound();
    GameCenterHelper::showAlert("Dừng bài thi thử? Bài làm sẽ không được lưu.", kQuitAlert);
}

void MockExamScene::handleAlertConfirmUI(int alertId, bool confirmed) {
    if (alertId == kSubmitAlert && confirmed) submit();
    else if (alertId == kQuitAlert && confirmed && !submitted_) popScene();
}

void MockExamScene::tick() {
    if (submitted_) return;
    ++elapsed_;
    const int left = std::max(0, exam_.minutes * 60 - elapsed_);
    if (timer_) timer_->setString(GameCommonHelper::stringTimeMinuteSecondFromSecondCount(left));
    // The time is up: handed in as it stands, as at the test centre.
    if (left == 0) submit();
}

void MockExamScene::submit() {
    if (submitted_) return;
    submitted_ = true;
    unschedule(kTickKey);
    const MockGrade grade = gradeMockExam(GameManager::getInstance()->wholeQuestionList, exam_, choices_);
    MockAttempt attempt;
    attempt.ruleSet = exam_.ruleSet;
    attempt.className = exam_.className;
    attempt.seed = exam_.seed;
    attempt.questionIds = exam_.questionIds;
    attempt.choices = choices_;
    attempt.essentialIndex = exam_.essentialIndex;
    attempt.seconds = std::min(elapsed_, exam_.minutes * 60);
    attempt.correctCount = grade.correctCount;
    attempt.passMark = exam_.passMark;
    attempt.passed = grade.passed;
    attempt.essentialWrong = grade.essentialWrong;
    StudyProgress::getInstance()->recordMockExam(attempt);
    if (runningMockExam() == &exam_) setRunningMockExam(nullptr);
    if (MockResultScene* result = MockResultScene::create(attempt, exam_.minutes)) replaceToNewScene(result);
}
