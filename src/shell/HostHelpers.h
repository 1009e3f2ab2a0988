// The host helpers as one interface, for layers that should not name the concrete
// AdmobHelper and GameCenterHelper; the standard one forwards to them.
#pragma once

#include <string>

class HostHelpers {
public:
    virtual ~HostHelpers() = default;
    virtual void showAdBanner() = 0;
    virtual void showFullAd() = 0;
    virtual void confirmQuit() = 0;
    virtual void openRatePage() = 0;
    /// The host shows `text` and reports `alertId` back with the user's choice.
    virtual void showAlert(const std::string& text, int alertId) = 0;
    virtual void showIndicator() = 0;
    virtual void hideIndicator() = 0;
    virtual void addLogEventSelection(const std::string& category, const std::string& name) = 0;

    /// Forwards every call to AdmobHelper and GameCenterHelper. Lives as long as the process.
    static HostHelpers& standard();
};
