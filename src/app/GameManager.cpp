#include "app/GameManager.h"

#include "app/StudyProgress.h"
#include "platform/base/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileUtils.h"
#include "platform/io/PropertyListWriter.h"
#include "platform/io/SettingsStore.h"
#include "theory/TestConfig.h"

namespace {
GameManager* gInstance = nullptr;

/// The results file's text is built here piece by piece on every save; kept for the run (main
/// thread only) so a save allocates nothing and copies no buffer of the whole file.
std::string& resultsScratch() {
    static std::string buffer;
    return buffer;
}
}

GameManager* GameManager::getInstance() {
    if (!gInstance) gInstance = new GameManager();
    return gInstance;
}

void GameManager::destroyInstanceForTesting() {
    if (gInstance) gInstance->release();
    gInstance = nullptr;
    platform::SettingsStore::destroyInstance();
    StudyProgress::destroyInstanceForTesting();
}

GameManager::GameManager() {
    speedFactor = 1;
    scaleFactor = 1.0f;
    widthScale = 0.0f;
    firstPracticePending = true;
    bottomBannerHeight = 20.0f;
    carControlLog.clear();
    truckControlLog.clear();
    darkModeEnabled = false;
    testResults.clear();
    playCountForAd = 0;

    loadConfig();

    currentQuestionSet = nullptr;
    routingEnabled = false;
    currentUnitInfo = nullptr;
    currentTestConfig = nullptr;

    loadWholeQuestionList();
}

GameManager::~GameManager() {
    if (currentQuestionSet) currentQuestionSet->release();
    if (currentTestConfig) currentTestConfig->release();
}

void GameManager::setCurrentTestConfig(TestConfig* config) {
    if (config == currentTestConfig) return;
    TestConfig* old = currentTestConfig;
    currentTestConfig = config;
    if (old) old->release();
}

void GameManager::loadConfig() {
    auto* settings = platform::SettingsStore::getInstance();
    playCountForAd = settings->getIntegerForKey(kPlayCountKey, 0);
    darkModeEnabled = settings->getBoolForKey(kDarkModeKey, false);
    auto* files = platform::FileUtils::getInstance();
    const std::string path = getScoreFilePath();
    testResults = files->isFileExist(path) ? files->getValueMapFromFile(path) : platform::ValueMap();
}

bool GameManager::saveConfig() {
    auto* settings = platform::SettingsStore::getInstance();
    settings->setIntegerForKey(kPlayCountKey, playCountForAd);
    settings->setBoolForKey(kDarkModeKey, darkModeEnabled);
    settings->flush();
    // Written out piece by piece: no buffer of the whole file is built or copied.
    platform::AtomicFile file;
    auto* files = platform::FileUtils::getInstance();
    const bool saved =
        files->openAtomicFile(file, getScoreFilePath()) &&
        platform::writePropertyList(resultsScratch(), testResults,
                                    [&](std::string_view piece) { return file.write(piece.data(), piece.size()); }) &&
        file.commit();
    if (!saved) {
        platform::logLine("################# Save failed !");
        files->reportWriteFailure(getScoreFilePath());
        return false;
    }
    return true;
}

std::string GameManager::getScoreFilePath() const {
    return platform::FileUtils::getInstance()->getWritablePath() + kScoreFileName;
}

void GameManager::setBottomBannerHeight(float pixels) {
    const float w = widthScale;
    if (w < 1.0f) bottomBannerHeight = pixels * w;
    else if (w > 1.0f) bottomBannerHeight = pixels / w;
    else bottomBannerHeight = pixels;
}

bool GameManager::increasePlayCount(int amount) {
    playCountForAd += amount;
    if (playCountForAd >= 10) {
        playCountForAd = 0;
        saveConfig();
        return true;
    }
    saveConfig();
    return false;
}

QuestionDictionary& GameManager::loadWholeQuestionList() {
    wholeQuestionList = QuestionSet::GetAllQuestionList();
    return wholeQuestionList;
}

QuestionItem* GameManager::getQuestionItemAtPage(int page) const {
    return currentQuestionSet ? currentQuestionSet->getQuestionItemAtPage(page) : nullptr;
}

int GameManager::getTestTimeForCurrentSection() const { return currentTestConfig ? currentTestConfig->testTime : 0; }

void GameManager::clearAllTestResult() {
    if (!testResults.empty()) testResults.clear();
    saveConfig();
}
