#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"

namespace engine {

class Sprite;

// The frame an animation shows on a sprite, remembered between steps: most
// steps stay on the frame shown last and look at nothing but the sprite.
struct ShownFrame {
    std::size_t index = 0;
    SpriteFrame* frame = nullptr;  // none chosen yet in this run

    // Shows the frame whose turn it is at progress t, unless the sprite shows it already.
    void show(Sprite& sprite, const Animation& animation, float t, std::size_t frames, unsigned loops);
};

// Plays an animation on a sprite: at progress t it shows the frame whose turn
// it is, the first at once, the last at the end. Run on a node that is no
// sprite it does nothing (a logged check). When the animation asks for it, the
// sprite gets its frame from before back when the action stops.
class Animate : public ActionInterval {
public:
    // Null (logged) without an animation.
    static Animate* create(Animation* animation);

    Animation* animation() const { return m_animation.get(); }

    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The frame shown at progress t, as an index into the animation's frames.
    // Inline: particles and every running animation ask it each step.
    static std::size_t frameIndexAt(float t, std::size_t frames, unsigned loops) {
        if (frames == 0) {
            return 0;
        }
        const double turns = static_cast<double>(frames) * std::max(1u, loops);
        const double at = std::clamp(static_cast<double>(t), 0.0, 1.0) * turns + kFrameTolerance;
        const auto turn = static_cast<std::size_t>(std::min(std::floor(at), turns - 1));
        return turn < frames ? turn : turn % frames;  // most play once: no division for them
    }

private:
    // A step that lands on a frame's start shows that frame, whatever float rounding does.
    static constexpr double kFrameTolerance = 1e-4;

    explicit Animate(Animation* animation);

    RefPtr<Animation> m_animation;
    Sprite* m_sprite = nullptr;
    RefPtr<SpriteFrame> m_originalFrame;
    // Read from the animation when a run starts.
    std::size_t m_frameCount = 0;
    unsigned m_loops = 1;
    ShownFrame m_shown;
};

}  // namespace engine
