#pragma once

#include <json/forwards.h>

#include <functional>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

namespace fort {

// Base of every server-message listener. A listener leaves the hub when it is
// destroyed (without its release call), so the hub never calls a dead one.
class NetListener {
public:
    NetListener();
    virtual ~NetListener();
    NetListener(const NetListener&) = delete;
    NetListener& operator=(const NetListener&) = delete;

    // A parsed server message; true lets the delivery go on to later listeners.
    virtual bool onProc(const Json::Value& message) = 0;

    // The call made once when the hub drops this listener: a member function
    // of an engine object. The object is held weakly; once it is gone the
    // call is skipped.
    template <class Target>
    void setFuncOnRelease(Target* object, void (Target::*function)());
    // Makes the release call, if one is set and its object lives. The call
    // may destroy this listener.
    void onRelease();

    // Set by the hub when the listener is removed during a delivery.
    bool isRelease() const { return m_release; }
    void setRelease(bool release) { m_release = release; }

private:
    bool m_release = false;
    engine::WeakPtr<engine::Ref> m_releaseObject;
    std::function<void(engine::Ref&)> m_releaseCall;
};

template <class Target>
void NetListener::setFuncOnRelease(Target* object, void (Target::*function)()) {
    static_assert(std::is_base_of<engine::Ref, Target>::value, "the release object is an engine object");
    m_releaseObject = object;
    m_releaseCall = nullptr;
    if (function) {
        m_releaseCall = [function](engine::Ref& target) { (static_cast<Target&>(target).*function)(); };
    }
}

}  // namespace fort
