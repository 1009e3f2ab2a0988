// Theory data: loading the shipped bank into the game manager, composing a set, and ending
// a session with its save of the results file.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameManager.h"
#include "harness/TestPaths.h"
#include "platform/base/ReleasePool.h"
#include "platform/io/FileUtils.h"
#include "theory/BankChecker.h"
#include "theory/TestConfig.h"

namespace {

// A manager over the shipped bank with a writable folder of its own; false when the build
// has no generated bank.
GameManager* managerOverShippedBank() {
    const std::string data = harness::dataDirectory();
    if (!std::filesystem::exists(data + "/data/new600.json")) return nullptr;
    const std::string writable = std::string(VORD_BINARY_DIR) + "/scratch/theory_bench/";
    std::filesystem::remove_all(writable);
    auto* files = platform::FileUtils::getInstance();
    files->setSearchPaths({data});
    files->setWritablePath(writable);
    GameManager::destroyInstanceForTesting();
    return GameManager::getInstance();
}

void BM_LoadWholeBank(benchmark::State& state) {
    GameManager* gm = managerOverShippedBank();
    if (!gm) {
        state.SkipWithError("no generated bank");
        return;
    }
    for (auto _ : state) {
        QuestionDictionary& bank = gm->loadWholeQuestionList();
        benchmark::DoNotOptimize(bank.size());
        state.PauseTiming();
        platform::ReleasePool::instance().drain();
        state.ResumeTiming();
    }
    state.counters["questions"] = static_cast<double>(gm->wholeQuestionList.size());
    GameManager::destroyInstanceForTesting();
    platform::ReleasePool::instance().drain();
}
BENCHMARK(BM_LoadWholeBank)->Unit(benchmark::kMillisecond);

void BM_ComposeSet(benchmark::State& state) {
    GameManager* gm = managerOverShippedBank();
    if (!gm) {
        state.SkipWithError("no generated bank");
        return;
    }
    const int setId = static_cast<int>(state.range(0));
    for (auto _ : state) {
        gm->loadQuestionSetForSetId(setId);
        benchmark::DoNotOptimize(gm->currentQuestionSet->count());
    }
    GameManager::destroyInstanceForTesting();
    platform::ReleasePool::instance().drain();
}
BENCHMARK(BM_ComposeSet)->Arg(0)->Arg(112)->Arg(1019)->Arg(1114)->Arg(1219)->Arg(1900)->Unit(benchmark::kMicrosecond);

// Arg 0: the set taken is the only one with a stored result. Arg 1: every set already has a
// stored result, so each save writes the largest results file there can be.
void BM_EndSessionWithSave(benchmark::State& state) {
    GameManager* gm = managerOverShippedBank();
    if (!gm) {
        state.SkipWithError("no generated bank");
        return;
    }
    for (int setId : state.range(0) ? bankcheck::allSetIds() : std::vector<int>{}) {
        gm->setCurrentTestConfig(TestConfig::createConfigForSetId(setId));
        gm->beginNewQuestionSession(setId);
        for (int page = 0; page < gm->currentQuestionSet->count(); page += 2) {
            gm->saveStateAnswerForCurrentQuestion(page, platform::ValueVector{platform::Value(0)});
        }
        gm->endQuestionSession(600);
    }
    gm->setCurrentTestConfig(TestConfig::createConfigB2_600());
    gm->beginNewQuestionSession(1203);
    for (auto _ : state) gm->endQuestionSession(900);
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(gm->getScoreFilePath()));
    GameManager::destroyInstanceForTesting();
    platform::ReleasePool::instance().drain();
}
BENCHMARK(BM_EndSessionWithSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
