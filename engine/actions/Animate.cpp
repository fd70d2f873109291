#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace engine {

namespace {

// A step that lands on a frame's start shows that frame, whatever float rounding does.
constexpr double kFrameTolerance = 1e-4;

}  // namespace

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        logWarning("frame animation not made: no animation");
        return nullptr;
    }
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

Animate::Animate(Animation* animation) : ActionInterval(animation->duration()), m_animation(animation) {}

Animate* Animate::clone() const {
    Animation* copy = Animation::create({}, m_animation->delayPerFrame(), m_animation->loops());
    for (const RefPtr<SpriteFrame>& frame : m_animation->frames()) {
        copy->addSpriteFrame(frame.get());
    }
    copy->setRestoreOriginalFrame(m_animation->restoresOriginalFrame());
    return create(copy);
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
}

void Animate::stop() {
    if (m_sprite && m_animation->restoresOriginalFrame() && m_originalFrame) {
        m_sprite->setSpriteFrame(m_originalFrame.get());
    }
    m_sprite = nullptr;
    m_originalFrame.reset();
    ActionInterval::stop();
}

std::size_t Animate::frameIndexAt(float t, std::size_t frames, unsigned loops) {
    if (frames == 0) {
        return 0;
    }
    const double turns = static_cast<double>(frames) * std::max(1u, loops);
    const double at = std::clamp(static_cast<double>(t), 0.0, 1.0) * turns + kFrameTolerance;
    const auto turn = static_cast<std::size_t>(std::min(std::floor(at), turns - 1));
    return turn % frames;
}

void Animate::update(float t) {
    const auto& frames = m_animation->frames();
    if (!m_sprite || frames.empty()) {
        return;
    }
    SpriteFrame* const frame = frames[frameIndexAt(t, frames.size(), m_animation->loops())].get();
    // Most steps fall within the frame already shown.
    if (m_sprite->spriteFrame() != frame || !m_sprite->isFrameDisplayed(frame)) {
        m_sprite->setSpriteFrame(frame);
    }
}

}  // namespace engine
