#include "fort/effect/Emitters.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/sprites/Animation.h"
#include "fort/effect/Particle.h"
#include "fort/util/PlainRand.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFadeSeconds = 2.0f;
constexpr float kFrameSeconds = 0.04f;
constexpr int kLifeMs = 1500;
const engine::Vec2 kGravity(0, -1200);

int draw() {
    return PlainRand::shared().next();
}

std::string numbered(const char* prefix, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", number);
    return prefix + std::string(digits);
}

// The frames the sheets have of "<prefix>001" .. count; missing ones are left out.
std::vector<engine::SpriteFrame*> framesOf(const char* prefix, int count) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= count; ++number) {
        if (engine::SpriteFrame* frame = lumen::ImgMgr::getSingleton().getFrame(numbered(prefix, number))) {
            frames.push_back(frame);
        }
    }
    return frames;
}

Particle* newParticle(engine::ActionManager& actions) {
    Particle* particle = Particle::create();
    particle->setActionManager(&actions);
    particle->lifeMs = kLifeMs;
    particle->acceleration = kGravity;
    return particle;
}

// A coin or a drop: the looping frames of `prefix`, turned, shrinking or
// growing as it fades, thrown up and out.
Particle* resourceParticle(engine::ActionManager& actions, const char* prefix, int frameCount) {
    Particle* particle = newParticle(actions);
    const std::vector<engine::SpriteFrame*> frames = framesOf(prefix, frameCount);
    if (!frames.empty()) {
        particle->setSpriteFrame(frames.front());
        particle->runAction(engine::RepeatForever::create(
            engine::Animate::create(engine::Animation::create(frames, kFrameSeconds))));
    }
    particle->setRotation(static_cast<float>(90 - draw() % 180));
    const float scale = 0.2f + static_cast<float>((draw() % 130) / 100.0);
    particle->runAction(engine::FadeOut::create(kFadeSeconds));
    particle->runAction(engine::ScaleTo::create(kFadeSeconds, scale));
    const float vx = static_cast<float>(300 - draw() % 600);
    const float vy = static_cast<float>(800 + draw() % 300);
    particle->velocity = engine::Vec2(vx, vy);
    return particle;
}

}  // namespace

Particle* GoldEmitter::onEmitter(engine::ActionManager& actions) const {
    return resourceParticle(actions, "gold", 6);
}

Particle* OilEmitter::onEmitter(engine::ActionManager& actions) const {
    return resourceParticle(actions, "oil", 7);
}

Particle* BuildingDestroyEmitter::onEmitter(engine::ActionManager& actions) const {
    Particle* particle = newParticle(actions);
    if (engine::SpriteFrame* frame =
            lumen::ImgMgr::getSingleton().getFrame(numbered("buildingbomb_", draw() % 23 + 1))) {
        particle->setSpriteFrame(frame);
    }
    particle->setRotation(static_cast<float>(90 - draw() % 180));
    particle->runAction(engine::RotateBy::create(kFadeSeconds, static_cast<float>(180 + draw() % 180)));
    particle->runAction(engine::FadeOut::create(kFadeSeconds));
    particle->runAction(engine::ScaleTo::create(kFadeSeconds, 2.2f + static_cast<float>((draw() % 130) / 100.0)));
    const float vx = static_cast<float>(400 - draw() % 800);
    const float vy = static_cast<float>(600 + draw() % 300);
    particle->velocity = engine::Vec2(vx, vy);
    return particle;
}

}  // namespace fort
