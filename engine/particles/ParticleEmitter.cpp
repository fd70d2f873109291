/*
 * Steps a particle simulation each frame and mirrors its living particles onto a pool of child
 * sprites. The position type picks both the space births are recorded in (emitterPoint) and the
 * transform from that space to the emitter's own (keptToOwnSpace), so the two switches must agree.
 * init has to run before update or resetSystem, because both go on to draw with the picture it
 * loads.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/base/Create.h"
#include "engine/particles/ParticlePicture.h"

namespace engine {

namespace {

// Two files stepped alike still differ from each other.
std::uint32_t seedOf(const std::string& name) {
    // FNV-1a over the bytes of the name; the unsigned multiplication wraps modulo 2^32.
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

// Clamps before the cast, so 1.2 gives 255 and not 306 wrapped to 50; 0.5 gives 127.5, which
// rounds to 128.
std::uint8_t channel(float fraction) {
    return static_cast<std::uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, fraction)) * 255));
}

}  // namespace

ParticleEmitter* ParticleEmitter::create(const std::string& plistFile) {
    const std::optional<ParticleConfig> config = loadParticleConfig(plistFile);
    if (!config) {
        return nullptr;
    }
    ParticleEmitter* emitter = create(*config);
    if (emitter) {
        // Replaces the default seed of 1 before the first step, so no particle has yet been drawn
        // from the old sequence.
        emitter->setSeed(seedOf(plistFile));
    }
    return emitter;
}

ParticleEmitter* ParticleEmitter::create(const ParticleConfig& config) {
    return createInitialized<ParticleEmitter>(config);
}

bool ParticleEmitter::init(const ParticleConfig& config) {
    if (!Node::init()) {
        return false;
    }
    m_simulation = ParticleSimulation(config);
    m_picture = particlePicture(config.texture);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    scheduleUpdate();
    return true;
}

void ParticleEmitter::stopSystem() {
    m_simulation.stop();
}

void ParticleEmitter::resetSystem() {
    m_simulation.reset();
    showParticles();
}

void ParticleEmitter::update(float dt) {
    m_simulation.step(dt, emitterPoint());
    showParticles();
    // Tested after the step, so a burst that has just gone inactive stays while its particles
    // live. The removal comes last because it may release the emitter.
    if (m_autoRemove && !isActive() && particleCount() == 0 && parent()) {
        removeFromParent(true);
    }
}

std::vector<Vec2> ParticleEmitter::particlePositions() const {
    const AffineTransform toOwn = keptToOwnSpace();
    std::vector<Vec2> places;
    places.reserve(particleCount());
    for (const Particle& particle : m_simulation.particles()) {
        places.push_back(toOwn.apply(particle.place()));
    }
    return places;
}

// With Relative, an emitter at (10, 0) bears a particle at (10, 0) in the parent's space; if it
// then moves to (30, 0), unrotated and unscaled, keptToOwnSpace gives (-20, 0) and the particle
// stays put on screen.
Vec2 ParticleEmitter::emitterPoint() const {
    switch (m_positionType) {
        case PositionType::Free:
            return convertToWorldSpace(Vec2());
        case PositionType::Relative:
            return position();
        case PositionType::Grouped:
            break;
    }
    return Vec2();
}

AffineTransform ParticleEmitter::keptToOwnSpace() const {
    switch (m_positionType) {
        case PositionType::Free:
            return worldToNodeTransform();
        case PositionType::Relative:
            return parentToNodeTransform();
        case PositionType::Grouped:
            break;
    }
    return AffineTransform::identity();
}

void ParticleEmitter::showParticles() {
    const AffineTransform toOwn = keptToOwnSpace();
    const Size pictureSize = m_picture->originalSize();
    // At least 1, so an empty picture cannot cause a division by zero below.
    const float side = std::max(1.0f, std::max(pictureSize.width, pictureSize.height));
    const std::vector<Particle>& particles = m_simulation.particles();
    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        // Sprites belong to places in the list, not to particles: when an older particle dies the
        // later ones shift down, so every property is set again each time.
        Sprite* sprite = spriteAt(i);
        sprite->setVisible(true);
        sprite->setPosition(toOwn.apply(particle.place()));
        // The particle's size is the length of the picture's longer side: size 16 with a 32 by 20
        // picture gives a scale of 0.5.
        sprite->setScale(particle.size / side);
        sprite->setColor(Color3B(channel(particle.color.r), channel(particle.color.g), channel(particle.color.b)));
        sprite->setOpacity(channel(particle.color.a));
    }
    // With five sprites and three particles, sprites 3 and 4 are hidden but kept for later births.
    for (std::size_t i = particles.size(); i < m_sprites.size(); ++i) {
        m_sprites[i]->setVisible(false);
    }
}

Sprite* ParticleEmitter::spriteAt(std::size_t index) {
    // The pool grows on demand and does not shrink; its own references keep the sprites even when
    // they are no longer children.
    while (m_sprites.size() <= index) {
        Sprite* sprite = Sprite::createWithSpriteFrame(m_picture.get());
        sprite->setBlendMode(config().blend);
        m_sprites.emplace_back(sprite);
        addChild(sprite);
    }
    Sprite* sprite = m_sprites[index].get();
    if (sprite->parent() != this) {
        // Someone emptied the emitter's children: the places come back.
        sprite->removeFromParent(false);
        addChild(sprite);
    }
    return sprite;
}

}  // namespace engine
