#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "GameManagerFixture.h"
#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"
#include "platform/io/SettingsStore.h"
#include "theory/QuestionSetRecordInfo.h"
#include "theory/TestConfig.h"

using platform::Value;
using platform::ValueMap;

using GameManagerTest = GameManagerFixture;

TEST_F(GameManagerTest, CreationSetsTheInitialStateAndLoadsTheBank) {
    EXPECT_EQ(gm->widthScale, 0.0f);
    EXPECT_EQ(gm->playCountForAd, 0);
    EXPECT_EQ(gm->currentUnitInfo, nullptr);
    EXPECT_EQ(gm->currentTestConfig, nullptr);
    EXPECT_FALSE(gm->testResultChanged);
    EXPECT_FALSE(gm->routingEnabled);
    EXPECT_EQ(gm->speedFactor, 1);
    EXPECT_EQ(gm->scaleFactor, 1.0f);
    EXPECT_EQ(gm->bottomBannerHeight, 20.0f);
    EXPECT_TRUE(gm->carControlLog.empty());
    EXPECT_TRUE(gm->truckControlLog.empty());
    EXPECT_FALSE(gm->darkModeEnabled);
    EXPECT_TRUE(gm->firstPracticePending);
    EXPECT_TRUE(gm->testResults().empty());
    EXPECT_EQ(gm->currentQuestionSet, nullptr);
    EXPECT_FALSE(gm->reviewMode);
    EXPECT_EQ(gm->wholeQuestionList.size(), 510u);
    EXPECT_EQ(gm->getQuestionItemAtPage(0), nullptr);
    EXPECT_EQ(gm->getTestTimeForCurrentSection(), 0);
    EXPECT_EQ(gm->getScoreFilePath(), writable + "smconfig.plist");
    // Creating the manager writes nothing.
    EXPECT_FALSE(std::filesystem::exists(gm->getScoreFilePath()));
}

TEST_F(GameManagerTest, StoredSettingsAreReadAtCreation) {
    auto* settings = platform::SettingsStore::getInstance();
    settings->setIntegerForKey("countforAd", 6);
    settings->setBoolForKey("enable_dark_mode", true);
    settings->flush();
    restart();
    EXPECT_EQ(gm->playCountForAd, 6);
    EXPECT_TRUE(gm->darkModeEnabled);
}

TEST_F(GameManagerTest, MissingBankStillMakesAManagerWhoseEmptySetsDoNotBegin) {
    std::filesystem::remove(dataRoot + "data/new600.json");
    restart();
    EXPECT_TRUE(gm->wholeQuestionList.empty());
    std::vector<std::string> notices;
    gm->noticeHandler = [&](const std::string& text) { notices.push_back(text); };
    EXPECT_FALSE(gm->beginNewQuestionSession(3));
    EXPECT_EQ(gm->currentQuestionSet->count(), 0);
    EXPECT_EQ(notices, std::vector<std::string>{"Không mở được đề thi này."});
}

TEST_F(GameManagerTest, ConfigurationIsOwnedAndReplaced) {
    gm->setCurrentTestConfig(TestConfig::createConfigB2_600());
    EXPECT_EQ(gm->getTestTimeForCurrentSection(), 1320);
    gm->setCurrentTestConfig(TestConfig::createConfigC450());
    EXPECT_EQ(gm->getTestTimeForCurrentSection(), 1200);
    EXPECT_EQ(gm->currentTestConfig->passMark, 28);
}

TEST_F(GameManagerTest, PlayCountResetsAtTenWithoutCarryingOver) {
    struct Case {
        int before, amount;
        bool due;
        int after;
    };
    for (const Case& c : {Case{7, 2, false, 9}, Case{8, 2, true, 0}, Case{9, 2, true, 0}, Case{0, 1, false, 1}}) {
        SCOPED_TRACE(c.before);
        gm->playCountForAd = c.before;
        EXPECT_EQ(gm->increasePlayCount(c.amount), c.due);
        EXPECT_EQ(gm->playCountForAd, c.after);
        restart();
        EXPECT_EQ(gm->playCountForAd, c.after);
        EXPECT_EQ(platform::SettingsStore::getInstance()->getIntegerForKey("countforAd", -1), c.after);
    }
}

TEST_F(GameManagerTest, BannerHeightConversion) {
    struct Case {
        float scale, pixels, stored;
    };
    for (const Case& c : {Case{0.5f, 50, 25}, Case{2.0f, 50, 25}, Case{1.0f, 50, 50}, Case{0.75f, 100, 75},
                          Case{1.125f, 100, 88.8889f}}) {
        SCOPED_TRACE(c.scale);
        gm->widthScale = c.scale;
        gm->setBottomBannerHeight(c.pixels);
        EXPECT_NEAR(gm->bottomBannerHeight, c.stored, 1e-3);
    }
}

