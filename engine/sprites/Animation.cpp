/*
 * Fills default-constructed animations and hands them out autoreleased; frames given to create
 * pass through the same null check as later additions.
 */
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

Animation* Animation::clone() const {
    auto* copy = new Animation();
    // The copy shares the frame objects but has its own list, so adding a frame to either leaves
    // the other as it was.
    copy->m_frames = m_frames;
    copy->m_delay = m_delay;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    copy->autorelease();
    return copy;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // A skipped frame takes no time either: four frames at 0.1 s with one null among them last 0.3
    // s a loop.
    if (!frame) {
        logWarning("animation: a missing frame is left out");
        return;
    }
    m_frames.emplace_back(frame);
}

}  // namespace engine
