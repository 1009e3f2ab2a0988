// Where the program finds its data (the build's own, or the installed one beside it) and how
// an unusable data or writable folder is described.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ChildProcess.h"
#include "app/BuildInfo.h"
#include "app/BuildPaths.h"
#include "desktop/Session.h"
#include "harness/TestPaths.h"

namespace {

TEST(DataFolder, BuildTreeProgramsUseTheBuildsDataInstalledOnesTheirShareFolder) {
    EXPECT_EQ(app::dataDirectoryForExecutable(std::string(VORD_BUILD_DIR) + "/src/vord"), VORD_BUILD_DATA_DIR);
    EXPECT_EQ(app::dataDirectoryForExecutable("/opt/vord/bin/vord"), "/opt/vord/share/vord");
    EXPECT_EQ(app::dataDirectoryForExecutable("/usr/bin/vord"), "/usr/share/vord");
    // A folder whose name merely starts like the build folder is not inside it.
    EXPECT_EQ(app::dataDirectoryForExecutable(std::string(VORD_BUILD_DIR) + "-copy/bin/vord"),
              std::filesystem::path(std::string(VORD_BUILD_DIR) + "-copy/share/vord").lexically_normal().string());
}

TEST(DataFolder, ProblemsNameWhichFaultItIs) {
    const std::string dir = harness::scratchDirectory();
    std::filesystem::create_directories(dir + "empty");
    desktop_test::writeFile(dir + "file", "x");
    EXPECT_NE(desktop::dataFolderProblem(dir + "gone", "data/new600.json").find("does not exist"), std::string::npos);
    EXPECT_NE(desktop::dataFolderProblem(dir + "file", "data/new600.json").find("is not a folder"), std::string::npos);
    EXPECT_NE(desktop::dataFolderProblem(dir + "empty", "data/new600.json").find("has no data/new600.json"),
              std::string::npos);
    EXPECT_EQ(desktop::dataFolderProblem(dir + "empty", ""), "") << "nothing required";
    EXPECT_EQ(desktop::dataFolderProblem(harness::dataDirectory(), "data/new600.json"), "");
    EXPECT_NE(desktop::dataFolderProblem("", "").find("no data folder"), std::string::npos);
}

TEST(DataFolder, AWritableFolderIsTriedWithARealFile) {
    const std::string dir = harness::scratchDirectory();
    std::filesystem::create_directories(dir + "w");
    EXPECT_EQ(desktop::writableFolderProblem(dir + "w"), "");
    EXPECT_TRUE(std::filesystem::is_empty(dir + "w")) << "the trial file is removed";
    // No file can be made here, whoever runs the test.
    EXPECT_NE(desktop::writableFolderProblem("/proc/self"), "");
    if (::geteuid() != 0) {
        ::chmod((dir + "w").c_str(), 0555);
        EXPECT_NE(desktop::writableFolderProblem(dir + "w"), "");
        ::chmod((dir + "w").c_str(), 0755);
    }
}

}  // namespace
