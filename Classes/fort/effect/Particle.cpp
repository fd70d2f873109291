#include "fort/effect/Particle.h"

#include "engine/base/Create.h"

namespace fort {

Particle* Particle::create() {
    return engine::createInitialized<Particle>();
}

bool Particle::init() {
    return engine::Sprite::init();
}

void Particle::startLooks(ParticleFrames* frames, const float span, const bool scales, const float endScale,
                          const bool turns, const float turn) {
    looks = ParticleLooks{};
    looks.frames = frames;
    looks.span = span;
    looks.startOpacity = opacity();
    looks.startScaleX = scaleX();
    looks.startScaleY = scaleY();
    looks.endScale = endScale;
    looks.scales = scales;
    looks.startRotation = rotation();
    looks.turn = turn;
    looks.turns = turns;
    hasLooks = true;
}

void Particle::stepLooks(const float dt) {
    // Actions on a node off a running layer wait; so do the looks.
    if (!hasLooks || !isRunning()) {
        return;
    }
    if (looks.frames) {
        stepFrames(dt);
    }
    looks.age += dt;
    const float t = engine::ActionInterval::progressAt(looks.age, looks.span);
    const std::uint8_t start = looks.startOpacity;
    const float faded = start + (0.0f - start) * t;
    setOpacity(t >= 1 ? 0 : static_cast<std::uint8_t>(faded));
    if (looks.scales) {
        const float end = looks.endScale;
        setScaleX(t >= 1 ? end : looks.startScaleX + (end - looks.startScaleX) * t);
        setScaleY(t >= 1 ? end : looks.startScaleY + (end - looks.startScaleY) * t);
    }
    if (looks.turns) {
        setRotation(looks.startRotation + looks.turn * t);
    }
}

void Particle::stepFrames(const float dt) {
    // A round of frames that ends carries its overshoot into the next.
    const float round = looks.frames->round();
    looks.frameAge += dt;
    showFrame();
    while (looks.frameAge >= round) {
        const double left = looks.frameAge - round;
        looks.frameAge = 0;
        if (round <= 0) {
            break;  // frames of no time: one round a step
        }
        looks.frameAge += static_cast<float>(left);
        looks.frameTurn = 0;  // a new round starts near its first turn: no walk back
        showFrame();
    }
}

void Particle::showFrame() {
    looks.frameTurn = looks.frames->turnAt(looks.frameAge, looks.frameTurn);
    engine::SpriteFrame* const frame = looks.frames->frameOfTurn(looks.frameTurn);
    if (spriteFrame() != frame || !isFrameDisplayed(frame)) {
        setSpriteFrame(frame);
    }
}

}  // namespace fort
