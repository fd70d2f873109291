#include "fort/hub/NotifyListener.h"

#include "fort/hub/NotifyListenerMgr.h"

namespace fort {

NotifyListener::NotifyListener() {
    // Made first so that the hub outlives every listener.
    NotifyListenerMgr::getSingleton();
}

NotifyListener::~NotifyListener() {
    NotifyListenerMgr::getSingleton().forget(this);
}

}  // namespace fort
