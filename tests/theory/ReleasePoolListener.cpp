// Gives back every deferred reference after each test, as the end of a frame would, so
// that objects made under deferred release do not outlive the test that made them.
#include <gtest/gtest.h>

#include "platform/base/ReleasePool.h"

namespace {
class DrainAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { platform::ReleasePool::instance().drain(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainAfterEachTest);
    return true;
}();
}  // namespace
