/*
 * Plays a numbered frame sequence on one sprite, either once or in an endless loop. init builds
 * the frames and leaves the sprite hidden, start shows it and runs a fresh copy, and onIdle hides
 * it when that action ends. m_running links these steps: it blocks a second start while the action
 * runs and tells a one-shot when it is finished.
 */
#include "lumen/anim/AniObj_Normal.h"

#include "engine/actions/RepeatForever.h"
#include "engine/base/Create.h"

namespace lumen {

AniObj_Normal* AniObj_Normal::create(const std::string& prefix, const int frameCount, const float frameDelay,
                                     const float scale, const bool loop, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_Normal>(prefix, frameCount, frameDelay, scale, loop, manager);
}

bool AniObj_Normal::init(const std::string& prefix, const int frameCount, const float frameDelay, const float scale,
                         const bool loop, engine::ActionManager* manager) {
    if (!AniObj::init() || !m_sprite.make(manager)) {
        return false;
    }
    m_frames = m_sprite.buildFrames(prefix, frameCount, frameDelay, true);
    setLoop(loop);
    m_sprite.get()->setScale(scale);
    m_sprite.show(false);
    return static_cast<bool>(m_frames);
}

void AniObj_Normal::start() {
    if (!m_sprite || (m_running && !hasEnded(m_running.get()))) {
        return;
    }
    m_sprite.show(true);
    // The stored frames are cloned for each run, so a one-shot that has ended can play again from
    // its first frame.
    engine::ActionInterval* pass = m_frames->clone();
    engine::Action* action = isLoop() ? static_cast<engine::Action*>(engine::RepeatForever::create(pass)) : pass;
    m_running = m_sprite.get()->runAction(action);
}

void AniObj_Normal::onIdle(const float dt) {
    AniObj::onIdle(dt);
    hideWhenEnded();
}

void AniObj_Normal::hideWhenEnded() {
    // A one-shot gets here when its frames are through. A looping action is never done, so it gets
    // here only after losing its target, as when the sprite is cleaned up.
    if (m_running && hasEnded(m_running.get())) {
        m_sprite.show(false);
        m_running.reset();
    }
}

bool AniObj_Normal::isFinish() const {
    if (isLoop()) {
        // An endless action cannot report its own end, so a looping effect relies on the loop
        // limit kept by the base class.
        return isLoopEnd();
    }
    return hasEnded(m_running.get());
}

void AniObj_Normal::releaseImp() {
    m_sprite.drop();
    m_frames.reset();
    m_running.reset();
}

void AniObj_Normal::setPosition(const engine::Vec2 position) {
    m_sprite.setPosition(position);
}

void AniObj_Normal::setParent(engine::Node* parent, const int z) {
    AniObj::setParent(parent, z);
    m_sprite.attach(parent, z);
}

void AniObj_Normal::setScale(const float scale) {
    m_sprite.setScale(scale);
}

void AniObj_Normal::setAnchorPoint(const engine::Vec2 anchor) {
    m_sprite.setAnchorPoint(anchor);
}

void AniObj_Normal::setScaleX(const float scale) {
    m_sprite.setScaleX(scale);
}

}  // namespace lumen
