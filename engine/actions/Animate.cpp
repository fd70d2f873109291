/*
 * Turns progress from 0 to 1 into the sprite frame to show. Starting a run caches the sprite, its
 * current frame and the animation's frame count and loops; each update passes these to ShownFrame,
 * which touches the sprite only when its frame has to change. Stopping may put the earlier frame
 * back and lets go of the sprite, so a later update does nothing.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logWarning("frame animation not made: no animation");
        return nullptr;
    }
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

// Reads the duration through the pointer, so it must not be null; create checks that first.
Animate::Animate(Animation* animation) : ActionInterval(animation->duration()), m_animation(animation) {}

Animate* Animate::clone() const {
    return create(m_animation->clone());
}

Animate* Animate::reverse() const {
    Animate* reversed = clone();
    Animation* animation = reversed->m_animation.get();
    std::vector<SpriteFrame*> frames;
    for (auto it = m_animation->frames().rbegin(); it != m_animation->frames().rend(); ++it) {
        frames.push_back(it->get());
    }
    Animation* backwards = Animation::create(frames, animation->delayPerFrame(), animation->loops());
    backwards->setRestoreOriginalFrame(animation->restoresOriginalFrame());
    // Replaces the clone's forward animation, which has served only to supply the delay, loops and
    // restore flag.
    reversed->m_animation = backwards;
    return reversed;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_sprite = dynamic_cast<Sprite*>(target);
    if (target && !m_sprite) {
        ENGINE_CHECK_FAILED("a frame animation runs on sprites only");
    }
    m_originalFrame = m_sprite ? m_sprite->spriteFrame() : nullptr;
    m_frameCount = m_animation->frames().size();
    m_loops = m_animation->loops();
    // Makes show look the frame up afresh, even if this run begins on the index the last one ended
    // on.
    m_shown.frame = nullptr;
}

void Animate::stop() {
    if (m_sprite && m_animation->restoresOriginalFrame() && m_originalFrame) {
        m_sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_sprite = nullptr;
    m_originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    if (!m_sprite || m_frameCount == 0) {
        return;
    }
    m_shown.show(*m_sprite, *m_animation, t, m_frameCount, m_loops);
}

void ShownFrame::show(Sprite& sprite, const Animation& animation, float t, std::size_t frames, unsigned loops) {
    // With 4 frames, 2 loops and t = 0.625, 5 of 8 turns have passed, so the index is 5 % 4 = 1.
    const std::size_t at = Animate::frameIndexAt(t, frames, loops);
    if (!frame || at != index) {
        index = at;
        frame = animation.frames()[at].get();
    }
    if (sprite.spriteFrame() != frame || !sprite.isFrameDisplayed(frame)) {
        sprite.setSpriteFrame(frame);
    }
}

}  // namespace engine
