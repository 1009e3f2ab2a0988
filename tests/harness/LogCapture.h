// Collects the platform log lines written while it lives (and keeps them off stderr).
#pragma once

#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace harness {

class LogCapture {
public:
    LogCapture() {
        platform::setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { platform::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    /// Whether some line contains `text`.
    bool contains(const std::string& text) const {
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace harness
