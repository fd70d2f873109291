/*
 * Ages, moves and emits particles in one vector, using random draws from a single generator. Each
 * step first advances and drops the old particles, then adds births at the back, which keeps the
 * list oldest first. A birth fixes the life before anything else, since the rates of change for
 * radius, colour and size are divided by it. The order of draws is part of the result: adding or
 * moving one changes what a given seed produces.
 */
#include "engine/particles/ParticleSimulation.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
// A particle whose varied life comes out at nothing still lives this long.
constexpr float kShortestLife = 0.001f;

Vec2 direction(float degrees) {
    const float radians = degrees * kRadiansPerDegree;
    return Vec2(std::cos(radians), std::sin(radians));
}

float clamp01(float value) {
    return std::min(1.0f, std::max(0.0f, value));
}

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleConfig& config, std::uint32_t seed)
    : m_config(config), m_seed(seed), m_random(seed) {
    m_particles.reserve(static_cast<std::size_t>(std::max(0, config.capacity)));
}

void ParticleSimulation::step(float dt, Vec2 emitterAt) {
    // A negative frame time counts as zero, so it cannot lengthen lives or run the motion
    // backwards.
    dt = std::max(0.0f, dt);
    // Runs before emission, so a newborn is first shown where it was born and starts to move on
    // the next step.
    for (Particle& particle : m_particles) {
        particle.life -= dt;
        if (particle.life > 0) {
            move(particle, dt);
        }
    }
    // remove_if keeps the order of the survivors, which the oldest-first rule relies on.
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](const Particle& particle) { return particle.life <= 0; }),
                      m_particles.end());
    if (!m_active) {
        return;
    }
    // A negative duration means emission without an end.
    const bool timed = m_config.duration >= 0;
    if (timed && m_config.duration == 0) {
        burst(emitterAt);
        return;
    }
    // Only the part of the step inside the duration emits: with duration 1, elapsed 0.9 and dt
    // 0.3, 0.1 seconds count, so a rate of 100 owes 10 births and not 30.
    const float emitting = timed ? std::min(dt, std::max(0.0f, m_config.duration - m_elapsed)) : dt;
    emitOwed(emitting, emitterAt);
    m_elapsed += dt;
    if (timed && m_elapsed >= m_config.duration) {
        m_active = false;
    }
}

void ParticleSimulation::reset() {
    m_particles.clear();
    m_active = true;
    m_elapsed = 0;
    m_owed = 0;
    m_random.restart(m_seed);
}

// Living particles and the emission clock are left as they are; reset later restarts from this new
// seed.
void ParticleSimulation::setSeed(std::uint32_t seed) {
    m_seed = seed;
    m_random.restart(seed);
}

void ParticleSimulation::emitOwed(float dt, Vec2 emitterAt) {
    // The fraction carries over between steps: a rate of 40 over 0.03 seconds owes 1.2, so one
    // particle is born and 0.2 waits.
    m_owed += dt * m_config.rate;
    const std::size_t capacity = static_cast<std::size_t>(m_config.capacity);
    while (m_owed >= 1 && m_particles.size() < capacity) {
        spawn(emitterAt);
        m_owed -= 1;
    }
    // A full system does not save up births for a burst when places free up.
    m_owed = std::min(m_owed, 1.0f);
}

void ParticleSimulation::burst(Vec2 emitterAt) {
    // Fills only the free places and ignores the rate; particles already alive count towards the
    // capacity.
    while (m_particles.size() < static_cast<std::size_t>(m_config.capacity)) {
        spawn(emitterAt);
    }
    m_active = false;
}

void ParticleSimulation::spawn(Vec2 emitterAt) {
    Particle particle;
    // The lower limit keeps the life above zero, so the divisions in startMotion and startLook are
    // defined.
    particle.life = std::max(kShortestLife, vary(m_config.life, m_config.lifeVariance));
    particle.origin = Vec2(emitterAt.x + m_config.spawnSpread.x * m_random.spread(),
                           emitterAt.y + m_config.spawnSpread.y * m_random.spread());
    startMotion(particle);
    startLook(particle);
    m_particles.push_back(particle);
}

void ParticleSimulation::startMotion(Particle& particle) {
    const float angle = vary(m_config.angle, m_config.angleVariance);
    // Gravity particles start with no offset and a velocity; the other kind gets its place from an
    // angle and a radius and returns to neither velocity nor acceleration.
    if (m_config.kind == ParticleConfig::Kind::Gravity) {
        const float speed = vary(m_config.speed, m_config.speedVariance);
        const Vec2 way = direction(angle);
        particle.velocity = Vec2(way.x * speed, way.y * speed);
        particle.radialAcceleration = vary(m_config.radialAcceleration, m_config.radialAccelerationVariance);
        particle.tangentialAcceleration =
            vary(m_config.tangentialAcceleration, m_config.tangentialAccelerationVariance);
        return;
    }
    particle.angle = angle;
    particle.radius = std::max(0.0f, vary(m_config.startRadius, m_config.startRadiusVariance));
    const float endRadius = std::max(0.0f, vary(m_config.endRadius, m_config.endRadiusVariance));
    // A start radius of 100, an end radius of 0 and a life of 2 give -50 per second.
    particle.radiusChange = (endRadius - particle.radius) / particle.life;
    particle.spin = vary(m_config.spin, m_config.spinVariance);
    const Vec2 way = direction(angle);
    // Set at birth too, because move has not run yet and the particle would otherwise first appear
    // at the centre.
    particle.offset = Vec2(way.x * particle.radius, way.y * particle.radius);
}

void ParticleSimulation::startLook(Particle& particle) {
    const auto varied = [this](const ParticleColor& value, const ParticleColor& variance) {
        return ParticleColor{clamp01(vary(value.r, variance.r)), clamp01(vary(value.g, variance.g)),
                             clamp01(vary(value.b, variance.b)), clamp01(vary(value.a, variance.a))};
    };
    // Both ends are clamped before the rates are worked out, so the colour heads for a reachable
    // value over the whole life.
    const ParticleColor start = varied(m_config.startColor, m_config.startColorVariance);
    const ParticleColor end = varied(m_config.endColor, m_config.endColorVariance);
    const float life = particle.life;
    particle.color = start;
    particle.colorChange = ParticleColor{(end.r - start.r) / life, (end.g - start.g) / life,
                                         (end.b - start.b) / life, (end.a - start.a) / life};
    particle.size = std::max(0.0f, vary(m_config.startSize, m_config.startSizeVariance));
    const float endSize =
        m_config.endSize < 0 ? particle.size : std::max(0.0f, vary(m_config.endSize, m_config.endSizeVariance));
    particle.sizeChange = (endSize - particle.size) / life;
}

void ParticleSimulation::move(Particle& particle, float dt) const {
    if (m_config.kind == ParticleConfig::Kind::Gravity) {
        const Vec2 out = particle.offset;
        const float length = std::sqrt(out.x * out.x + out.y * out.y);
        // The pull is measured from the particle's birth place. On the first move the offset is
        // zero, so there is no direction and only gravity acts.
        const Vec2 radial = length > 0 ? Vec2(out.x / length, out.y / length) : Vec2();
        // A quarter turn of the radial direction: (1, 0) becomes (0, 1).
        const Vec2 across(-radial.y, radial.x);
        const float along = particle.radialAcceleration;
        const float sideways = particle.tangentialAcceleration;
        particle.velocity.x += (m_config.gravity.x + radial.x * along + across.x * sideways) * dt;
        particle.velocity.y += (m_config.gravity.y + radial.y * along + across.y * sideways) * dt;
        // Uses the velocity just updated: from rest, gravity of -100 over 0.1 seconds gives a
        // velocity of -10 and an offset of -1 in that same step.
        particle.offset.x += particle.velocity.x * dt;
        particle.offset.y += particle.velocity.y * dt;
    } else {
        particle.angle += particle.spin * dt;
        // Stops at the centre; a negative radius would carry the particle out on the opposite
        // side.
        particle.radius = std::max(0.0f, particle.radius + particle.radiusChange * dt);
        const Vec2 way = direction(particle.angle);
        particle.offset = Vec2(way.x * particle.radius, way.y * particle.radius);
    }
    ParticleColor& color = particle.color;
    const ParticleColor& change = particle.colorChange;
    color = ParticleColor{clamp01(color.r + change.r * dt), clamp01(color.g + change.g * dt),
                          clamp01(color.b + change.b * dt), clamp01(color.a + change.a * dt)};
    particle.size = std::max(0.0f, particle.size + particle.sizeChange * dt);
}

}  // namespace engine
