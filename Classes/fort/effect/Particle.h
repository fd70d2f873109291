#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/ParticleFrames.h"

namespace fort {

// How a particle looks over its age: the looping frames of its kind, a fade
// to nothing, a scale and a turn, all over one span. Stepped as plain data
// with the arithmetic of the engine's frame animation, fade, scale and turn
// actions, so a particle shows what those actions would show at every step.
struct ParticleLooks {
    engine::RefPtr<ParticleFrames> frames;  // shared by its kind; none: the picture stays
    float span = 0;            // seconds of the fade, the scale and the turn
    double age = 0;            // seconds stepped while on a running layer
    double frameAge = 0;       // seconds into the current round of frames
    std::size_t frameTurn = 0;  // the turn of the round shown last
    std::uint8_t startOpacity = 255;
    float startScaleX = 1;
    float startScaleY = 1;
    float endScale = 1;
    float startRotation = 0;
    float turn = 0;
    bool scales = false;
    bool turns = false;
};

// One flying sprite of a burst: it moves under a constant acceleration until
// its life runs out. The emitter gives it its picture, motion and life.
class Particle final : public engine::Sprite {
public:
    // An empty particle, autoreleased; its picture comes from the emitter.
    static Particle* create();
    bool init() override;

    // Starts the looks from what the particle shows now (frame, opacity,
    // scale, rotation), as the actions would when run.
    void startLooks(ParticleFrames* frames, float span, bool scales, float endScale, bool turns, float turn);
    // Ages the looks by dt seconds and shows them; nothing while off a running layer.
    void stepLooks(float dt);

    engine::Vec2 velocity;      // scene pixels per second
    engine::Vec2 acceleration;  // scene pixels per second squared
    int lifeMs = 0;             // milliseconds left to live
    ParticleLooks looks;
    bool hasLooks = false;

private:
    void stepFrames(float dt);
    void showFrame();
};

}  // namespace fort
