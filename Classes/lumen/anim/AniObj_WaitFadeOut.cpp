/*
 * Drives a still image by a millisecond clock instead of actions. start sets the clock from -1 to
 * 0, each idle tick passes it through waitFadeOutStep, and the result says when to show the sprite
 * and which opacity to set. The clock is never set back, so the effect runs once per object.
 */
#include "lumen/anim/AniObj_WaitFadeOut.h"

#include "engine/base/Create.h"
#include "lumen/anim/AniTiming.h"

namespace lumen {

AniObj_WaitFadeOut* AniObj_WaitFadeOut::create(const std::string& imageName, const int wait, const int show,
                                               const int fade, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_WaitFadeOut>(imageName, wait, show, fade, manager);
}

bool AniObj_WaitFadeOut::init(const std::string& imageName, const int wait, const int show, const int fade,
                              engine::ActionManager* manager) {
    if (!AniObj::init() || !m_sprite.makeWithImage(imageName, manager)) {
        return false;
    }
    m_wait = wait;
    m_show = show;
    m_fade = fade;
    return true;
}

void AniObj_WaitFadeOut::start() {
    // Only an unstarted clock is set, so repeated calls neither restart nor delay the image.
    if (m_clock < 0) {
        m_clock = 0;
        m_sprite.show(false);
    }
}

void AniObj_WaitFadeOut::onIdle(const float dt) {
    AniObj::onIdle(dt);
    // Without this test the step would move the clock on from -1 and the image would begin without
    // start.
    if (m_clock < 0) {
        return;
    }
    const FadeClockStep step = waitFadeOutStep(m_clock, dt, m_wait, m_show, m_fade);
    m_clock = step.clock;
    if (step.show) {
        m_sprite.show(true);
    }
    if (step.opacity && m_sprite) {
        m_sprite.get()->setOpacity(*step.opacity);
    }
}

bool AniObj_WaitFadeOut::isFinish() const {
    // An unstarted clock also counts as finished, just as a null action does in the action-driven
    // kinds.
    return waitFadeOutDone(m_clock, m_wait, m_show, m_fade);
}

void AniObj_WaitFadeOut::releaseImp() {
    m_sprite.drop();
}

void AniObj_WaitFadeOut::setPosition(const engine::Vec2 position) {
    m_sprite.setPosition(position);
}

void AniObj_WaitFadeOut::setParent(engine::Node* parent, const int z) {
    AniObj::setParent(parent, z);
    m_sprite.attach(parent, z);
}

void AniObj_WaitFadeOut::setScale(const float scale) {
    m_sprite.setScale(scale);
}

}  // namespace lumen
