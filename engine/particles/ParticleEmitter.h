#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/scene/Node.h"
#include "engine/sprites/Sprite.h"
#include "engine/textures/SpriteFrame.h"

namespace engine {

// A particle system read from a property-list file (see data/particles/README.md
// for its keys). An invisible node that steps itself every frame through its
// scheduler while on stage and shows each living particle as a child sprite;
// the emitter's own opacity and colour pass on to its particles, so fading
// it fades them. Its generator is its own: the same seed and the same frame
// times give the same particles.
class ParticleEmitter : public Node {
public:
    // Where particles stay once born, when the emitter or its parent moves.
    enum class PositionType {
        // In the world: neither the emitter's moves nor its parents' carry them.
        Free,
        // In the parent's space: they follow the parent, not the emitter.
        Relative,
        // In the emitter's space: they move with it.
        Grouped,
    };

    // Autoreleased; null (the reason logged) when the file cannot be read or
    // is not a usable particle file.
    static ParticleEmitter* create(const std::string& plistFile);
    static ParticleEmitter* create(const ParticleConfig& config);

    ParticleEmitter() = default;
    using Node::init;
    bool init(const ParticleConfig& config);

    PositionType positionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }

    // Emission stops; the particles alive run out their lives.
    void stopSystem();
    // Drops every particle and emits again from the start, with the
    // generator back at its seed.
    void resetSystem();
    // Once it has stopped and its last particle has gone, the emitter
    // removes itself from its parent.
    void setAutoRemoveOnFinish(bool remove) { m_autoRemove = remove; }
    bool isAutoRemoveOnFinish() const { return m_autoRemove; }

    // Still emitting: not stopped and within its duration.
    bool isActive() const { return m_simulation.isActive(); }
    std::size_t particleCount() const { return m_simulation.count(); }
    // Starts the generator again from this value.
    void setSeed(std::uint32_t seed) { m_simulation.setSeed(seed); }

    const ParticleConfig& config() const { return m_simulation.config(); }
    // Where each living particle is drawn, in the emitter's own space, oldest first.
    std::vector<Vec2> particlePositions() const;

    void update(float dt) override;

private:
    // Where the emitter stands in the space its particles are kept in.
    Vec2 emitterPoint() const;
    // From that space to the emitter's own.
    AffineTransform keptToOwnSpace() const;
    void showParticles();
    Sprite* spriteAt(std::size_t index);

    ParticleSimulation m_simulation{ParticleConfig()};
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemove = false;
    RefPtr<SpriteFrame> m_picture;
    // One sprite per particle place ever used; those beyond the count hidden.
    std::vector<RefPtr<Sprite>> m_sprites;
};

}  // namespace engine
