// Advertising requests to the host activity.
#pragma once

class AdmobHelper {
public:
    /// A banner at the bottom of the screen.
    static void showAdBanner();
    /// A full-screen advertisement.
    static void showFullAd();
};
