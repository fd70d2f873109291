#pragma once

namespace engine {
class ActionManager;
}

namespace fort {

class Particle;

// Decides what a burst's particles look like and how they leave: the
// picture, the looks over its age, the start motion and the life of each
// one. It keeps nothing beyond a lookup of its frames, so one emitter serves
// every burst of its kind.
class EmitterWorker {
public:
    virtual ~EmitterWorker() = default;

    // A new autoreleased particle with picture, motion and life set; its
    // actions, if any, run through `actions`, which the particle system steps. The
    // position is left to the caller. Draws from the plain random numbers.
    virtual Particle* onEmitter(engine::ActionManager& actions) const = 0;
};

}  // namespace fort
