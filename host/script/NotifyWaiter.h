#pragma once

#include "fort/hub/NotifyListener.h"
#include "fort/hub/NotifyListenerMgr.h"

namespace host::script {

// Whether a notification came while it listens (a command waiting for the
// server's answer).
class NotifyWaiter : public fort::NotifyListener {
public:
    explicit NotifyWaiter(int id) : m_id(id) { fort::NotifyListenerMgr::getSingleton().addListener(this); }
    ~NotifyWaiter() override { fort::NotifyListenerMgr::getSingleton().removeListener(this); }
    NotifyWaiter(const NotifyWaiter&) = delete;
    NotifyWaiter& operator=(const NotifyWaiter&) = delete;

    bool onNotify(int id) override {
        m_seen = m_seen || id == m_id;
        return true;
    }
    bool seen() const { return m_seen; }

private:
    const int m_id;
    bool m_seen = false;
};

}  // namespace host::script
