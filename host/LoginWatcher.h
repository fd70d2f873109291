#pragma once

#include <functional>
#include <string>

#include "fort/hub/NetListener.h"

namespace host {

// Listens where the boot scene would: after the player state, it reports the
// steps of the login road and, on "initok", lets the offline journal replay
// or marks the game as started.
class LoginWatcher : public fort::NetListener {
public:
    using Progress = std::function<void(const std::string& line)>;

    explicit LoginWatcher(Progress progress);
    ~LoginWatcher() override;

    bool onProc(const Json::Value& message) override;

    // The server sent the whole own base and no journal waits.
    bool started() const { return m_started; }

private:
    void onInitOk();

    Progress m_progress;
    bool m_started = false;
};

}  // namespace host
