/*
 * Plays an animation on a sprite without an action object. play sets up a round, step advances it
 * by elapsed time, and a finished round either stops or, when playing forever, starts the next
 * one.
 */
#include "engine/actions/FramePlayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/sprites/Sprite.h"

namespace engine {

void FramePlayer::play(Sprite* sprite, Animation* animation, bool forever) {
    // Comes first so that a sprite played again gets its old frame back before startRound records
    // it.
    clear();
    if (!sprite || !animation) {
        return;
    }
    m_animation = animation;
    m_sprite = sprite;
    m_forever = forever;
    m_duration = animation->duration();
    startRound();
}

void FramePlayer::stop() {
    if (m_sprite) {
        endRound();
    }
    m_sprite.reset();
}

void FramePlayer::clear() {
    stop();
    m_animation.reset();
}

void FramePlayer::step(float dt) {
    const Sprite* const sprite = m_sprite.get();
    if (!sprite || sprite->areTimersAndActionsPaused()) {
        return;
    }
    advance(dt);
    if (!m_forever) {
        if (isDone()) {
            stop();
        }
        return;
    }
    while (m_stepped && m_elapsed >= m_duration) {
        // Carries the surplus over: with duration 0.5 and 1.2 elapsed, two rounds end and the
        // third starts at 0.2.
        const double left = m_elapsed - m_duration;
        endRound();
        startRound();
        // Without this a zero duration would keep the loop running forever.
        if (m_duration <= 0) {
            return;
        }
        advance(static_cast<float>(left));
    }
}

void FramePlayer::startRound() {
    m_elapsed = 0;
    m_stepped = false;
    m_originalFrame = m_animation->restoresOriginalFrame() ? m_sprite->spriteFrame() : nullptr;
    m_frameCount = m_animation->frames().size();
    m_loops = m_animation->loops();
    m_shown.frame = nullptr;
}

void FramePlayer::endRound() {
    if (m_originalFrame) {
        m_sprite->setSpriteFrame(m_originalFrame.get());
        // Dropped once restored, so a round puts its frame back only once.
        m_originalFrame.reset();
    }
}

void FramePlayer::advance(float dt) {
    m_stepped = true;
    m_elapsed += dt;
    if (m_frameCount > 0) {
        m_shown.show(*m_sprite.get(), *m_animation, ActionInterval::progressAt(m_elapsed, m_duration), m_frameCount, m_loops);
    }
}

}  // namespace engine
