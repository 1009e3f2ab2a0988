// Theory data: loading the shipped bank into the game manager, composing a set, and ending
// a session with its save of the results file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <simdjson.h>
#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "HeapPolicy.h"
#include "app/GameManager.h"
#include "app/StudyProgress.h"
#include "harness/TestPaths.h"
#include "platform/base/ReleasePool.h"
#include "platform/io/FileUtils.h"
#include "theory/BankChecker.h"
#include "theory/QuestionSet.h"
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

// The shipped bank's entries `times` times over in one root array (the 1x text is the file).
const std::string& bankText(int times) {
    static std::map<int, std::string> texts;
    if (auto it = texts.find(times); it != texts.end()) return it->second;
    std::string whole =
        platform::FileUtils::getInstance()->getStringFromFile(harness::dataDirectory() + "/data/new600.json");
    std::string& text = texts[times];
    if (times == 1 || whole.empty()) {
        text = whole;
    } else {
        const std::size_t open = whole.find('['), close = whole.rfind(']');
        const std::string entries = whole.substr(open + 1, close - open - 1);
        text = "[";
        for (int k = 0; k < times; ++k) text += (k ? "," : "") + entries;
        text += "]";
    }
    return text;
}

// The loader on the bank's bytes in memory: one pass that builds every item. Arg 1: the same
// rules through the RapidJSON document parse alone (the reader of old, and the judge now).
void BM_LoadBankText(benchmark::State& state) {
    const std::string& text = bankText(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("no generated bank");
        return;
    }
    const bool document = state.range(1) != 0;
    bench::fixHeapPolicy();
    for (auto _ : state) {
        QuestionDictionary bank =
            document ? QuestionSet::parseQuestionListWithDocument(text) : QuestionSet::parseQuestionList(text);
        benchmark::DoNotOptimize(bank.size());
        state.PauseTiming();
        bank.clear();
        platform::ReleasePool::instance().drain();
        bench::settleFreedMemory();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Its baseline: simdjson on-demand filling the same fields from the same bytes, with none of
// the loader's rules (no refusals, no log, no judging of what is not read) and no reference
// counting or dictionary: one plain struct per entry in a deque (none moved as it grows),
// each string copied once with "#" turned into a double quote, the non-empty options in a
// list, the correct indexes read from "ANW", the picture path made from "IMG" by position,
// the subsets. The parser is made per load as the loader's is; the entries are freed outside
// the timing as its items are.
struct BaselineEntry {
    std::string id, text, imagePath, explanation, topic;
    std::vector<std::string> options;
    std::vector<int> correct;
    std::vector<std::string> subsets;
    bool essential = false;
};

void baselineCopy(std::string& field, std::string_view value) {
    field.assign(value);
    char* const end = field.data() + field.size();
    for (char* p = field.data(); (p = static_cast<char*>(std::memchr(p, '#', static_cast<std::size_t>(end - p))));)
        *p++ = '"';
}

// The entry's members as views, to be copied once the entry is read whole.
struct BaselineMembers {
    std::string_view id, text, image, explanation, answer, topic, options[4];
};

// A member's slot by length and letter, one comparison for the name itself; nullptr for any
// other name.
std::string_view* baselineSlot(BaselineMembers& m, std::string_view key) {
    const auto is = [key](std::string_view name, std::string_view& slot) { return key == name ? &slot : nullptr; };
    switch (key.size()) {
        case 2: return is("GT", m.explanation);
        case 3:
            switch (key[0]) {
                case 'Q': return is("QIQ", m.id);
                case 'I': return is("IMG", m.image);
                case 'A': return is("ANW", m.answer);
                case 'D': return key[1] == 'A' && key[2] >= 'A' && key[2] <= 'D' ? &m.options[key[2] - 'A'] : nullptr;
            }
            return nullptr;
        case 4: return is("Text", m.text);
        case 5: return is("TOPIC", m.topic);
    }
    return nullptr;
}

// One load of the baseline; empty when the text does not parse. Not inlined, so that a
// profile counts it as one piece beside the loader's.
[[gnu::noinline]] std::deque<BaselineEntry> baselineLoad(const std::string& text) {
    std::deque<BaselineEntry> entries;
    simdjson::padded_string padded(text);
    simdjson::ondemand::parser parser;
    simdjson::ondemand::document document;
    simdjson::ondemand::array root;
    if (parser.iterate(padded).get(document) || document.get_array().get(root)) return entries;
    for (auto element : root) {
        simdjson::ondemand::object object;
        if (element.get_object().get(object)) continue;
        const bool first600 = entries.size() < 600;
        BaselineEntry& e = entries.emplace_back();
        BaselineMembers m;
        for (auto member : object) {
            simdjson::ondemand::field field;
            std::string_view key, value;
            if (std::move(member).get(field) || field.unescaped_key().get(key)) break;
            if (key == "SUBSETS") {
                simdjson::ondemand::array names;
                if (field.value().get_array().get(names)) continue;
                for (auto name : names) {
                    if (!name.get_string().get(value) && !value.empty()) e.subsets.emplace_back(value);
                }
            } else if (key == "DILI") {
                bool flag = false;
                e.essential = !field.value().get_bool().get(flag) && flag;
            } else if (std::string_view* slot = baselineSlot(m, key)) {
                if (field.value().get_string().get(*slot)) *slot = {};
            }
        }
        e.id.assign(m.id);
        baselineCopy(e.text, m.text);
        if (!m.image.empty())
            e.imagePath.append(first600 ? "data/photos600/" : "data/photos/").append(m.image).append(".png");
        for (std::string_view option : m.options)
            if (!option.empty()) baselineCopy(e.options.emplace_back(), option);
        e.topic.assign(m.topic);
        baselineCopy(e.explanation, m.explanation);
        for (std::size_t start = 0; start < m.answer.size();) {
            const std::size_t comma = std::min(m.answer.find(',', start), m.answer.size());
            if (comma > start) e.correct.push_back(m.answer[start] - 'A');
            start = comma + 1;
        }
    }
    return entries;
}

void BM_BaselineSimdjsonBank(benchmark::State& state) {
    const std::string& text = bankText(static_cast<int>(state.range(0)));
    if (text.empty()) {
        state.SkipWithError("no generated bank");
        return;
    }
    bench::fixHeapPolicy();
    for (auto _ : state) {
        std::deque<BaselineEntry> entries = baselineLoad(text);
        if (entries.empty()) {
            state.SkipWithError("the bank does not parse");
            return;
        }
        benchmark::DoNotOptimize(entries.back());
        // Freed untimed, as the loader's bank is, and settled as its frees are.
        state.PauseTiming();
        entries = {};
        bench::settleFreedMemory();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LoadBankText)->ArgsProduct({{1, 10, 100}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineSimdjsonBank)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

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

// The stored files a save of `kind` starts from: 0 only the set taken; 1 every set of the
// bank (86); 2 a long history of 1,000 records (the real records again under further keys).
// With the results goes the study history those tests left (every other question answered).
// Built once per kind: each repetition of a benchmark starts from a copy.
struct StoredFiles {
    platform::ValueMap results;
    std::string progressBytes;
};

const StoredFiles& storedFiles(GameManager* gm, int kind) {
    static std::map<int, StoredFiles> built;
    if (auto it = built.find(kind); it != built.end()) return it->second;
    for (int setId : kind ? bankcheck::allSetIds() : std::vector<int>{}) {
        gm->setCurrentTestConfig(TestConfig::createConfigForSetId(setId));
        gm->beginNewQuestionSession(setId);
        for (int page = 0; page < gm->currentQuestionSet->count(); page += 2) {
            gm->saveStateAnswerForCurrentQuestion(page, platform::ValueVector{platform::Value(0)});
        }
        gm->endQuestionSession(600);
    }
    if (kind == 2) {
        std::vector<platform::Value> records;
        for (const auto& [key, record] : gm->testResults()) records.push_back(record);
        for (int key = 100000; gm->testResults().size() < 1000; ++key)
            gm->setTestResult(std::to_string(key), records[key % records.size()]);
    }
    auto* files = platform::FileUtils::getInstance();
    return built[kind] = {gm->testResults(), files->getStringFromFile(files->getWritablePath() + "progress.plist")};
}

GameManager* managerWithStoredResults(benchmark::State& state, int kind) {
    GameManager* gm = managerOverShippedBank();
    if (!gm) {
        state.SkipWithError("no generated bank");
        return nullptr;
    }
    const StoredFiles& stored = storedFiles(gm, kind);
    gm->replaceTestResults(stored.results);
    // The study history as those tests left it, read again as at a start.
    auto* files = platform::FileUtils::getInstance();
    const std::string progress = files->getWritablePath() + "progress.plist";
    if (!stored.progressBytes.empty()) files->writeStringToFile(stored.progressBytes, progress);
    else std::filesystem::remove(progress);
    StudyProgress::destroyInstanceForTesting();
    gm->setCurrentTestConfig(TestConfig::createConfigB2_600());
    gm->beginNewQuestionSession(1203);
    return gm;
}

void finish(benchmark::State& state, const std::string& path) {
    state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(path));
    GameManager::destroyInstanceForTesting();
    platform::ReleasePool::instance().drain();
}

void BM_EndSessionWithSave(benchmark::State& state) {
    GameManager* gm = managerWithStoredResults(state, static_cast<int>(state.range(0)));
    if (!gm) return;
    // A new time each round: a result equal to the stored one would write nothing at all.
    int round = 0;
    for (auto _ : state) gm->endQuestionSession(900 + round++ % 600);
    finish(state, gm->getScoreFilePath());
}

/// Writes `bytes` over `path` durably with the bare system calls: write, fsync, rename over
/// the file, fsync of the folder.
bool durableWrite(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".reference";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temp.c_str(), path.c_str()) != 0) return false;
    const int dir = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0) return false;
    ::fsync(dir);
    ::close(dir);
    return true;
}

