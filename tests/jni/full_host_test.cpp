// Every outbound call reaches the host by name, signature and arguments; both inbound
// natives reach the application object.
#include <gtest/gtest.h>

#include "JvmSession.h"
#include "platform/app/Application.h"
#include "shell/AdmobHelper.h"
#include "shell/GameCenterHelper.h"

namespace {

struct RecordingApplication : platform::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void onConfirmAlertUI(int tag, bool confirmed) override { alerts.push_back({tag, confirmed}); }
    void setBottonBannerHeight(int height) override { banners.push_back(height); }
    std::vector<std::pair<int, bool>> alerts;
    std::vector<int> banners;
};

}  // namespace

TEST(JniHostBridge, OutboundCallsReachTheHostWithTheirArguments) {
    JvmSession& jvm = JvmSession::get();
    jvm.takeCalls();
    AdmobHelper::showAdBanner();
    AdmobHelper::showFullAd();
    GameCenterHelper::confirmQuit();
    GameCenterHelper::openRatePage();
    GameCenterHelper::showAlert("Hủy bài thi ?", 1);
    GameCenterHelper::showAlert("Hết giờ làm bài!", -1);
    GameCenterHelper::showIndicator();
    GameCenterHelper::hideIndicator();
    GameCenterHelper::addLogEventSelection("PracticeDriveScene Button", "onZoomButton");
    GameCenterHelper::addLogEventSelection("Đường vòng quanh co", "Ghép xe Dọc vào nơi đỗ");
    EXPECT_EQ(jvm.takeCalls(),
              "showAd\nshowFullAd\nconfirmQuitApp\nopenRatePage\n"
              "confirmAlextBox|Hủy bài thi ?|1\nconfirmAlextBox|Hết giờ làm bài!|-1\n"
              "showLoadingIndicator\nhideLoadingIndicator\n"
              "addSelectionLogEvent|PracticeDriveScene Button|onZoomButton\n"
              "addSelectionLogEvent|Đường vòng quanh co|Ghép xe Dọc vào nơi đỗ");
    EXPECT_FALSE(jvm.env()->ExceptionCheck());
}

TEST(JniHostBridge, InboundNativesReachTheApplication) {
    JvmSession& jvm = JvmSession::get();
    RecordingApplication app;
    jvm.callHostNative("nativeDidConfirmAlert", "(IZ)V", 0, true);
    jvm.callHostNative("nativeDidConfirmAlert", "(IZ)V", -1, false);
    jvm.callHostNative("nativeSetBottonBannerHeight", "(I)V", 100);
    ASSERT_EQ(app.alerts.size(), 2u);
    EXPECT_EQ(app.alerts[0], std::make_pair(0, true));
    EXPECT_EQ(app.alerts[1], std::make_pair(-1, false));
    EXPECT_EQ(app.banners, std::vector<int>{100});
}
