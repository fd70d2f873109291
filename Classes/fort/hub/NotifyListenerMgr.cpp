/*
 * Forwards notification ids through a ListenerList without a drop hook, so removing a listener
 * calls nothing on it.
 */
#include "fort/hub/NotifyListenerMgr.h"

#include "fort/hub/MessageBoxHook.h"
#include "fort/hub/NotifyIds.h"

namespace fort {

NotifyListenerMgr& NotifyListenerMgr::getSingleton() {
    static NotifyListenerMgr hub;
    return hub;
}

void NotifyListenerMgr::addListener(NotifyListener* listener) {
    m_listeners.add(listener);
}

void NotifyListenerMgr::removeListener(NotifyListener* listener) {
    m_listeners.remove(listener);
}

void NotifyListenerMgr::onNotify(int id) {
    m_listeners.deliver([id](NotifyListener& listener) { return listener.onNotify(id); });
    if (id == NotifyId::NetworkFailed) {
        showMessageBox(MessageBoxType::NetworkFailed, "无法连接到网络，请检查网络后再进行游戏。", -1);
    }
}

void NotifyListenerMgr::resetAll() {
    // During a delivery this only blanks the entries: the running walk skips the rest, and they
    // are erased when the outermost delivery ends.
    m_listeners.clear();
}

}  // namespace fort
