#include "fort/effect/Particle.h"

#include <algorithm>

#include "engine/actions/Animate.h"
#include "engine/base/Create.h"

namespace fort {

namespace {

// Progress of `elapsed` seconds through `length`, as the engine's timed actions take it.
float progressOf(double elapsed, float length) {
    const double span = length;
    return static_cast<float>(span > 0 ? std::clamp(elapsed / span, 0.0, 1.0) : 1.0);
}

}  // namespace

Particle* Particle::create() {
    return engine::createInitialized<Particle>();
}

bool Particle::init() {
    return engine::Sprite::init();
}

void Particle::startLooks(engine::Animation* frames, const float span, const bool scales, const float endScale,
                          const bool turns, const float turn) {
    looks = ParticleLooks{};
    looks.frames = frames && !frames->frames().empty() ? frames : nullptr;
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
        // A round of frames that ends carries its overshoot into the next.
        const float round = looks.frames->duration();
        looks.frameAge += dt;
        showFrame(progressOf(looks.frameAge, round));
        while (looks.frameAge >= round) {
            const double left = looks.frameAge - round;
            looks.frameAge = 0;
            if (round <= 0) {
                break;  // frames of no time: one round a step
            }
            looks.frameAge += static_cast<float>(left);
            showFrame(progressOf(looks.frameAge, round));
        }
    }
    looks.age += dt;
    const float t = progressOf(looks.age, looks.span);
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

void Particle::showFrame(const float roundProgress) {
    const auto& frames = looks.frames->frames();
    const std::size_t index =
        engine::Animate::frameIndexAt(roundProgress, frames.size(), looks.frames->loops());
    engine::SpriteFrame* const frame = frames[index].get();
    if (spriteFrame() != frame || !isFrameDisplayed(frame)) {
        setSpriteFrame(frame);
    }
}

}  // namespace fort
