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

    // ----- the tutorial's position, as the screens test and move it --------
    // The step machine (its pointers, speech box and stored value) comes with
    // the tutorial; until then a move only sets the pair.
    static constexpr int kFinished = 999;
    bool isEquVal(int atStep, int atSubStep) const { return step == atStep && subStep == atSubStep; }
    bool isFinished() const { return step == kFinished; }
    void refresh(int toStep, int toSubStep);
    // The lock on a placeholder: no real button reacts.
    void newActiveBtn() { lockAllButtons(); }

    int step = kFinished;
    int subStep = 0;

private:
    GuideMgr() = default;

    engine::WeakPtr<UIButton> m_activeBtn;
    engine::RefPtr<UIButton> m_placeholder;
    bool m_locked = false;
};

}  // namespace fort
