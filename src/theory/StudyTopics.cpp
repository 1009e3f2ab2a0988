#include "theory/StudyTopics.h"

#include <algorithm>
#include <map>
#include <set>

#include "theory/QuestionSetContainer.h"

namespace {

// Words that name each usual chapter, written without their first letter so that a capital
// or a small first letter both match.
const std::vector<std::vector<std::string>>& chapterWords() {
    static const std::vector<std::vector<std::string>> words = {
        {"hái niệm", "uy tắc"},         {"ghiệp vụ vận tải", "inh doanh vận tải"},
        {"ăn hóa", "ăn hoá", "ạo đức"}, {"ỹ thuật lái"},
        {"ấu tạo", "ửa chữa"},          {"iển báo"},
        {"a hình", "ình huống"},
    };
    return words;
}

}  // namespace

int chapterRank(const std::string& topic) {
    const auto& words = chapterWords();
    for (std::size_t rank = 0; rank < words.size(); ++rank)
        for (const std::string& word : words[rank])
            if (topic.find(word) != std::string::npos) return static_cast<int>(rank);
    return static_cast<int>(words.size());
}

std::vector<std::string> bank600QuestionIds(const QuestionDictionary& bank) {
    using List = QuestionSetContainer::SetList;
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (List list : {List::B1, List::B2, List::C, List::DILI}) {
        for (const std::string& id : QuestionSetContainer::stringIndexToArray(QuestionSetContainer::listText(list))) {
            if (id.empty() || !bank.at(id) || !seen.insert(id).second) continue;
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<StudyTopic> studyTopics(const QuestionDictionary& bank) {
    std::map<std::string, std::vector<std::string>> byName;
    std::vector<std::string> unsorted;
    for (const std::string& id : bank600QuestionIds(bank)) {
        const std::string& topic = bank.at(id)->topic;
        if (topic.empty()) unsorted.push_back(id);
        else byName[topic].push_back(id);
    }
    std::vector<StudyTopic> topics;
    for (auto& [name, ids] : byName) topics.push_back({name, std::move(ids)});
    std::stable_sort(topics.begin(), topics.end(), [](const StudyTopic& a, const StudyTopic& b) {
        return chapterRank(a.name) < chapterRank(b.name);
    });
    if (!unsorted.empty()) topics.push_back({kUnsortedTopicName, std::move(unsorted)});
    return topics;
}
