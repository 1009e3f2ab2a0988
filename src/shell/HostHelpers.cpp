/*
 * Puts the static AdmobHelper and GameCenterHelper calls behind the HostHelpers interface, so code
 * holding a HostHelpers reference reaches them through virtual calls. The adapter has no state of
 * its own.
 */
#include "shell/HostHelpers.h"

#include "shell/AdmobHelper.h"
#include "shell/GameCenterHelper.h"

namespace {
class StandardHostHelpers final : public HostHelpers {
public:
    void showAdBanner() override { AdmobHelper::showAdBanner(); }
    void showFullAd() override { AdmobHelper::showFullAd(); }
    void confirmQuit() override { GameCenterHelper::confirmQuit(); }
    void openRatePage() override { GameCenterHelper::openRatePage(); }
    void showAlert(const std::string& text, int alertId) override { GameCenterHelper::showAlert(text, alertId); }
    void showIndicator() override { GameCenterHelper::showIndicator(); }
    void hideIndicator() override { GameCenterHelper::hideIndicator(); }
    void addLogEventSelection(const std::string& category, const std::string& name) override {
        GameCenterHelper::addLogEventSelection(category, name);
    }
};
}  // namespace

HostHelpers& HostHelpers::standard() {
    // Built on the first call, and C++ guarantees that only one thread does so. Callers get a
    // reference they must not delete.
    static StandardHostHelpers helpers;
    return helpers;
}
