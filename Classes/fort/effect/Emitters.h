#pragma once

#include "fort/effect/EmitterWorker.h"

namespace fort {

// Gold coins springing out of a gold building.
class GoldEmitter : public EmitterWorker {
public:
    Particle* onEmitter(engine::ActionManager& actions) const override;
};

// Drops springing out of a grain building (grain is "oil" in code).
class OilEmitter : public EmitterWorker {
public:
    Particle* onEmitter(engine::ActionManager& actions) const override;
};

// Debris flying out of a destroyed building: wider, larger, tumbling.
class BuildingDestroyEmitter : public EmitterWorker {
public:
    Particle* onEmitter(engine::ActionManager& actions) const override;
};

}  // namespace fort