TEST_F(GameManagerTest, VerdictNeedsThePassMarkAndTheEssentialQuestion) {
    // Set 0 of B holds question 18, the bank's essential one, on page 1.
    struct Case {
        const char* name;
        int setId;
        TestConfig* (*config)();
        std::set<int> right;
        std::set<int> unanswered;
        bool passed;
    };
    std::set<int> allButEssential = firstPages(30);
    allButEssential.erase(1);
    std::set<int> twentySix = firstPages(26);
    const Case cases[] = {
        {"26 right with the essential one", 0, &TestConfig::createConfigB450, twentySix, {}, true},
        {"29 right, essential wrong", 0, &TestConfig::createConfigB450, allButEssential, {}, false},
        {"29 right, essential unanswered", 0, &TestConfig::createConfigB450, allButEssential, {1}, false},
        {"25 right", 0, &TestConfig::createConfigB450, firstPages(25), {}, false},
        {"no essential question, 26 right", 2, &TestConfig::createConfigB450, twentySix, {}, true},
        {"no essential question, 25 right", 2, &TestConfig::createConfigB450, firstPages(25), {}, false},
        {"essential list, every answer right", 1900, &TestConfig::createConfigDILI_600, firstPages(60), {}, true},
        {"essential list, 59 right", 1900, &TestConfig::createConfigDILI_600, firstPages(59), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm->setCurrentTestConfig(c.config());
        gm->reviewMode = false;
        ASSERT_TRUE(gm->beginNewQuestionSession(c.setId));
        ASSERT_EQ(gm->currentQuestionSet->count(), gm->currentTestConfig->questionCount);
        answer(c.right, c.unanswered);
        gm->endQuestionSession(321);
        const ValueMap record = gm->getStateAnswersForQuestionSet(c.setId);
        EXPECT_EQ(valueAt(record, "finalpassed").asBool(), c.passed);
        EXPECT_EQ(valueAt(record, "correctcount").asInt(), static_cast<int>(c.right.size()));
        EXPECT_EQ(valueAt(record, "timecount").asInt(), 321);
        EXPECT_EQ(valueAt(record, "answerlist").asValueVector().size(),
                  static_cast<std::size_t>(gm->currentTestConfig->questionCount));
    }
}

TEST_F(GameManagerTest, RecordHoldsEveryPageInOrder) {
    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    ASSERT_TRUE(gm->beginNewQuestionSession(0));
    answer({0}, {2});
    gm->endQuestionSession(75);
    const ValueMap record = gm->getStateAnswersForQuestionSet(0);
    const auto& list = valueAt(record, "answerlist").asValueVector();
    ASSERT_EQ(list.size(), 30u);
    auto page = [&](std::size_t i) { return list[i].asValueMap(); };
    EXPECT_EQ(page(0), (ValueMap{{"questioncorrect", Value(true)},
                                 {"questionessential", Value(false)},
                                 {"answerselected", Value(platform::ValueVector{Value(0)})}}));
    EXPECT_EQ(valueAt(page(1), "questionessential").asBool(), true);
    EXPECT_EQ(valueAt(page(2), "answerselected").asValueVector().size(), 0u);
}

TEST_F(GameManagerTest, ANewResultReplacesTheOldOneOfTheSameSet) {
    gm->setCurrentTestConfig(TestConfig::createConfigB1_600());
    ASSERT_TRUE(gm->beginNewQuestionSession(1003));
    EXPECT_EQ(gm->currentQuestionSet->getQuestionItemAtPage(0)->questionId, "B-0091");
    answer(firstPages(30));
    gm->endQuestionSession(100);
    ASSERT_TRUE(gm->beginNewQuestionSession(1003));
    answer(firstPages(3));
    gm->endQuestionSession(200);
    EXPECT_EQ(gm->testResults().size(), 1u);
    restart();
    ASSERT_EQ(gm->testResults().size(), 1u);
    const ValueMap record = gm->getStateAnswersForQuestionSet(1003);
    EXPECT_EQ(valueAt(record, "correctcount").asInt(), 3);
    EXPECT_EQ(valueAt(record, "timecount").asInt(), 200);
}

TEST_F(GameManagerTest, ResultsSurviveARestartAndReviewRestoresThem) {
    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    ASSERT_TRUE(gm->beginNewQuestionSession(5));
    answer(firstPages(27), {29});
    gm->endQuestionSession(640);

    restart();
    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    EXPECT_TRUE(gm->hasAnswerHistoryRecordForSetId(5));
    platform::RefPtr<QuestionSetRecordInfo> info(gm->getQuestionSetRecordForSetId(5));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->finalPassed);
    EXPECT_EQ(info->correctCount, 27);
    EXPECT_EQ(info->timeCount, 640);
    EXPECT_EQ(info->questionCount(), 30);
    EXPECT_FALSE(info->isAnswerCorrectAtPage(28));

    gm->reviewMode = true;
    ASSERT_TRUE(gm->beginNewQuestionSession(5));
    QuestionSet* set = gm->currentQuestionSet;
    EXPECT_EQ(set->timeCount, 640);
    EXPECT_TRUE(set->getQuestionItemAtPage(0)->questionCorrect);
    EXPECT_TRUE(set->getQuestionItemAtPage(0)->didCheckedAtIndex(0));
    EXPECT_TRUE(set->getQuestionItemAtPage(28)->didCheckedAtIndex(1));
    EXPECT_TRUE(set->getQuestionItemAtPage(29)->answerSelected.empty());

    // Starting a new test of the same set clears what review showed; the set object is reused.
    gm->reviewMode = false;
    ASSERT_TRUE(gm->beginNewQuestionSession(5));
    EXPECT_EQ(gm->currentQuestionSet, set);
    EXPECT_EQ(set->timeCount, 0);
    for (int page = 0; page < set->count(); ++page) {
        EXPECT_FALSE(set->getQuestionItemAtPage(page)->questionCorrect) << page;
        EXPECT_TRUE(set->getQuestionItemAtPage(page)->answerSelected.empty()) << page;
    }
    EXPECT_TRUE(gm->hasAnswerHistoryRecordForSetId(5));  // memory only until the test ends
}

