/*
 * Takes over the engine's log sink while an object lives, collects the lines and puts the former
 * sink back.
 */
#include "LogCapture.h"

namespace testing_support {

// The sink captures this, so the object must stay in place, and nested captures must end in
// reverse order.
LogCapture::LogCapture()
    : m_previous(engine::setLogSink([this](engine::LogLevel, const std::string& line) { m_lines.push_back(line); })) {}

LogCapture::~LogCapture() {
    engine::setLogSink(m_previous);
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& line : m_lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LogCapture::text() const {
    std::string all;
    for (const auto& line : m_lines) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace testing_support
