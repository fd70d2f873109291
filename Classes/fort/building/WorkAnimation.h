#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "fort/building/BodySprite.h"


namespace fort {

struct BuildingInfo;

// The work animation of a producer: frames "%s_4_0" to "%s_4_<frameNums - 1>"
// at 0.2 s each on a sprite of their own, played now and then (a wait drawn
// from the plain random numbers between runs) or without pause ("aniLoop").
// Runs only outside battles; the producer decides when it may advance.
class WorkAnimation {
public:
    WorkAnimation();
    ~WorkAnimation();

    // Builds the animation and the hidden work sprite on the parent at a
    // depth, its actions run by the building's manager. firstWait: the first
    // idle time in ms (0 when the row loops).
    void create(const BuildingInfo& info, engine::Node* parent, int z, engine::ActionManager* actions, int firstWait);
    // One step: a finished run hides the sprite (or replays at once when the
    // row loops); an idle wait counts down only while no run plays and, at 0,
    // a new run starts and nextWait() draws the wait after it.
    template <class NextWait>
    void advance(int ms, NextWait nextWait);
    // Stops an unfinished run; the sprite keeps its frame and visibility.
    void stop();
    // Drops the animation and the run; the sprite is removed with clean-up.
    void removeFromScene();

    bool isRunning() const { return m_run.get() != nullptr; }
    int waitMs() const { return m_waitMs; }
    bool loops() const { return m_loops; }

    BodySprite sprite;

private:
    void startRun();
    bool runFinished() const;

    engine::RefPtr<engine::Animate> m_animate;
    engine::RefPtr<engine::Action> m_run;
    int m_waitMs = 0;
    bool m_loops = false;
};

template <class NextWait>
void WorkAnimation::advance(int ms, NextWait nextWait) {
    if (m_run) {
        if (!runFinished()) {
            return;
        }
        m_run.reset();
        if (!m_loops) {
            sprite.setVisible(false);
            return;
        }
    } else {
        m_waitMs -= ms;
        if (m_waitMs > 0) {
            return;
        }
        m_waitMs = nextWait();
        sprite.setVisible(true);
    }
    startRun();
}

}  // namespace fort
