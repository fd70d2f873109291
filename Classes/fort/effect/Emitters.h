#pragma once

#include <array>
#include <optional>

#include "engine/base/WeakPtr.h"
#include "fort/effect/EmitterWorker.h"
#include "fort/effect/ParticleFrames.h"

namespace fort {

// Resource particles (coins, drops): the looping frames "<prefix>001" ..
// "<prefix><count>", looked up once and shared by the particles while any
// lives and the frame cache has not changed. Held weakly: the emitter keeps
// no frame (nor its sheet's texture) alive.
class ResourceEmitter : public EmitterWorker {
public:
    ResourceEmitter(const char* prefix, int frameCount) : m_prefix(prefix), m_frameCount(frameCount) {}
    Particle* onEmitter(engine::ActionManager& actions) const override;

private:
    // Null while the sheets have none of them.
    ParticleFrames* frames() const;

    const char* m_prefix;
    int m_frameCount;
    mutable engine::WeakPtr<ParticleFrames> m_frames;
    mutable unsigned m_framesAt = 0;  // the frame cache's change count they were looked up at
};

// Gold coins springing out of a gold building.
class GoldEmitter : public ResourceEmitter {
public:
    GoldEmitter() : ResourceEmitter("gold", 6) {}
};

// Drops springing out of a grain building (grain is "oil" in code).
class OilEmitter : public ResourceEmitter {
public:
    OilEmitter() : ResourceEmitter("oil", 7) {}
};

// Debris flying out of a destroyed building: wider, larger, tumbling. Each
// piece shows one of the frames "buildingbomb_001" .. "buildingbomb_023",
// looked up again only when the frame cache changes (it holds them meanwhile).
class BuildingDestroyEmitter : public EmitterWorker {
public:
    Particle* onEmitter(engine::ActionManager& actions) const override;

private:
    static constexpr int kPieces = 23;
    // Null while the sheets lack it.
    engine::SpriteFrame* piece(int number) const;

    mutable std::array<engine::SpriteFrame*, kPieces> m_pieces{};
    mutable std::optional<unsigned> m_piecesAt;  // the frame cache's change count they were looked up at
};

}  // namespace fort
