#include "fort/effect/ParticleFrames.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/Animate.h"
#include "engine/base/Create.h"

namespace fort {

ParticleFrames* ParticleFrames::create(engine::Animation* animation) {
    if (!animation || animation->frames().empty()) {
        return nullptr;
    }
    return engine::autoreleased(new ParticleFrames(animation));
}

ParticleFrames::ParticleFrames(engine::Animation* animation)
    : m_animation(animation),
      m_round(animation->duration()),
      m_turns(animation->frames().size() * std::max(1u, animation->loops())) {
    for (std::size_t turn = 0; turn < m_turns; ++turn) {
        m_turnStarts.push_back(startOf(turn));
    }
    m_turnStarts.push_back(std::numeric_limits<double>::quiet_NaN());
}

// The turn of the loop, not yet wrapped onto the frames.
std::size_t ParticleFrames::turnOf(const double age) const {
    return engine::Animate::frameIndexAt(engine::ActionInterval::progressAt(age, m_round), m_turns, 1);
}

// The turns only go forward as the age grows, so halving between an age
// showing an earlier turn and one showing this turn or a later one finds
// where it starts. An age past the round shows the last turn.
double ParticleFrames::startOf(const std::size_t turn) const {
    if (turnOf(0) >= turn) {
        return -std::numeric_limits<double>::infinity();  // ages before 0 show what 0 shows
    }
    double before = 0;
    double at = m_round;
    while (std::nextafter(before, at) < at) {
        double middle = before + (at - before) / 2;
        if (middle <= before || middle >= at) {
            middle = std::nextafter(before, at);
        }
        (turnOf(middle) >= turn ? at : before) = middle;
    }
    return at;
}

}  // namespace fort
