#include "engine/sprites/Animation.h"

#include "engine/base/Log.h"

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->setDelayPerFrame(delayPerFrame);
    animation->m_loops = loops;
    animation->autorelease();
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("animation: a missing frame is left out");
        return;
    }
    m_frames.emplace_back(frame);
}

}  // namespace engine
