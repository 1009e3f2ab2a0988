// The platform's application base: the one object the program creates at start; the
// platform calls it when launching has finished, on background/foreground, and forwards
// the host's two inbound calls to it.
#pragma once

namespace platform {

class Application {
public:
    virtual ~Application();
    /// The application object created by the program, or none.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// The host reports the user's answer to an alert.
    virtual void onConfirmAlertUI(int alertTag, bool confirmed) {}
    /// The host reports the bottom banner height in device pixels.
    virtual void setBottonBannerHeight(int height) {}

protected:
    Application();
};

}  // namespace platform
