// Topic names as the content files write them.
#include "Question.h"

#include <array>
#include <utility>

namespace bankgen {

namespace {

constexpr std::array<std::pair<Topic, const char*>, 10> kTopics = {{
    {Topic::Concept, "concept"},
    {Topic::Rule, "rule"},
    {Topic::Speed, "speed"},
    {Topic::Licence, "licence"},
    {Topic::Truck, "truck"},
    {Topic::Culture, "culture"},
    {Topic::Technique, "technique"},
    {Topic::Structure, "structure"},
    {Topic::Sign, "sign"},
    {Topic::Situation, "situation"},
}};

}  // namespace

const char* topicName(Topic topic)
{
    for (const auto& [t, name] : kTopics) {
        if (t == topic) return name;
    }
    return "";
}

bool parseTopic(const std::string& name, Topic& topic)
{
    for (const auto& [t, n] : kTopics) {
        if (name == n) {
            topic = t;
            return true;
        }
    }
    return false;
}

}  // namespace bankgen
