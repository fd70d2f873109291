#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"

namespace fort {

// The looping frames of a particle kind, with the age into a round at which
// each turn of the loop begins. The starts are found once, with the engine's
// own frame rule (Animate::frameIndexAt at the progress of the age), so a
// particle's step compares its age with a number instead of working the
// frame out again, and shows what a frame animation would show. Shared by a
// kind's particles.
class ParticleFrames : public engine::Ref {
public:
    // Null without frames. Autoreleased.
    static ParticleFrames* create(engine::Animation* animation);

    // Seconds of one round, read when made, as a frame animation reads it.
    float round() const { return m_round; }
    // The turn showing `age` seconds into a round, counted from `near`, the
    // turn shown last: a step moves on a turn or two at most.
    std::size_t turnAt(double age, std::size_t near) const {
        // A step moves on one turn every few steps, in no pattern a branch
        // could guess: that one move is added, not branched on. The first
        // start (minus infinity) and the mark after the last end the walks.
        near += age >= m_turnStarts[near + 1];
        while (age >= m_turnStarts[near + 1]) {
            ++near;
        }
        while (age < m_turnStarts[near]) {
            --near;
        }
        return near;
    }
    engine::SpriteFrame* frameOfTurn(std::size_t turn) const {
        const auto& frames = m_animation->frames();
        return frames[turn < frames.size() ? turn : turn % frames.size()].get();
    }

private:
    explicit ParticleFrames(engine::Animation* animation);
    std::size_t turnOf(double age) const;
    double startOf(std::size_t turn) const;

    engine::RefPtr<engine::Animation> m_animation;
    float m_round = 0;
    std::size_t m_turns = 0;           // frames x loops
    // The lowest age showing each turn, then a mark no age reaches (not a number).
    std::vector<double> m_turnStarts;
};

}  // namespace fort
