#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/plist/PlistValue.h"
#include "engine/render/BlendMode.h"

namespace engine {

// A colour with components from 0 to 1, as particle files write them.
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// What one particle-system file says: how many particles, how often and for
// how long they are emitted, how each one moves, and how it looks from its
// birth to its end. Every "variance" widens its value by up to that much
// either way, drawn per particle. Angles are degrees, counter-clockwise from
// the x axis; times seconds; lengths points.
struct ParticleConfig {
    // Gravity: particles fly off at a speed and are pulled by a constant
    // acceleration and by accelerations along and across their way out.
    // Radial: particles circle the spawn point on a radius that changes
    // from a start to an end value over their life.
    enum class Kind { Gravity, Radial };

    Kind kind = Kind::Gravity;
    // Most particles alive at once.
    int capacity = 0;
    // Particles emitted per second; capacity / life when the file says none.
    float rate = 0;
    // How long the system emits; negative: until stopped; 0: the whole
    // capacity at once.
    float duration = -1;
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    // Half the sides of the rectangle particles are born in, about the emitter.
    Vec2 spawnSpread;

    // Gravity kind.
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelerationVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;

    // Radial kind.
    float startRadius = 0, startRadiusVariance = 0;
    float endRadius = 0, endRadiusVariance = 0;
    // Degrees per second about the spawn point.
    float spin = 0, spinVariance = 0;

    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor, endColorVariance{0, 0, 0, 0};
    float startSize = 0, startSizeVariance = 0;
    // Negative: each particle keeps its start size.
    float endSize = -1, endSizeVariance = 0;

    // A sprite frame or image file; empty: the engine's soft round dot.
    std::string texture;
    BlendMode blend = BlendMode::Alpha;
};

// Reads a particle-system dictionary. A file that cannot be used (a required
// key missing, a value of the wrong type or out of its range, an unknown
// kind or blend) gives nullopt with the reason in `error`. Unknown keys are
// named in `warnings` and otherwise ignored.
std::optional<ParticleConfig> parseParticleConfig(const PlistValue& dict, std::string& error,
                                                  std::string* warnings = nullptr);

// Reads and parses a particle file through the file road (packs first);
// nullopt, with the reason logged under its name, when it cannot be used.
std::optional<ParticleConfig> loadParticleConfig(const std::string& fileName);

}  // namespace engine
