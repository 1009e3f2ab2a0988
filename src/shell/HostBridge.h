// The host activity as the library sees it: the outbound calls, by the host's method names.
// Android installs the JNI implementation; the desktop program installs its own.
#pragma once

#include <string>

class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual void showAd() = 0;
    virtual void showFullAd() = 0;
    virtual void confirmQuitApp() = 0;
    virtual void openRatePage() = 0;
    virtual void confirmAlextBox(const std::string& text, int alertId) = 0;
    virtual void showLoadingIndicator() = 0;
    virtual void hideLoadingIndicator() = 0;
    virtual void addSelectionLogEvent(const std::string& category, const std::string& name) = 0;

    /// The installed host, or none (then every outbound call does nothing). Not owned.
    static HostBridge* current();
    static void install(HostBridge* host);
};
