#pragma once

#include <cstddef>

#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/sprites/Animation.h"

namespace engine {

class Sprite;

// Plays an animation on a sprite, once or forever, as an Animate (under a
// RepeatForever) run on it would: the same frames at the same times, time
// left at the end of a round carried into the next, nothing advanced while
// the sprite's actions are paused. It is held by value and stepped by its
// owner, so a crowd of units each playing one animation costs no action
// objects and no trips through an action manager.
//
// The player does not keep the sprite alive: a sprite that dies ends the run
// where it was, as a node's death ends the actions run on it.
class FramePlayer {
public:
    // Starts from the first frame; what played before stops first.
    void play(Sprite* sprite, Animation* animation, bool forever);
    // Ends the run where it is, as removing its action would: isDone keeps
    // its answer, nothing advances any more.
    void stop();
    // Stops and forgets the animation.
    void clear();

    void step(float dt);

    bool hasAnimation() const { return static_cast<bool>(m_animation); }
    // A single run that reached its end; never one played forever.
    bool isDone() const { return m_animation && !m_forever && m_stepped && m_elapsed >= m_duration; }

private:
    void startRound();
    void endRound();
    void advance(float dt);

    RefPtr<Animation> m_animation;
    WeakPtr<Sprite> m_sprite;  // null once the run ended or the sprite died
    RefPtr<SpriteFrame> m_originalFrame;
    double m_elapsed = 0;
    float m_duration = 0;
    bool m_stepped = false;
    bool m_forever = false;
    std::size_t m_frameCount = 0;
    unsigned m_loops = 1;
    ShownFrame m_shown;
};

}  // namespace engine
