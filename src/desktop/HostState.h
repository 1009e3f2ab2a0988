// What the desktop host is doing, as the dump and the script see it: the alerts it shows,
// whether its loading indicator is up, and the latest outbound host calls in order. The desktop
// host fills it; answers go back through the same inbound path the Android host uses.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace desktop {

struct HostAlert {
    int id = 0;  ///< the alert id the application gave (none for the host's own questions)
    std::string text;
    bool hostQuestion = false;  ///< asked by the host itself (the quit question), not by a screen
};

struct HostCall {
    std::string name;            ///< the host method name (showAd, confirmAlextBox, …)
    platform::ValueVector args;  ///< its arguments, in order
};

class HostState {
public:
    static HostState& getInstance();

    /// How many calls are kept; older ones are dropped and only counted, so that a long run
    /// does not grow without end.
    static constexpr std::size_t kKeptCalls = 1000;

    /// Records one outbound call.
    void recordCall(const std::string& name, platform::ValueVector args = {});
    /// The last kKeptCalls calls, oldest first.
    const std::deque<HostCall>& getCalls() const { return calls_; }
    /// Calls recorded before the kept ones.
    std::int64_t getDroppedCallCount() const { return droppedCalls_; }

    /// The host puts an alert up. A second alert shown before the first is answered stacks
    /// above it; each is answered in turn, newest first, so no answer is lost.
    void showAlert(int id, const std::string& text);
    /// The host asks a question of its own (the quit question). It stacks and is answered like
    /// an alert, but the answer goes to `onAnswer` instead of the application.
    void showQuestion(const std::string& text, std::function<void(bool)> onAnswer);
    /// The alert the user sees, or none.
    std::optional<HostAlert> getAlert() const;
    /// The user answers the alert on top: it is taken down, the dismissal handler runs (the
    /// host removes its dialog), then the answer goes to the application's onConfirmAlertUI.
    /// False when no alert is showing.
    bool answerAlert(bool confirmed);
    /// Called with each alert as it is taken down (the host's dialog goes with it).
    void setAlertDismissedHandler(std::function<void(const HostAlert&)> handler);

    void setIndicatorShown(bool shown) { indicator_ = shown; }
    bool isIndicatorShown() const { return indicator_; }

    /// The "host" section of the dump: {"alert", "indicator", "calls", "droppedCalls"}.
    platform::Value toValue() const;
    /// Back to a fresh start (a new run, a new test).
    void reset();

private:
    struct Shown {
        HostAlert alert;
        std::function<void(bool)> onAnswer;  ///< host questions only
    };
    std::vector<Shown> alerts_;
    bool indicator_ = false;
    std::deque<HostCall> calls_;
    std::int64_t droppedCalls_ = 0;
    std::function<void(const HostAlert&)> dismissed_;
};

/// The host reports the bottom banner height in device pixels: the application's
/// setBottonBannerHeight, as the Android host's inbound call does.
void reportBannerHeight(int pixels);

}  // namespace desktop
