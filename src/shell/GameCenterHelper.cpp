/*
 * Forwards each request to the installed HostBridge and silently drops it when there is none. The
 * host is looked up on every call rather than cached, so installing or removing one takes effect
 * at the next request.
 */
#include "shell/GameCenterHelper.h"

#include "shell/HostBridge.h"

void GameCenterHelper::confirmQuit() {
    if (HostBridge* host = HostBridge::current()) host->confirmQuitApp();
}

void GameCenterHelper::openRatePage() {
    if (HostBridge* host = HostBridge::current()) host->openRatePage();
}

void GameCenterHelper::showAlert(const std::string& text, int alertId) {
    if (HostBridge* host = HostBridge::current()) host->confirmAlextBox(text, alertId);
}

void GameCenterHelper::showIndicator() {
    if (HostBridge* host = HostBridge::current()) host->showLoadingIndicator();
}

void GameCenterHelper::hideIndicator() {
    if (HostBridge* host = HostBridge::current()) host->hideLoadingIndicator();
}

void GameCenterHelper::addLogEventSelection(const std::string& category, const std::string& name) {
    if (HostBridge* host = HostBridge::current()) host->addSelectionLogEvent(category, name);
}