// The baseline: the bytes that the save writes, already in memory, made durable with the bare
// system calls. A finished test stores the results file and the study history (two files,
// each with its own fsyncs), so the baseline writes both files' bytes the same way.
void BM_ReferenceDurableWrite(benchmark::State& state) {
    GameManager* gm = managerWithStoredResults(state, static_cast<int>(state.range(0)));
    if (!gm) return;
    // Each save adds a test to the history: the bytes taken are those of the save halfway
    // through the save's own run.
    for (benchmark::IterationCount i = 0; i < std::max<benchmark::IterationCount>(1, state.max_iterations / 2); ++i)
        gm->endQuestionSession(900 + static_cast<int>(i % 600));
    auto* files = platform::FileUtils::getInstance();
    const std::string results = gm->getScoreFilePath();
    const std::string progress = files->getWritablePath() + "progress.plist";
    const std::string resultsBytes = files->getStringFromFile(results);
    const std::string progressBytes = files->getStringFromFile(progress);
    if (resultsBytes.empty() || progressBytes.empty()) {
        state.SkipWithError("the save wrote no files");
        return;
    }
    for (auto _ : state) {
        if (!durableWrite(results, resultsBytes) || !durableWrite(progress, progressBytes)) {
            state.SkipWithError("write failed");
            break;
        }
    }
    state.counters["progressBytes"] = static_cast<double>(progressBytes.size());
    finish(state, results);
}

// Each save beside its baseline on the same bytes. One fsync can take five times another,
// so each run is long enough to average the disk's moods, with a fixed count that spares
// the setup of trial runs; --benchmark_enable_random_interleaving=true mixes the
// repetitions of save and baseline.
BENCHMARK(BM_EndSessionWithSave)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndSessionWithSave)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDurableWrite)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndSessionWithSave)->Arg(2)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceDurableWrite)->Arg(2)->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace
