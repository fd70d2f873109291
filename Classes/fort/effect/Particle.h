#pragma once

#include "engine/base/Geometry.h"
#include "engine/sprites/Sprite.h"

namespace fort {

// One flying sprite of a burst: it moves under a constant acceleration until
// its life runs out. The emitter gives it its picture, motion and life.
class Particle : public engine::Sprite {
public:
    // An empty particle, autoreleased; its picture comes from the emitter.
    static Particle* create();
    bool init() override;

    engine::Vec2 velocity;      // scene pixels per second
    engine::Vec2 acceleration;  // scene pixels per second squared
    int lifeMs = 0;             // milliseconds left to live
};

}  // namespace fort
