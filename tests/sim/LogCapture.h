// Captures platform log lines for the duration of a test.
#pragma once

#include <string>
#include <vector>

#include "platform/base/Log.h"

namespace simtest {

class LogCapture {
public:
    LogCapture() {
        platform::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { platform::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

}  // namespace simtest
