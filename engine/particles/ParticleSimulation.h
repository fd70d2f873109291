#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

// One living particle. Its place is `origin` (where it was born, in whatever
// space the system keeps it) plus `offset` (how far it has moved since).
struct Particle {
    Vec2 origin;
    Vec2 offset;
    // Gravity kind.
    Vec2 velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;
    // Radial kind: degrees and points, with their changes per second.
    float angle = 0;
    float spin = 0;
    float radius = 0;
    float radiusChange = 0;

    ParticleColor color;
    ParticleColor colorChange;
    float size = 0;
    float sizeChange = 0;
    // Seconds left.
    float life = 0;

    Vec2 place() const { return Vec2(origin.x + offset.x, origin.y + offset.y); }
};

// The arithmetic of a particle system, without a node: emission by rate up
// to the capacity while active, then the motion, colour and size of every
// particle through its life. Draws only from its own generator, so the same
// seed and the same frame times give the same particles.
class ParticleSimulation {
public:
    explicit ParticleSimulation(const ParticleConfig& config, std::uint32_t seed = 1);

    // Moves every particle on by dt seconds, drops those whose life ran out,
    // then emits what the rate owes, born at `emitterAt`; the emission stops
    // for good once the duration has passed. A duration of 0 is one burst of
    // the whole capacity at the first step.
    void step(float dt, Vec2 emitterAt);

    // Emission stops; living particles run out their lives.
    void stop() { m_active = false; }
    // Every particle goes and emission starts again from its first moment;
    // the generator starts again from its seed.
    void reset();
    void setSeed(std::uint32_t seed);

    bool isActive() const { return m_active; }
    std::size_t count() const { return m_particles.size(); }
    // Oldest first.
    const std::vector<Particle>& particles() const { return m_particles; }
    const ParticleConfig& config() const { return m_config; }

private:
    void emitOwed(float dt, Vec2 emitterAt);
    // The whole capacity at once, then no more.
    void burst(Vec2 emitterAt);
    void spawn(Vec2 emitterAt);
    void startMotion(Particle& particle);
    void startLook(Particle& particle);
    void move(Particle& particle, float dt) const;
    float vary(float value, float variance) { return value + variance * m_random.spread(); }

    ParticleConfig m_config;
    std::uint32_t m_seed;
    ParticleRandom m_random;
    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0;
    // Particles owed by the rate but not yet born (fractions of one).
    float m_owed = 0;
};

}  // namespace engine
