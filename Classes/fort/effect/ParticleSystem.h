#pragma once

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"
#include "fort/effect/Particle.h"

namespace fort {

class EmitterWorker;

// A short burst of particles: an invisible node whose position is the
// burst's origin. It spawns particles from its emitter, moves each one
// under its acceleration and drops it when its life runs out.
//
// Nothing runs on engine timers: whoever holds the system (the map scene
// for debris, a gold or grain building for its coins) calls onIdle from
// the scene's step with the step's time. The particles' looks (frames,
// fade, scale, turn) follow from their age in the same step; actions an
// emitter runs on them go through the system's action manager, stepped there too.
//
// The system owns its live particles: they are shown on the particle layer
// (the map scene's effect layer) and taken off it when they die, when the
// system is cleared and when it is destroyed. That layer must not be one of
// the system's own ancestors, so that a layer being torn down never has its
// children taken from under it.
class ParticleSystem : public engine::Node {
public:
    // The worker is not owned and must outlive the system (the map scene
    // keeps one of each kind). Particles go onto `particleLayer`; without
    // one they move unseen. Autoreleased.
    static ParticleSystem* create(const EmitterWorker& worker, engine::Node* particleLayer);
    ~ParticleSystem() override;

    using engine::Node::init;
    bool init(const EmitterWorker& worker, engine::Node* particleLayer);

    // Starts a burst of n: all at once with `immediate`, else one per step,
    // replacing whatever count was still pending.
    void emitter(int n);
    // Spawns one particle at the system's position.
    virtual Particle* onEmitter();
    // One step of dt seconds: spawn a pending particle, move them all, drop the dead.
    void onIdle(float dt);
    // Nothing pending and no live particle.
    bool isEmpty() const;
    // Takes every live particle off the layer; the pending count stays.
    void clear();

    int pendingCount() const { return m_pendingCount; }
    const std::vector<engine::RefPtr<Particle>>& particles() const { return m_particles; }

    // Set by creators that want the whole burst at once (debris).
    bool immediate = false;

private:
    std::vector<engine::RefPtr<Particle>> m_particles;  // in spawn order
    const EmitterWorker* m_worker = nullptr;
    engine::WeakPtr<engine::Node> m_layer;
    engine::RefPtr<engine::ActionManager> m_actions;
    int m_pendingCount = 0;
};

}  // namespace fort
