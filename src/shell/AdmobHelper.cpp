/*
 * Forwards advertising requests to the current host bridge, doing nothing when there is none.
 */
#include "shell/AdmobHelper.h"

#include "shell/HostBridge.h"

void AdmobHelper::showAdBanner() {
    if (HostBridge* host = HostBridge::current()) host->showAd();
}

void AdmobHelper::showFullAd() {
    if (HostBridge* host = HostBridge::current()) host->showFullAd();
}
