#pragma once

#include <initializer_list>
#include <optional>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "fort/guide/GuideSteps.h"

class UIButton;
class UIImage;
class UIImgBMFont;

namespace fort {

class GuideScreens;

// The tutorial: where the new player stands, as a pair (step, sub-step), and
// what that pair shows (the step table, GuideSteps.h): the speech box, an
// arrow over the one button that alone reacts, or the map's pointer over a
// building. Screens test the pair (isEquVal) and move it on (refresh) when
// the player does what it asks; only the step is kept, on the server
// ("zyvalue"), and every start resumes at its sub-step 0. Step 999 is the
// finished tutorial, after which the beginner tasks and the check-in run.
//
// The button lock: while a button is locked only it reacts. The lock holds
// its button weakly: when that button goes (or leaves the screen), the lock
// goes with it. A lock on
// the manager's own placeholder (newActiveBtn) lets no real button react.
//
// The arrow and the tip text are made once and kept; the map's pointer
// picture is the map scene's. Main thread only.
class GuideMgr {
public:
    static constexpr int kFinished = guide_steps::kFinished;

    static GuideMgr& getSingleton();
    GuideMgr(const GuideMgr&) = delete;
    GuideMgr& operator=(const GuideMgr&) = delete;

    // ----- the button lock --------------------------------------------------
    // Drops an owned placeholder, then locks the interface to the button;
    // none lifts the lock.
    void setActiveBtn(UIButton* button);
    // Locks every button: the lock goes to a placeholder the manager owns.
    void newActiveBtn();
    void lockAllButtons() { newActiveBtn(); }
    // The locked button (the placeholder included); null while no lock
    // holds. A button that left the screen holds no lock.
    UIButton* activeBtn() const;
    bool isLocked() const { return activeBtn() != nullptr; }
    // Whether the lock keeps this button from reacting.
    bool blocks(const UIButton* button) const { return isLocked() && activeBtn() != button; }
    // The lock is on the placeholder: no button of the game is meant.
    bool lockedToPlaceholder() const { return isLocked() && activeBtn() == m_placeholder.get(); }

    // ----- the pair ------------------------------------------------------------
    bool isEquVal(int atStep, int atSubStep) const { return step == atStep && subStep == atSubStep; }
    bool isAt(guide_steps::Pair at) const { return isEquVal(at.step, at.subStep); }
    bool isFinished() const { return step == kFinished; }

    // After the map scene is built: the stored step, gone back where its
    // work was cut short and on where the base shows it done; each change is
    // kept on the server. Nothing is shown (the dialog host resumes it).
    void init();
    // Moves to the pair and shows it; a change of step is kept on the
    // server. Before the dialog host exists it changes nothing.
    void refresh(int toStep, int toSubStep);
    void refresh(guide_steps::Pair to) { refresh(to.step, to.subStep); }
    // Of a screen's moves, the first whose `from` the tutorial stands at.
    std::optional<guide_steps::Move> moveFrom(std::initializer_list<guide_steps::Move> moves) const;
    // That move made. Whether there was one.
    bool advance(std::initializer_list<guide_steps::Move> moves);
    // Moves to the pair without showing it (the home base shows it when it
    // opens) and keeps the step on the server, changed or not.
    void moveUnshown(guide_steps::Pair to);
    // Takes the arrow off the screen and the map's pointer away.
    void hideArrow();
    // The map's pointer over the first building of that id, which locks
    // every button (the map still takes taps); the map is scrolled to it when
    // asked. Nothing, the lock unchanged, when there is no such building.
    void pointAtBuilding(int id, bool centre);
    // The id of the building under the map's pointer; 0 while none.
    int pointedBuilding() const { return m_pointedBuilding; }
    // The button the arrow points at while the arrow is shown, also after a
    // press of it lifted the lock (a button pressed more than once); null
    // while the arrow points at none.
    UIButton* pointedButton() const;
    // The finished tutorial, no lock, nothing shown or sent. For tests.
    void reset();

    // The screens' side; null: the tutorial shows nothing.
    void setScreens(GuideScreens* screens) { m_screens = screens; }
    GuideScreens* screens() const { return m_screens; }

    // The pointers, while they exist.
    UIImage* arrow() const { return m_arrow.get(); }
    UIImgBMFont* tipLabel() const { return m_tip.get(); }

    int step = kFinished;
    int subStep = 0;

private:
    GuideMgr() = default;

    void makePointers();
    void detachPointers();
    void hidePointers();
    void show(const guide_steps::Row& row);
    void showArrow(const guide_steps::Row& row);
    void showDeploy(const guide_steps::Row& row);
    void showHold(const guide_steps::Row& row);
    void offerCheckIn();
    void bob(bool sideways);

    engine::WeakPtr<UIButton> m_activeBtn;
    engine::WeakPtr<UIButton> m_pointedBtn;
    engine::RefPtr<UIButton> m_placeholder;
    engine::RefPtr<UIImage> m_arrow;
    engine::RefPtr<UIImgBMFont> m_tip;
    GuideScreens* m_screens = nullptr;
    int m_pointedBuilding = 0;
};

}  // namespace fort
