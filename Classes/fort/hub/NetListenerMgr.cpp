/*
 * Wraps one process-wide ListenerList whose drop hook makes the release call, which forget and
 * clear bypass.
 */
#include "fort/hub/NetListenerMgr.h"

namespace fort {

NetListenerMgr& NetListenerMgr::getSingleton() {
    static NetListenerMgr hub;
    return hub;
}

NetListenerMgr::NetListenerMgr() : m_listeners([](NetListener& listener) { listener.onRelease(); }) {}

void NetListenerMgr::addListener(NetListener* listener) {
    if (!listener) {
        return;
    }
    // Adding again during the delivery that removed it cancels the removal, so the mark must go
    // too.
    listener->setRelease(false);
    m_listeners.add(listener);
}

void NetListenerMgr::removeListener(NetListener* listener) {
    if (!listener) {
        return;
    }
    if (isDelivering() && m_listeners.contains(listener)) {
        listener->setRelease(true);
    }
    // Outside a delivery this runs the release call, which may destroy the listener, so it comes
    // last.
    m_listeners.remove(listener);
}

void NetListenerMgr::onProc(const Json::Value& message) {
    m_listeners.deliver([&message](NetListener& listener) { return listener.onProc(message); });
}

void NetListenerMgr::clear() {
    m_listeners.clear();
}

}  // namespace fort
