#pragma once

namespace fort {

// Base of every notification listener (the screens that show game state).
// A listener leaves the hub when it is destroyed, so the hub never calls a
// dead one, even when a screen forgets to remove itself.
class NotifyListener {
public:
    NotifyListener();
    virtual ~NotifyListener();
    NotifyListener(const NotifyListener&) = delete;
    NotifyListener& operator=(const NotifyListener&) = delete;

    // A notification id (fort::NotifyId); true lets the delivery go on.
    virtual bool onNotify(int id) = 0;
};

}  // namespace fort
