/*
 * Records each positive vibration request with the director's total time, then passes the duration
 * to the host handler if one is set. Recording comes first, so the handler already finds its own
 * request in the list.
 */
#include "platform/device/Vibration.h"

#include "platform/scene/Director.h"

namespace platform {

namespace {
std::function<void(float)>& hostHandler() {
    static std::function<void(float)> handler;
    return handler;
}
std::vector<VibrationRecord>& records() {
    static std::vector<VibrationRecord> list;
    return list;
}
}  // namespace

void Vibration::vibrate(float seconds) {
    // Written as a negated test so that NaN is rejected too.
    if (!(seconds > 0)) return;
    records().push_back({seconds, Director::getInstance()->getTotalTime()});
    if (hostHandler()) hostHandler()(seconds);
}

void Vibration::setHostHandler(std::function<void(float)> handler) { hostHandler() = std::move(handler); }

const std::vector<VibrationRecord>& Vibration::getRecords() { return records(); }

void Vibration::clearRecords() { records().clear(); }

}  // namespace platform
