/*
 * Builds the particles of a burst, one for each call of onEmitter. newParticle sets the life, the
 * gravity and the action manager; the emitter then draws random numbers for turn, scale and speed.
 * Both emitters keep their frame lookups together with the frame cache's change count and repeat
 * them when that count differs. The rotation is set before startLooks, which records what the
 * particle shows at that moment as the start of its looks.
 */
#include "fort/effect/Emitters.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/sprites/Animation.h"
#include "engine/textures/SpriteFrameCache.h"
#include "fort/effect/Particle.h"
#include "fort/util/PlainRand.h"
#include "lumen/image/ImgMgr.h"

namespace fort {

namespace {

constexpr float kFadeSeconds = 2.0f;
constexpr float kFrameSeconds = 0.04f;
// Shorter than the fade, so a particle is taken off before it has vanished: at 1.5 of 2 seconds
// about a quarter of its opacity is left.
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

}  // namespace

ParticleFrames* ResourceEmitter::frames() const {
    // The count is read before the lookups, so a change during them makes the next call look
    // again.
    const unsigned changes = engine::SpriteFrameCache::instance().changes();
    ParticleFrames* loop = m_frames.get();
    if (!loop || m_framesAt != changes) {
        // Without any frame the result is null, and the next call searches again. A new loop is
        // autoreleased and m_frames is weak, so it lives on only when a particle takes it in
        // startLooks.
        loop = ParticleFrames::create(engine::Animation::create(framesOf(m_prefix, m_frameCount), kFrameSeconds));
        m_frames = loop;
        m_framesAt = changes;
    }
    return loop;
}

// A coin or a drop: the looping frames of its kind, turned, shrinking or
// growing as it fades, thrown up and out.
Particle* ResourceEmitter::onEmitter(engine::ActionManager& actions) const {
    Particle* particle = newParticle(actions);
    ParticleFrames* const loop = frames();
    if (loop) {
        particle->setSpriteFrame(loop->frameOfTurn(0));
    }
    particle->setRotation(static_cast<float>(90 - draw() % 180));
    // The scale aimed at when the fade ends: a draw of 65 gives 0.2 + 0.65 = 0.85.
    const float scale = 0.2f + static_cast<float>((draw() % 130) / 100.0);
    particle->startLooks(loop, kFadeSeconds, true, scale, false, 0);
    // One statement for each draw keeps their order fixed; C++ leaves the order of evaluating two
    // arguments open.
    const float vx = static_cast<float>(300 - draw() % 600);
    const float vy = static_cast<float>(800 + draw() % 300);
    particle->velocity = engine::Vec2(vx, vy);
    return particle;
}

engine::SpriteFrame* BuildingDestroyEmitter::piece(const int number) const {
    const unsigned changes = engine::SpriteFrameCache::instance().changes();
    // m_piecesAt starts empty and so differs from every count: the first call fills the table. A
    // missing frame stays null until the count changes.
    if (m_piecesAt != changes) {
        for (int i = 0; i < kPieces; ++i) {
            m_pieces[i] = lumen::ImgMgr::getSingleton().getFrame(numbered("buildingbomb_", i + 1));
        }
        m_piecesAt = changes;
    }
    return m_pieces[number - 1];
}

Particle* BuildingDestroyEmitter::onEmitter(engine::ActionManager& actions) const {
    Particle* particle = newParticle(actions);
    // A draw of 25 picks piece 3, which is held at index 2.
    if (engine::SpriteFrame* const frame = piece(draw() % kPieces + 1)) {
        particle->setSpriteFrame(frame);
    }
    particle->setRotation(static_cast<float>(90 - draw() % 180));
    // Degrees added to the start rotation over the whole fade: a draw of 100 gives 280, of which
    // 210 are done after 1.5 seconds.
    const float turn = static_cast<float>(180 + draw() % 180);
    const float scale = 2.2f + static_cast<float>((draw() % 130) / 100.0);
    particle->startLooks(nullptr, kFadeSeconds, true, scale, true, turn);
    const float vx = static_cast<float>(400 - draw() % 800);
    const float vy = static_cast<float>(600 + draw() % 300);
    particle->velocity = engine::Vec2(vx, vy);
    return particle;
}

}  // namespace fort
