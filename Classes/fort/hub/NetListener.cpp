#include "fort/hub/NetListener.h"

#include "fort/hub/NetListenerMgr.h"

namespace fort {

NetListener::NetListener() {
    // Made first so that the hub outlives every listener.
    NetListenerMgr::getSingleton();
}

NetListener::~NetListener() {
    NetListenerMgr::getSingleton().forget(this);
}

void NetListener::onRelease() {
    engine::Ref* const object = m_releaseObject.get();
    if (!object || !m_releaseCall) {
        return;
    }
    // A copy, because the call may destroy this listener.
    const auto call = m_releaseCall;
    call(*object);
}

}  // namespace fort
