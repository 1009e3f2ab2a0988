#include "desktop/HostState.h"

#include "platform/app/Application.h"
#include "platform/base/Log.h"

namespace desktop {

HostState& HostState::getInstance() {
    static HostState state;
    return state;
}

void HostState::recordCall(const std::string& name, platform::ValueVector args) {
    calls_.push_back({name, std::move(args)});
    if (calls_.size() > kKeptCalls) {
        calls_.pop_front();
        ++droppedCalls_;
    }
}

void HostState::showAlert(int id, const std::string& text) { alerts_.push_back({{id, text, false}, nullptr}); }

void HostState::showQuestion(const std::string& text, std::function<void(bool)> onAnswer) {
    alerts_.push_back({{0, text, true}, std::move(onAnswer)});
}

std::optional<HostAlert> HostState::getAlert() const {
    if (alerts_.empty()) return std::nullopt;
    return alerts_.back().alert;
}

bool HostState::answerAlert(bool confirmed) {
    if (alerts_.empty()) return false;
    Shown shown = std::move(alerts_.back());
    alerts_.pop_back();
    const HostAlert& alert = shown.alert;
    if (dismissed_) dismissed_(alert);
    if (alert.hostQuestion) {
        if (shown.onAnswer) shown.onAnswer(confirmed);
        return true;
    }
    if (auto* app = platform::Application::getInstance()) {
        app->onConfirmAlertUI(alert.id, confirmed);
    } else {
        platform::log("Host: alert %d answered with no application to tell", alert.id);
    }
    return true;
}

void HostState::setAlertDismissedHandler(std::function<void(const HostAlert&)> handler) {
    dismissed_ = std::move(handler);
}

platform::Value HostState::toValue() const {
    platform::ValueMap host;
    if (auto alert = getAlert()) {
        // The host's own questions carry no application alert id.
        host["alert"] = platform::ValueMap{{"id", alert->hostQuestion ? platform::Value() : platform::Value(alert->id)},
                                           {"text", alert->text}};
    } else {
        host["alert"] = platform::Value();
    }
    host["indicator"] = indicator_;
    platform::ValueVector calls;
    for (const HostCall& call : calls_) {
        calls.push_back(platform::ValueMap{{"name", call.name}, {"args", call.args}});
    }
    host["calls"] = std::move(calls);
    host["droppedCalls"] = static_cast<long long>(droppedCalls_);
    return host;
}

void HostState::reset() {
    alerts_.clear();
    indicator_ = false;
    calls_.clear();
    droppedCalls_ = 0;
    dismissed_ = nullptr;
}

void reportBannerHeight(int pixels) {
    if (auto* app = platform::Application::getInstance()) {
        app->setBottonBannerHeight(pixels);
    } else {
        platform::log("Host: banner height %d reported with no application to tell", pixels);
    }
}

}  // namespace desktop
