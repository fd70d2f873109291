#pragma once

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"

class UIButton;

namespace fort {

// The tutorial manager, as far as the widget kit needs it: the button lock.
// While a lock is in force only `activeBtn` reacts; a lock on a placeholder
// that the manager owns lets no real button react. The tutorial's steps fill
// in the rest of this class.
class GuideMgr {
public:
    static GuideMgr& getSingleton();
    GuideMgr(const GuideMgr&) = delete;
    GuideMgr& operator=(const GuideMgr&) = delete;

    // Drops an owned placeholder, then locks the interface to the button;
    // none lifts the lock.
    void setActiveBtn(UIButton* button);
    // Locks every button: the lock goes to a placeholder the manager owns.
    void lockAllButtons();

    // The button of the lock; null when none is in force, or when the locked
    // button has gone (the lock then still holds: nothing matches it).
    UIButton* activeBtn() const { return m_activeBtn.get(); }
    bool isLocked() const { return m_locked; }
    // Whether the lock keeps this button from reacting.
    bool blocks(const UIButton* button) const { return m_locked && m_activeBtn.get() != button; }

private:
    GuideMgr() = default;

    engine::WeakPtr<UIButton> m_activeBtn;
    engine::RefPtr<UIButton> m_placeholder;
    bool m_locked = false;
};

}  // namespace fort
