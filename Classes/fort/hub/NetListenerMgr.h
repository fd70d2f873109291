#pragma once

#include <json/forwards.h>

#include <vector>

#include "fort/hub/ListenerList.h"
#include "fort/hub/NetListener.h"

namespace fort {

// Hands every parsed server message to the server-message listeners in
// registration order (delivery rules: ListenerList). It does not own them.
class NetListenerMgr {
public:
    static NetListenerMgr& getSingleton();

    // Appends the listener and clears its release mark; registering again
    // moves it to the end.
    void addListener(NetListener* listener);
    // Outside a delivery: makes the listener's release call, then takes it
    // out. During one: sets its release mark; the delivery drops it (with the
    // release call) when its walk reaches it, or at its end.
    void removeListener(NetListener* listener);
    // Delivers the message.
    void onProc(const Json::Value& message);
    // Empties the list without any release call (the player-state reset).
    void clear();

    // A listener being destroyed; no call is made.
    void forget(const NetListener* listener) { m_listeners.forget(listener); }

    bool isDelivering() const { return m_listeners.isDelivering(); }
    std::vector<NetListener*> listeners() const { return m_listeners.listeners(); }

private:
    NetListenerMgr();

    ListenerList<NetListener> m_listeners;
};

}  // namespace fort