TEST_F(GameManagerTest, LookingUpRecordsChangesNothingInMemoryOrOnDisk) {
    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    ASSERT_TRUE(gm->beginNewQuestionSession(3));
    answer(firstPages(10));
    gm->endQuestionSession(50);
    const ValueMap before = gm->testResults();
    const std::string file = scoreFileText();
    const auto stamp = std::filesystem::last_write_time(gm->getScoreFilePath());
    for (int setId = 0; setId < 15; ++setId) {
        gm->hasAnswerHistoryRecordForSetId(setId);
        platform::RefPtr<QuestionSetRecordInfo> info(gm->getQuestionSetRecordForSetId(setId));
        EXPECT_EQ(static_cast<bool>(info), setId == 3);
        gm->getStateAnswersForQuestionSet(setId);
    }
    EXPECT_EQ(gm->testResults(), before);
    EXPECT_EQ(scoreFileText(), file);
    EXPECT_EQ(std::filesystem::last_write_time(gm->getScoreFilePath()), stamp);
}

TEST_F(GameManagerTest, AStoredValueThatIsNotARecordIsNoRecord) {
    std::filesystem::create_directories(writable);
    ASSERT_TRUE(platform::FileUtils::getInstance()->writeValueMapToFile(
        ValueMap{{"4", Value("garbage")}, {"6", Value(ValueMap{})}}, writable + "smconfig.plist"));
    restart();
    for (int setId : {4, 6, 7}) {
        SCOPED_TRACE(setId);
        EXPECT_FALSE(gm->hasAnswerHistoryRecordForSetId(setId));
        EXPECT_EQ(gm->getQuestionSetRecordForSetId(setId), nullptr);
        EXPECT_TRUE(gm->getStateAnswersForQuestionSet(setId).empty());
    }
    gm->reviewMode = true;
    EXPECT_TRUE(gm->beginNewQuestionSession(4));
    EXPECT_EQ(gm->currentQuestionSet->count(), 30);
}

TEST_F(GameManagerTest, ClearingRewritesTheFileEvenWhenEmpty) {
    // An unreadable file gives empty results at creation; clearing replaces it with a valid empty list.
    std::filesystem::create_directories(writable);
    std::ofstream(writable + "smconfig.plist") << "<plist><dict><key>1";
    restart();
    EXPECT_TRUE(gm->testResults().empty());
    gm->clearAllTestResult();
    EXPECT_NE(scoreFileText().find("<dict/>"), std::string::npos) << scoreFileText();

    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    ASSERT_TRUE(gm->beginNewQuestionSession(1));
    gm->endQuestionSession(10);
    gm->clearAllTestResult();
    EXPECT_TRUE(gm->testResults().empty());
    restart();
    EXPECT_TRUE(gm->testResults().empty());
}

TEST_F(GameManagerTest, FailedSaveLogsAndKeepsMemoryAndTheOldFile) {
    gm->setCurrentTestConfig(TestConfig::createConfigB450());
    ASSERT_TRUE(gm->beginNewQuestionSession(1));
    gm->endQuestionSession(10);
    const std::string saved = scoreFileText();

    std::vector<std::string> lines;
    platform::setLogSink([&](const std::string& line) { lines.push_back(line); });
    platform::FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(64);
    ASSERT_TRUE(gm->beginNewQuestionSession(2));
    gm->endQuestionSession(20);
    platform::FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(-1);
    platform::setLogSink(nullptr);

    EXPECT_NE(std::find(lines.begin(), lines.end(), "################# Save failed !"), lines.end());
    EXPECT_TRUE(gm->hasAnswerHistoryRecordForSetId(2));
    EXPECT_EQ(scoreFileText(), saved);
    // The next save writes the whole state.
    gm->saveConfig();
    restart();
    EXPECT_TRUE(gm->hasAnswerHistoryRecordForSetId(1));
    EXPECT_TRUE(gm->hasAnswerHistoryRecordForSetId(2));
}
