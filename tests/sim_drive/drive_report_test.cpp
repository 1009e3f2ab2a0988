// The practice drive's report: each deduction with the unit it happened in and its message,
// the verdict and score at the end, and the drive history that keeps the last reports, keeps
// an unreadable file aside and survives a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DriveFixture.h"
#include "app/GameManager.h"
#include "harness/LogCapture.h"
#include "platform/io/FileUtils.h"
#include "sim/DriveHistory.h"

namespace drivetest {
namespace {

/// The scene side with the report recorded.
class ReportScene : public DriveScene {
public:
    void showDriveReport(const DriveReport& report, bool keptAside) override {
        reports.push_back(report);
        keptAsideTold += keptAside;
    }
    std::vector<DriveReport> reports;
    int keptAsideTold = 0;
};

class Report : public DriveFixture {
protected:
    ReportScene* startReporting() {
        auto* scene = new ReportScene();
        EXPECT_TRUE(scene->init(false));
        scene->autorelease();
        app_->run(scene);
        app_->frames(1);
        scene_ = scene;
        return scene;
    }
    /// Over stop line 0 of the crossroads while its light is red (−10), on through the box
    /// and left across the north road's centre line (−100).
    void redLightThenCentreLine() {
        layer()->lightStates = {0, 1, 0, 1};
        place(1747, 1300, kHeadingNorth);
        glideTo(1747, 1450);
        glideTo(1747, 1780);
        glideTo(1650, 1880);
    }
};

TEST_F(Report, ARedLightThenTheCentreLineEndsTheDriveWithBothFaultsListed) {
    ReportScene* s = startReporting();
    redLightThenCentreLine();
    ASSERT_EQ(s->reports.size(), 1u) << "one report, however the vehicle coasts on";
    const DriveReport& report = s->reports[0];
    EXPECT_FALSE(report.passed);
    EXPECT_LT(report.score, 80);
    ASSERT_EQ(report.deductions.size(), 2u);
    EXPECT_EQ(deductionLine(report.deductions[0]), "Ngã tư có tín hiệu đèn — Vượt đèn đỏ — −10");
    EXPECT_EQ(deductionLine(report.deductions[1]), "Ngã tư có tín hiệu đèn — Bánh xe cán vạch — −100");
    EXPECT_EQ(s->keptAsideTold, 0);

    // Stored at once, and read back as it was (a restart reads the same file).
    const std::vector<DriveReport> stored = drive_history::load();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].score, report.score);
    EXPECT_EQ(stored[0].vehicleType, 1);
    ASSERT_EQ(stored[0].deductions.size(), 2u);
    EXPECT_EQ(stored[0].deductions[1].message, "Bánh xe cán vạch");
    EXPECT_EQ(stored[0].deductions[1].points, 100);
}

TEST_F(Report, FaultsAreListedUnderTheUnitTheyHappenedIn) {
    ReportScene* s = startReporting();
    // The pedestrian box without a stop, then the hill's box without a stop.
    place(760, 372, kHeadingEast);
    glideTo(1250, 372);
    place(1560, 372, kHeadingEast);
    glideTo(2100, 372);
    ASSERT_EQ(s->reports.size(), 1u);
    ASSERT_EQ(s->reports[0].deductions.size(), 2u);
    EXPECT_EQ(deductionLine(s->reports[0].deductions[0]), "Nhường đường người đi bộ — Không dừng xe — −5");
    EXPECT_EQ(deductionLine(s->reports[0].deductions[1]), "Dừng, khởi hành trên dốc — Không dừng xe — −100");
    EXPECT_EQ(s->reports[0].score, 0);

    // A pass is reported once although both rear tires leave the finish line.
    startReporting();
    ReportScene* again = static_cast<ReportScene*>(scene_);
    place(1612, 1250, kHeadingSouth);
    glideTo(1612, 1000);
    ASSERT_EQ(again->reports.size(), 1u);
    EXPECT_TRUE(again->reports[0].passed);
    EXPECT_EQ(again->reports[0].score, 100);
    EXPECT_TRUE(again->reports[0].deductions.empty());
    EXPECT_EQ(drive_history::load().size(), 2u);
}

TEST_F(Report, TheHistoryKeepsTheLastTwentyAndKeepsAnUnreadableFileAside) {
    DriveReport report;
    for (int i = 0; i < 25; ++i) {
        report.score = 75 + i % 5;
        report.endedAt = "2026-12-24 10:" + std::to_string(10 + i);
        ASSERT_TRUE(drive_history::append(report));
    }
    std::vector<DriveReport> stored = drive_history::load();
    ASSERT_EQ(stored.size(), drive_history::kMaxReports);
    EXPECT_EQ(stored.front().endedAt, "2026-12-24 10:15") << "the oldest went first";
    EXPECT_EQ(stored.back().endedAt, "2026-12-24 10:34");

    struct Case {
        const char* what;
        std::string content;
        std::size_t readable;
    };
    const Case cases[] = {
        {"not a property list", "garbage", 0},
        {"no reports", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>", 0},
        {"one malformed report beside a good one",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>reports</key><array><string>x</string>"
         "<dict><key>ended</key><string>e</string><key>faults</key><array/><key>passed</key><true/>"
         "<key>score</key><integer>90</integer><key>vehicle</key><integer>2</integer></dict></array></dict></plist>",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(writable_))
            if (entry.path().filename().string().rfind("drive_history", 0) == 0) std::filesystem::remove(entry.path());
        std::ofstream(drive_history::path()) << c.content;
        // The next report: what could be read is kept, with the new report after it.
        bool keptAside = false;
        ASSERT_TRUE(drive_history::append(report, &keptAside));
        EXPECT_TRUE(keptAside);
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(writable_)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("drive_history.plist.unreadable-", 0) != 0) continue;
            ++aside;
            std::ifstream in(entry.path());
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), c.content)
                << "kept as it was";
        }
        EXPECT_EQ(aside, 1);
        keptAside = false;
        EXPECT_EQ(drive_history::load(&keptAside).size(), c.readable + 1);
        EXPECT_FALSE(keptAside) << "told once";
    }

    // A history whose copy cannot be written is not written over.
    std::ofstream(drive_history::path()) << "garbage";
    harness::LogCapture log;
    platform::FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(0);
    bool keptAside = false;
    const bool appended = drive_history::append(report, &keptAside);
    platform::FileUtils::getInstance()->setWriteFailureAfterBytesForTesting(-1);
    EXPECT_FALSE(appended);
    EXPECT_FALSE(keptAside);
    EXPECT_TRUE(log.contains("could not be kept aside"));
    std::ifstream in(drive_history::path());
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "garbage");
}

}  // namespace
}  // namespace drivetest
