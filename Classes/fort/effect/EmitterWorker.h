#pragma once

namespace engine {
class ActionManager;
}

namespace fort {

class Particle;

// Decides what a burst's particles look like and how they leave: the
// picture, the animations, the start motion and the life of each one. It
// keeps nothing, so one emitter serves every burst of its kind.
class EmitterWorker {
public:
    virtual ~EmitterWorker() = default;

    // A new autoreleased particle with picture, motion and life set; its
    // animations run through `actions`, which the particle system steps. The
    // position is left to the caller. Draws from the plain random numbers.
    virtual Particle* onEmitter(engine::ActionManager& actions) const = 0;
};

}  // namespace fort
