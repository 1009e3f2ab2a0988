// The host activity's rating page, quit question, alerts, loading indicator and analytics.
#pragma once

#include <string>

class GameCenterHelper {
public:
    static void confirmQuit();
    static void openRatePage();
    /// The host shows `text` and reports `alertId` back with the user's choice.
    static void showAlert(const std::string& text, int alertId);
    static void showIndicator();
    static void hideIndicator();
    static void addLogEventSelection(const std::string& category, const std::string& name);
};
