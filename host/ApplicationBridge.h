#pragma once

#include <string>

#include "PlatformApplication.h"

namespace host {

// Stands in for the phone's application class: it hands out the platform
// user id and records what the game asks of the platform, for the run loop
// to act on.
class ApplicationBridge : public PlatformApplication {
public:
    explicit ApplicationBridge(std::string platformUserId) : m_userId(std::move(platformUserId)) {}

    std::string getUserID() override { return m_userId; }
    void setPoint(int flag) override { m_point = flag; }
    void close() override { m_closed = true; }
    void updateMsg(const std::string& text) override {
        m_updateRequested = true;
        m_updateText = text;
    }

    int point() const { return m_point; }
    bool closed() const { return m_closed; }
    // The server refused the client's version and named where a newer one is.
    bool updateRequested() const { return m_updateRequested; }
    const std::string& updateText() const { return m_updateText; }

private:
    std::string m_userId;
    int m_point = 0;
    bool m_closed = false;
    bool m_updateRequested = false;
    std::string m_updateText;
};

}  // namespace host
