#include "fort/effect/Particle.h"

#include "engine/base/Create.h"

namespace fort {

Particle* Particle::create() {
    return engine::createInitialized<Particle>();
}

bool Particle::init() {
    return engine::Sprite::init();
}

}  // namespace fort
