#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testing_support {

// Collects every log line while it lives, so tests can assert that a refusal
// was logged with its reason.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    // Whether some line contains the text.
    bool contains(const std::string& text) const;
    // The whole capture, one line per entry, for failure messages.
    std::string text() const;
    void clear() { m_lines.clear(); }

private:
    std::vector<std::string> m_lines;
    engine::LogSink m_previous;
};

}  // namespace testing_support
