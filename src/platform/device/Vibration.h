// Device vibration: forwarded to the host's hook (the phone's vibrator); every request is
// also recorded, so headless runs, tests and scene dumps can see it.
#pragma once

#include <functional>
#include <vector>

namespace platform {

struct VibrationRecord {
    float duration;  ///< seconds
    double time;     ///< the director's clock when it was asked for
};

class Vibration {
public:
    /// Vibrates for `seconds` (ignored when not positive).
    static void vibrate(float seconds);
    /// Where requests go on a device (none on the desktop and headless).
    static void setHostHandler(std::function<void(float)> handler);
    /// Every request since start or the last clear, in order.
    static const std::vector<VibrationRecord>& getRecords();
    static void clearRecords();
};

}  // namespace platform
