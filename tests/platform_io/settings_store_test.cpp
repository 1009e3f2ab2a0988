/*
 * Runs SettingsStore against a plist in a scratch folder and checks what comes back after the
 * singleton is destroyed and created again. The fixture points the writable path at that folder,
 * and destroyInstance() stands in for an app restart: the next getInstance() has to read the file.
 * Only flush() carries values across that step, so each test that expects a stored value flushes
 * first and asserts that it succeeded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "harness/TestPaths.h"
#include "platform/base/Log.h"
#include "platform/io/FileUtils.h"
#include "platform/io/SettingsStore.h"

using namespace platform;

namespace {
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance()->getWritablePath();
        dir = harness::scratchDirectory();
        FileUtils::getInstance()->setWritablePath(dir);
        // Destroyed after the path has changed, so the store that the test creates first reads the
        // scratch folder and not values held by an earlier instance.
        SettingsStore::destroyInstance();
    }
    void TearDown() override {
        // The instance goes before the path is restored, so no later test meets a store filled
        // from this scratch folder. Resetting the log sink also covers a test that stopped early.
        SettingsStore::destroyInstance();
        FileUtils::getInstance()->setWritablePath(saved_);
        setLogSink(nullptr);
    }
    std::string dir;

private:
    std::string saved_;
};
}  // namespace

TEST_F(SettingsStoreTest, DefaultsUntilSetAndValuesSurviveAReload) {
    auto* store = SettingsStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("countforAd", 0), 0);
    // A different default for the same key returns 7, not the earlier 0, so reading a missing key
    // must not store its default.
    EXPECT_EQ(store->getIntegerForKey("countforAd", 7), 7);
    EXPECT_FALSE(store->getBoolForKey("enable_dark_mode", false));
    EXPECT_TRUE(store->getBoolForKey("enable_dark_mode", true));

    store->setIntegerForKey("countforAd", -3);
    store->setBoolForKey("enable_dark_mode", true);
    EXPECT_EQ(store->getIntegerForKey("countforAd", 0), -3);
    ASSERT_TRUE(store->flush());

    SettingsStore::destroyInstance();
    store = SettingsStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("countforAd", 0), -3);
    EXPECT_TRUE(store->getBoolForKey("enable_dark_mode", false));
    EXPECT_EQ(store->getIntegerForKey("other", 11), 11);
}

TEST_F(SettingsStoreTest, UnflushedChangesAreNotStored) {
    SettingsStore::getInstance()->setIntegerForKey("countforAd", 5);
    SettingsStore::destroyInstance();
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("countforAd", 1), 1);
}

TEST_F(SettingsStoreTest, MalformedFileGivesDefaultsAndIsRepairedByFlush) {
    setLogSink([](const std::string&) {});
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before getInstance() looks for them.
    std::ofstream(dir + SettingsStore::kFileName) << "<plist><dict><key>countforAd";
    auto* store = SettingsStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("countforAd", 4), 4);
    store->setBoolForKey("enable_dark_mode", true);
    ASSERT_TRUE(store->flush());
    SettingsStore::destroyInstance();
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("enable_dark_mode", false));
}

TEST_F(SettingsStoreTest, EveryChangeAfterAFlushIsStoredByTheNextOne) {
    struct Step {
        int count;
        bool dark;
    };
    // Unchanged values between flushes, then changed ones, each read back after a reload.
    for (const Step& step : {Step{3, false}, Step{3, false}, Step{4, true}, Step{4, true}, Step{0, false}}) {
        SCOPED_TRACE(step.count);
        auto* store = SettingsStore::getInstance();
        store->setIntegerForKey("countforAd", step.count);
        store->setBoolForKey("enable_dark_mode", step.dark);
        ASSERT_TRUE(store->flush());
        SettingsStore::destroyInstance();
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("countforAd", -1), step.count);
        // The default is the opposite of the expected value, so a lost key can't pass as a stored
        // one; -1 does the same for the count.
        EXPECT_EQ(SettingsStore::getInstance()->getBoolForKey("enable_dark_mode", !step.dark), step.dark);
    }
    // A flush with nothing set still leaves a readable file behind.
    std::remove((dir + SettingsStore::kFileName).c_str());
    SettingsStore::destroyInstance();
    ASSERT_TRUE(SettingsStore::getInstance()->flush());
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(dir + SettingsStore::kFileName));
}
