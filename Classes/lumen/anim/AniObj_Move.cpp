/*
 * Runs two actions side by side on one sprite: an endless frame loop and a timed move, of which
 * only the move decides when the effect ends. init prepares the frames and the path, start
 * launches both actions, and onIdle clears up after the move. The effect can then be started again
 * from the path's start point.
 */
#include "lumen/anim/AniObj_Move.h"

#include "engine/actions/Eases.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/Create.h"

namespace lumen {

AniObj_Move* AniObj_Move::create(const std::string& prefix, const int frameCount, const float frameDelay,
                                 const Path& path, engine::ActionManager* manager) {
    return engine::createInitialized<AniObj_Move>(prefix, frameCount, frameDelay, path, manager);
}

bool AniObj_Move::init(const std::string& prefix, const int frameCount, const float frameDelay, const Path& path,
                       engine::ActionManager* manager) {
    if (!AniObj::init() || !m_sprite.make(manager)) {
        return false;
    }
    m_frames = m_sprite.buildFrames(prefix, frameCount, frameDelay, true);
    m_path = path;
    m_sprite.show(false);
    // start clones the frames without a null check, so init must fail when there are none.
    return static_cast<bool>(m_frames);
}

void AniObj_Move::start() {
    // A start during a move is ignored. The sprite test also covers the time after releaseImp,
    // when the frames are gone too.
    if (!m_sprite || (m_move && !hasEnded(m_move.get()))) {
        return;
    }
    engine::Sprite* sprite = m_sprite.get();
    sprite->setPosition(static_cast<float>(m_path.startX), static_cast<float>(m_path.startY));
    // A clone runs, so the stored animation stays unused and can serve the next start.
    m_frameLoop = sprite->runAction(engine::RepeatForever::create(m_frames->clone()));
    engine::ActionInterval* move = engine::MoveTo::create(
        m_path.moveTime, {static_cast<float>(m_path.endX), static_cast<float>(m_path.endY)});
    if (m_path.ease) {
        move = engine::EaseSineIn::create(move);
    }
    m_move = sprite->runAction(move);
    m_sprite.show(true);
}

void AniObj_Move::onIdle(const float dt) {
    AniObj::onIdle(dt);
    if (m_move && hasEnded(m_move.get())) {
        m_sprite.show(false);
        if (m_sprite) {
            // The frame loop never ends by itself, so it has to be stopped along with the move.
            m_sprite.get()->stopAllActions();
        }
        m_frameLoop.reset();
        m_move.reset();
    }
}

bool AniObj_Move::isFinish() const {
    // Also true before start, because hasEnded counts a null action as ended.
    return hasEnded(m_move.get());
}

void AniObj_Move::releaseImp() {
    m_sprite.drop();
    m_frames.reset();
    m_frameLoop.reset();
    m_move.reset();
}

void AniObj_Move::setPosition(const engine::Vec2 position) {
    m_sprite.setPosition(position);
}

void AniObj_Move::setParent(engine::Node* parent, const int z) {
    AniObj::setParent(parent, z);
    m_sprite.attach(parent, z);
}

void AniObj_Move::setScale(const float scale) {
    m_sprite.setScale(scale);
}

void AniObj_Move::setAnchorPoint(const engine::Vec2 anchor) {
    m_sprite.setAnchorPoint(anchor);
}

}  // namespace lumen
