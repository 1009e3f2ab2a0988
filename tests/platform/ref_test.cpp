#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/base/Ref.h"
#include "platform/base/RefVector.h"
#include "platform/base/ReleasePool.h"

using namespace platform;

namespace {
struct Probe : Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Probe::alive = 0;
}  // namespace

TEST(DeferredRelease, CreatedAndNotRetainedIsGoneAfterDrain) {
    Probe* p = createRef<Probe>(true);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Probe::alive, 1);
    ReleasePool::instance().drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(DeferredRelease, RetainedByAContainerLives) {
    RefVector<Probe> holder;
    holder.pushBack(createRef<Probe>(true));
    ReleasePool::instance().drain();
    EXPECT_EQ(Probe::alive, 1);
    holder.clear();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(DeferredRelease, FailedInitDestroysAndReturnsNone) {
    EXPECT_EQ(createRef<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(ReleasePool::instance().size(), 0u);
}

TEST(RefPtrTest, AssignmentKeepsExactlyOneReferencePerHolder) {
    {
        RefPtr<Probe> a = createRef<Probe>(true);
        ReleasePool::instance().drain();
        RefPtr<Probe> b;
        b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // Assigning a holder to itself (through a reference, as generic code does) changes nothing.
        RefPtr<Probe>& same = b;
        b = same;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        b = std::move(same);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(b.get(), a.get());
        b = nullptr;
        EXPECT_EQ(a->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Probe::alive, 0);
}

// Keys in any order, some twice, some removed: the dictionary iterates in key order, holds the
// last value put under a key and one reference to each value it holds, and none after clear().
TEST(RefMapTest, HoldsTheLastValuePerKeyInKeyOrderWhateverTheInsertOrder) {
    struct Step {
        const char* key;
        bool erase;
    };
    const Step steps[] = {{"m", false}, {"c", false}, {"x", false}, {"c", false}, {"a", false}, {"x", true},
                          {"q", false}, {"a", false}, {"b", false}, {"zz", true}, {"m", true},  {"z", false}};
    RefMap<Probe> map;
    std::map<std::string, Probe*> expected;
    for (const Step& step : steps) {
        if (step.erase) {
            map.erase(step.key);
            expected.erase(step.key);
            continue;
        }
        Probe* value = createRef<Probe>(true);
        // Half the keys through the ascending-order path, which must fall back for the others.
        if (expected.size() % 2) map.insert(step.key, value);
        else map.insertAfterLast(step.key, value);
        expected[step.key] = value;
    }
    ReleasePool::instance().drain();
    EXPECT_EQ(Probe::alive, static_cast<int>(expected.size()));
    ASSERT_EQ(map.size(), expected.size());
    auto want = expected.begin();
    for (const auto& [key, value] : map) {
        EXPECT_EQ(key, want->first);
        EXPECT_EQ(value, want->second);
        EXPECT_EQ(map.at(key), value);
        EXPECT_EQ(value->getReferenceCount(), 1u);
        ++want;
    }
    EXPECT_EQ(map.at("x"), nullptr);
    EXPECT_EQ(map.at(""), nullptr);
    map.clear();
    EXPECT_EQ(Probe::alive, 0);
}
