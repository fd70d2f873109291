#include "fort/effect/ParticleSystem.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "fort/effect/EmitterWorker.h"

namespace fort {

namespace {

// Particles and projectiles share one depth on the layer.
constexpr int kParticleZ = 5201;

void takeOff(Particle* particle) {
    particle->removeFromParent(true);
}

// A particle's step reads and writes all over its node: asking for the whole
// object early lets memory work while the particles before it step.
void prefetch(const Particle* particle) {
    constexpr std::size_t kLine = 64;
    const char* const bytes = reinterpret_cast<const char*>(particle);
    for (std::size_t at = 0; at < sizeof(Particle); at += kLine) {
        __builtin_prefetch(bytes + at, 1);
    }
}

}  // namespace

ParticleSystem* ParticleSystem::create(const EmitterWorker& worker, engine::Node* particleLayer) {
    return engine::createInitialized<ParticleSystem>(worker, particleLayer);
}

ParticleSystem::~ParticleSystem() {
    clear();
}

bool ParticleSystem::init(const EmitterWorker& worker, engine::Node* particleLayer) {
    if (!engine::Node::init()) {
        return false;
    }
    m_worker = &worker;
    m_layer = particleLayer;
    m_actions = engine::ActionManager::create();
    return true;
}

void ParticleSystem::emitter(const int n) {
    if (!immediate) {
        m_pendingCount = n;
        return;
    }
    for (int i = 0; i < n; ++i) {
        onEmitter();
    }
    m_pendingCount = 0;
}

Particle* ParticleSystem::onEmitter() {
    Particle* particle = m_worker->onEmitter(*m_actions);
    m_particles.emplace_back(particle);
    particle->setPosition(position());
    if (engine::Node* const layer = m_layer.get()) {
        layer->addChild(particle, kParticleZ);
    }
    return particle;
}

void ParticleSystem::onIdle(const float dt) {
    // The first particles are asked for before anything else, the rest a
    // few ahead of the one stepping.
    constexpr std::size_t kAhead = 2;
    for (std::size_t i = 0; i < kAhead && i < m_particles.size(); ++i) {
        prefetch(m_particles[i].get());
    }
    if (m_pendingCount > 0) {
        onEmitter();
        --m_pendingCount;
    }
    // The living move up over the spent ones in place: no list is copied.
    std::size_t alive = 0;
    const std::size_t count = m_particles.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The last ones ask for the last again rather than branch on the end.
        prefetch(m_particles[std::min(i + kAhead, count - 1)].get());
        Particle* const particle = m_particles[i].get();
        particle->setPosition(particle->position() + particle->velocity * dt);
        particle->velocity += particle->acceleration * dt;
        particle->lifeMs = static_cast<int>(static_cast<float>(particle->lifeMs) - dt * 1000.0f);
        if (particle->lifeMs <= 0) {
            takeOff(particle);
            continue;
        }
        particle->stepLooks(dt);
        if (alive++ != i) {
            m_particles[alive - 1] = std::move(m_particles[i]);
        }
    }
    m_particles.erase(m_particles.begin() + static_cast<std::ptrdiff_t>(alive), m_particles.end());
    m_actions->update(dt);
}

bool ParticleSystem::isEmpty() const {
    return m_pendingCount <= 0 && m_particles.empty();
}

void ParticleSystem::clear() {
    for (const engine::RefPtr<Particle>& particle : m_particles) {
        takeOff(particle.get());
    }
    m_particles.clear();
}

}  // namespace fort
