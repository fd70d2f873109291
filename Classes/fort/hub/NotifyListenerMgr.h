#pragma once

#include <vector>

#include "fort/hub/ListenerList.h"
#include "fort/hub/NotifyListener.h"

namespace fort {

// Hands a notification id to the local-event listeners in registration order
// (delivery rules: ListenerList). It does not own them.
class NotifyListenerMgr {
public:
    static NotifyListenerMgr& getSingleton();

    // Appends the listener; registering again moves it to the end.
    void addListener(NotifyListener* listener);
    // Takes the listener out; during a delivery it is marked and dropped
    // when the walk reaches it.
    void removeListener(NotifyListener* listener);
    // Delivers the id. After a NetworkFailed delivery, however it ended, the
    // shared message box tells the player the network is gone.
    void onNotify(int id);
    // Empties the list (the player-state reset).
    void resetAll();

    // A listener being destroyed.
    void forget(const NotifyListener* listener) { m_listeners.forget(listener); }

    bool isDelivering() const { return m_listeners.isDelivering(); }
    std::vector<NotifyListener*> listeners() const { return m_listeners.listeners(); }

private:
    NotifyListenerMgr() = default;

    ListenerList<NotifyListener> m_listeners;
};

}  // namespace fort
