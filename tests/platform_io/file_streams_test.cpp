// Data files are read through SDL's RWops (the road to APK assets): the stream gives the
// file's bytes, a picture loads from it, and what is not a readable file gives no stream.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_rwops.h>

#include <fstream>
#include <string>
#include <vector>

#include "harness/TestPaths.h"
#include "platform/io/FileUtils.h"

using platform::FileUtils;

namespace {

class FileStreamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files->getSearchPaths();
        files->setSearchPaths({harness::dataDirectory()});
    }
    void TearDown() override {
        files->setSearchPaths(saved_);
        files->setWriteFailureHandler(nullptr);
        files->setWriteFailureAfterBytesForTesting(-1);
    }
    FileUtils* files = FileUtils::getInstance();
    std::vector<std::string> saved_;
};

TEST_F(FileStreamsTest, AStreamGivesTheFilesBytesAndPicturesLoadFromIt) {
    SDL_RWops* stream = files->openDataStream("data/new600.json");
    ASSERT_NE(stream, nullptr);
    std::ifstream direct(harness::dataDirectory() + "/data/new600.json", std::ios::binary);
    const std::string expected((std::istreambuf_iterator<char>(direct)), std::istreambuf_iterator<char>());
    EXPECT_EQ(SDL_RWsize(stream), static_cast<Sint64>(expected.size()));
    SDL_RWclose(stream);
    EXPECT_EQ(files->getStringFromFile("data/new600.json"), expected);

    SDL_Surface* icon = IMG_Load_RW(files->openDataStream("vord-icon.png"), 1);
    ASSERT_NE(icon, nullptr) << IMG_GetError();
    EXPECT_EQ(icon->w, 128);
    SDL_FreeSurface(icon);
}

TEST_F(FileStreamsTest, NoStreamForWhatIsNotAReadableFile) {
    EXPECT_EQ(files->openDataStream("no-such-file.png"), nullptr);
    EXPECT_EQ(files->openDataStream("data"), nullptr) << "a folder";
    EXPECT_EQ(files->openDataStream(""), nullptr);
    EXPECT_TRUE(files->getDataFromFile("data").empty());
}

TEST_F(FileStreamsTest, AFailedWriteIsHandedToTheHandlerWithItsTarget) {
    const std::string dir = harness::scratchDirectory();
    std::vector<std::string> failed;
    files->setWriteFailureHandler([&](const std::string& target) { failed.push_back(target); });
    EXPECT_TRUE(files->writeStringToFile("fine", dir + "ok.txt"));
    files->setWriteFailureAfterBytesForTesting(2);
    EXPECT_FALSE(files->writeStringToFile("interrupted", dir + "cut.txt"));
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], dir + "cut.txt");
}

}  // namespace
