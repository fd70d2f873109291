/*
 * Plays an object that falls along a slanted path and then shows an impact. init prepares both
 * frame animations and hides the sprite; start runs the looping fall frames together with the
 * movement; onIdle watches for the end of the movement, switches to the impact and finally marks
 * the effect finished. The position must be set before start, which computes the path from it.
 */
#include "lumen/anim/AniObj_Down.h"

#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Create.h"
#include "lumen/anim/AniTiming.h"

namespace lumen {

AniObj_Down* AniObj_Down::create(const Fall& fall, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_Down>(fall, manager);
}

bool AniObj_Down::init(const Fall& fall, engine::ActionManager* manager) {
    if (!AniObj::init() || !m_sprite.make(manager)) {
        return false;
    }
    m_fallFrames = m_sprite.buildFrames(fall.fallPrefix, fall.fallFrames, fall.fallDelay, true);
    m_impactFrames = m_sprite.buildFrames(fall.impactPrefix, fall.impactFrames, fall.impactDelay, false);
    m_angle = fall.angle;
    m_height = fall.height;
    m_fallTime = fall.fallTime;
    m_sprite.show(false);
    // Creation fails if either animation could not be built, so start and onIdle can clone them
    // without a check.
    return m_fallFrames && m_impactFrames;
}

void AniObj_Down::start() {
    // m_fallLoop is set only during the fall, which makes it the mark of a running one.
    if (!m_sprite || m_fallLoop) {
        return;
    }
    engine::Sprite* sprite = m_sprite.get();
    const FallPath path = fallPath(sprite->position(), m_angle, m_height);
    sprite->setPosition(path.start);
    sprite->setRotation(path.rotation);
    m_fallLoop = sprite->runAction(engine::RepeatForever::create(m_fallFrames->clone()));
    // The sine ease starts slowly and gathers speed, as a falling object does.
    m_fallMove = sprite->runAction(engine::EaseSineIn::create(engine::MoveTo::create(m_fallTime, path.end)));
    m_sprite.show(true);
}

void AniObj_Down::onIdle(const float dt) {
    AniObj::onIdle(dt);
    if (!m_sprite) {
        return;
    }
    engine::Sprite* sprite = m_sprite.get();
    // The movement decides when the fall is over, because the repeating frames never end by
    // themselves.
    if (m_fallMove && hasEnded(m_fallMove.get())) {
        // Stops the endless fall frames, which would otherwise keep changing the sprite during the
        // impact.
        sprite->stopAllActions();
        m_fallLoop.reset();
        m_fallMove.reset();
        // The tilt belongs to the fall path; the impact is shown upright.
        sprite->setRotation(0);
        m_impact = sprite->runAction(m_impactFrames->clone());
    }
    if (m_impact && hasEnded(m_impact.get())) {
        m_sprite.show(false);
        m_impact.reset();
        m_finished = true;
    }
}

void AniObj_Down::releaseImp() {
    m_sprite.drop();
    m_fallFrames.reset();
    m_impactFrames.reset();
    m_fallLoop.reset();
    m_fallMove.reset();
    m_impact.reset();
}

void AniObj_Down::setPosition(const engine::Vec2 position) {
    m_sprite.setPosition(position);
}

void AniObj_Down::setParent(engine::Node* parent, const int z) {
    // The base class must store the parent too, since the manager finds effects by it.
    AniObj::setParent(parent, z);
    m_sprite.attach(parent, z);
}

void AniObj_Down::setScale(const float scale) {
    m_sprite.setScale(scale);
}

void AniObj_Down::setAnchorPoint(const engine::Vec2 anchor) {
    m_sprite.setAnchorPoint(anchor);
}

}  // namespace lumen
