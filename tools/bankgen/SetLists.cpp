// Each set takes a fixed number of questions per topic, walking each topic's pool in turn so
// that the sets of a class together cover the bank; a set never holds a question twice.
#include "SetLists.h"

#include <map>

namespace bankgen {

const std::vector<ClassQuota>& classQuotas()
{
    using T = Topic;
    static const std::vector<ClassQuota> quotas = {
        {"B1", 20, 30, 1,
         {{T::Concept, 1}, {T::Rule, 6}, {T::Speed, 1}, {T::Licence, 1}, {T::Culture, 1},
          {T::Technique, 1}, {T::Structure, 1}, {T::Sign, 9}, {T::Situation, 8}}},
        {"B2", 20, 35, 1,
         {{T::Concept, 1}, {T::Rule, 7}, {T::Speed, 1}, {T::Licence, 1}, {T::Truck, 1},
          {T::Culture, 1}, {T::Technique, 2}, {T::Structure, 1}, {T::Sign, 10},
          {T::Situation, 9}}},
        {"C", 15, 40, 1,
         {{T::Concept, 1}, {T::Rule, 7}, {T::Speed, 2}, {T::Licence, 1}, {T::Truck, 4},
          {T::Culture, 1}, {T::Technique, 2}, {T::Structure, 1}, {T::Sign, 11},
          {T::Situation, 9}}},
    };
    return quotas;
}

std::string joinIds(const std::vector<std::string>& ids)
{
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ',';
        out += ids[i];
    }
    return out;
}

bool composeSetLists(const std::vector<Question>& bank600, const std::vector<std::string>& ids,
                     SetLists& out, std::string& error)
{
    std::map<Topic, std::vector<std::string>> pools;
    std::vector<std::string> critical;
    for (size_t i = 0; i < bank600.size(); ++i) {
        if (bank600[i].critical) critical.push_back(ids[i]);
        else pools[bank600[i].topic].push_back(ids[i]);
    }
    out.dili = critical;

    std::vector<std::string>* lists[] = {&out.b1, &out.b2, &out.c};
    for (size_t k = 0; k < classQuotas().size(); ++k) {
        const ClassQuota& quota = classQuotas()[k];
        std::vector<std::string>& list = *lists[k];
        list.clear();
        int total = quota.critical;
        for (const auto& [topic, count] : quota.topics) total += count;
        if (total != quota.perSet) {
            error = std::string(quota.name) + ": quotas add up to " + std::to_string(total);
            return false;
        }
        if (critical.size() < static_cast<size_t>(quota.critical)) {
            error = "too few critical questions";
            return false;
        }
        for (const auto& [topic, count] : quota.topics) {
            if (pools[topic].size() < static_cast<size_t>(count)) {
                error = std::string(quota.name) + ": topic " + topicName(topic) + " has " +
                        std::to_string(pools[topic].size()) + " questions, a set needs " +
                        std::to_string(count);
                return false;
            }
        }
        // Each class starts its walk at a different place so the classes differ.
        auto start = [&](size_t poolSize) { return poolSize * k / 3; };
        for (int s = 0; s < quota.sets; ++s) {
            for (const auto& [topic, count] : quota.topics) {
                const std::vector<std::string>& pool = pools[topic];
                for (int j = 0; j < count; ++j) {
                    const size_t at = (start(pool.size()) + static_cast<size_t>(s * count + j)) % pool.size();
                    list.push_back(pool[at]);
                }
                if (topic == Topic::Rule) {
                    for (int j = 0; j < quota.critical; ++j) {
                        const size_t at = (start(critical.size()) +
                                           static_cast<size_t>(s * quota.critical + j)) %
                                          critical.size();
                        list.push_back(critical[at]);
                    }
                }
            }
        }
    }
    return true;
}

}  // namespace bankgen
