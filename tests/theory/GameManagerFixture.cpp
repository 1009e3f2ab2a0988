#include "GameManagerFixture.h"

#include <fstream>

#include "BankFixture.h"
#include "harness/TestPaths.h"
#include "platform/base/Log.h"
#include "platform/base/ReleasePool.h"
#include "platform/io/FileUtils.h"
#include "theory/QuestionSetContainer.h"

using platform::Value;
using platform::ValueVector;

void GameManagerFixture::SetUp() {
    auto* files = platform::FileUtils::getInstance();
    savedSearchPaths_ = files->getSearchPaths();
    savedWritable_ = files->getWritablePath();
    root = harness::scratchDirectory();
    dataRoot = root + "data_root/";
    writable = root + "writable/";
    files->setSearchPaths({dataRoot});
    files->setWritablePath(writable);

    // 60 essential questions d0..d59, then the 450 bank (question 18 essential).
    std::vector<bankfixture::Entry> entries;
    std::string dili;
    for (int i = 0; i < 60; ++i) {
        bankfixture::Entry e = bankfixture::entry("d" + std::to_string(i));
        e["DILI"] = "true";
        entries.push_back(e);
        dili += (i ? "," : "") + std::string("d") + std::to_string(i);
    }
    for (auto& e : bankfixture::bank450({18})) entries.push_back(e);
    bankfixture::writeBank(dataRoot, entries);
    QuestionSetContainer::overrideListForTesting(QuestionSetContainer::SetList::DILI, dili);
    // B1: sets 0..3 over questions 1..120 of the 450 bank.
    std::string b1;
    for (int q = 1; q <= 120; ++q) {
        char id[16];
        std::snprintf(id, sizeof id, "B-%04d", q);
        b1 += (q > 1 ? "," : "") + std::string(id);
    }
    QuestionSetContainer::overrideListForTesting(QuestionSetContainer::SetList::B1, b1);

    GameManager::destroyInstanceForTesting();
    gm = GameManager::getInstance();
}

void GameManagerFixture::TearDown() {
    GameManager::destroyInstanceForTesting();
    QuestionSetContainer::clearListOverridesForTesting();
    auto* files = platform::FileUtils::getInstance();
    files->setWriteFailureAfterBytesForTesting(-1);
    files->setSearchPaths(savedSearchPaths_);
    files->setWritablePath(savedWritable_);
    platform::setLogSink(nullptr);
    platform::ReleasePool::instance().drain();
}

GameManager* GameManagerFixture::restart() {
    GameManager::destroyInstanceForTesting();
    platform::ReleasePool::instance().drain();
    gm = GameManager::getInstance();
    return gm;
}

void GameManagerFixture::answer(const std::set<int>& rightPages, const std::set<int>& unanswered) {
    QuestionSet* set = gm->currentQuestionSet;
    ASSERT_NE(set, nullptr);
    for (int page = 0; page < set->count(); ++page) {
        if (unanswered.count(page)) continue;
        QuestionItem* item = set->getQuestionItemAtPage(page);
        ASSERT_EQ(item->correctIndexes, std::vector<int>{0});
        gm->saveStateAnswerForCurrentQuestion(page, ValueVector{Value(rightPages.count(page) ? 0 : 1)});
    }
}

std::set<int> GameManagerFixture::firstPages(int count) {
    std::set<int> pages;
    for (int i = 0; i < count; ++i) pages.insert(i);
    return pages;
}

std::string GameManagerFixture::scoreFileText() const {
    std::ifstream in(writable + GameManager::kScoreFileName, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
