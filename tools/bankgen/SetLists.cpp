// Each set takes a fixed number of questions per topic, walking each topic's pool in turn so
// that the sets of a class together cover the bank; a set never holds a question twice.
#include "SetLists.h"

#include <algorithm>
#include <map>
#include <set>

#include "QuestionTools.h"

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
    std::map<std::string, std::string> pictureOf;
    for (size_t i = 0; i < bank600.size(); ++i) {
        pictureOf[ids[i]] = bank600[i].picture;
        if (bank600[i].critical) critical.push_back(ids[i]);
        else pools[bank600[i].topic].push_back(ids[i]);
    }
    out.dili = critical;
    // Neighbouring questions of a topic often come from one family (a run of parking places,
    // a run of roundabouts); a fixed hash order mixes the families within every set.
    auto mix = [](std::vector<std::string>& pool) {
        std::stable_sort(pool.begin(), pool.end(), [](const std::string& a, const std::string& b) {
            return stableHash("set-order/" + a) < stableHash("set-order/" + b);
        });
    };
    for (auto& [topic, pool] : pools) mix(pool);
    mix(critical);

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
        // Each class walks every pool from its own starting place so the classes differ. A
        // set takes the next question of the walk that it does not hold yet and whose picture
        // it does not show yet (two questions on one sign picture would give each other away).
        std::map<Topic, size_t> cursor;
        size_t criticalCursor = critical.size() * k / 3;
        for (const auto& [topic, pool] : pools) cursor[topic] = pool.size() * k / 3;
        for (int s = 0; s < quota.sets; ++s) {
            std::set<std::string> taken, pictures;
            auto take = [&](const std::vector<std::string>& pool, size_t& at) {
                size_t pick = at % pool.size();
                for (size_t tries = 0; tries < pool.size(); ++tries) {
                    const std::string& id = pool[(at + tries) % pool.size()];
                    const std::string& picture = pictureOf.at(id);
                    if (taken.count(id)) continue;
                    if (!picture.empty() && pictures.count(picture)) continue;
                    pick = (at + tries) % pool.size();
                    break;
                }
                at = pick + 1;
                taken.insert(pool[pick]);
                if (!pictureOf.at(pool[pick]).empty()) pictures.insert(pictureOf.at(pool[pick]));
                list.push_back(pool[pick]);
            };
            for (const auto& [topic, count] : quota.topics) {
                for (int j = 0; j < count; ++j) take(pools[topic], cursor[topic]);
                if (topic == Topic::Rule) {
                    for (int j = 0; j < quota.critical; ++j) take(critical, criticalCursor);
                }
            }
        }
    }
    return true;
}

}  // namespace bankgen
