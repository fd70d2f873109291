#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// Sprite frames shown one after the other, each for the same delay, a number
// of times over. Retains its frames.
class Animation : public Ref {
public:
    // Null frames are logged and left out. Autoreleased.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);

    // A copy with the same frames and settings, autoreleased.
    Animation* clone() const;

    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return m_frames; }

    // Seconds each frame shows; negative or undefined delays count as 0.
    float delayPerFrame() const { return m_delay; }
    void setDelayPerFrame(float delay) { m_delay = delay > 0 ? delay : 0.0f; }
    unsigned loops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // Whether the sprite gets back the frame it showed before, when the animation stops.
    bool restoresOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

    // Frames x delay x loops. Inline: particles ask it every step.
    float duration() const { return static_cast<float>(m_frames.size()) * m_delay * static_cast<float>(m_loops); }

private:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay = 0;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace engine
