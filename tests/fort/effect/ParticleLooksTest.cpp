#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "fort/effect/Emitters.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/util/PlainRand.h"

namespace {

constexpr std::uint32_t kStart = 4242;

enum class Kind { gold, oil, debris };

// A particle as the engine's actions would show it: a sprite running the
// frame loop, fade, scale and turn the emitters describe, moved the same way.
struct Reference {
    engine::RefPtr<engine::Sprite> sprite;
    engine::Vec2 velocity;
    int lifeMs = 1500;
};

std::vector<engine::SpriteFrame*> framesOf(const char* prefix, int count) {
    std::vector<engine::SpriteFrame*> frames;
    for (int number = 1; number <= count; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d", prefix, number);
        frames.push_back(lumen::ImgMgr::getSingleton().getFrame(name));
    }
    return frames;
}

class ParticleLooksTest : public effect_fixture::EffectTest {
protected:
    // Draws what the emitter of `kind` draws, in its order, from `rand`.
    Reference referenceOf(Kind kind, fort::PlainRand& rand, engine::Node* on, engine::Vec2 at) {
        Reference made;
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setActionManager(actions.get());
        made.sprite = sprite;
        sprite->setPosition(at);
        on->addChild(sprite, 5201);
        if (kind == Kind::debris) {
            char name[32];
            std::snprintf(name, sizeof name, "buildingbomb_%03d", rand.next() % 23 + 1);
            sprite->setSpriteFrame(frame(name));
            sprite->setRotation(static_cast<float>(90 - rand.next() % 180));
            sprite->runAction(engine::RotateBy::create(2.0f, static_cast<float>(180 + rand.next() % 180)));
            sprite->runAction(engine::FadeOut::create(2.0f));
            sprite->runAction(engine::ScaleTo::create(2.0f, 2.2f + static_cast<float>((rand.next() % 130) / 100.0)));
            const float vx = static_cast<float>(400 - rand.next() % 800);
            made.velocity = engine::Vec2(vx, static_cast<float>(600 + rand.next() % 300));
            return made;
        }
        const std::vector<engine::SpriteFrame*> frames =
            kind == Kind::gold ? framesOf("gold", 6) : framesOf("oil", 7);
        sprite->setSpriteFrame(frames.front());
        sprite->runAction(
            engine::RepeatForever::create(engine::Animate::create(engine::Animation::create(frames, 0.04f))));
        sprite->setRotation(static_cast<float>(90 - rand.next() % 180));
        const float scale = 0.2f + static_cast<float>((rand.next() % 130) / 100.0);
        sprite->runAction(engine::FadeOut::create(2.0f));
        sprite->runAction(engine::ScaleTo::create(2.0f, scale));
        const float vx = static_cast<float>(300 - rand.next() % 600);
        made.velocity = engine::Vec2(vx, static_cast<float>(800 + rand.next() % 300));
        return made;
    }

    // Steps the references as the system steps its particles.
    void stepReferences(float dt) {
        std::vector<Reference> alive;
        for (Reference& r : references) {
            r.sprite->setPosition(r.sprite->position() + r.velocity * dt);
            r.velocity += engine::Vec2(0, -1200) * dt;
            r.lifeMs = static_cast<int>(static_cast<float>(r.lifeMs) - dt * 1000.0f);
            if (r.lifeMs <= 0) {
                r.sprite->removeFromParent(true);
            } else {
                alive.push_back(r);
            }
        }
        references = alive;
        actions->update(dt);
    }

    void expectSame(const fort::ParticleSystem& system, const std::string& where) {
        ASSERT_EQ(system.particles().size(), references.size()) << where;
        for (std::size_t i = 0; i < references.size(); ++i) {
            const fort::Particle& particle = *system.particles()[i];
            const engine::Sprite& reference = *references[i].sprite;
            SCOPED_TRACE(testing::Message() << where << ", particle " << i);
            EXPECT_EQ(particle.spriteFrame(), reference.spriteFrame());
            EXPECT_EQ(particle.opacity(), reference.opacity());
            EXPECT_EQ(particle.scaleX(), reference.scaleX());
            EXPECT_EQ(particle.scaleY(), reference.scaleY());
            EXPECT_EQ(particle.rotation(), reference.rotation());
            EXPECT_EQ(particle.position(), reference.position());
            EXPECT_EQ(particle.velocity, references[i].velocity);
        }
    }

    engine::RefPtr<engine::ActionManager> actions = engine::ActionManager::create();
    std::vector<Reference> references;
};

// Every step of a burst's life, the particles show what the engine's
// actions would: the same frame, fade, scale, turn and place, from the same
// draws. Odd step lengths carry time over rounds of frames, and a layer off
// the running scene holds the looks as it holds actions.
TEST_F(ParticleLooksTest, ABurstLooksAsTheEngineActionsWouldShowItAtEveryStep) {
    fort::GoldEmitter gold;
    fort::OilEmitter oil;
    fort::BuildingDestroyEmitter debris;
    struct Case {
        const char* what;
        Kind kind;
        const fort::EmitterWorker* worker;
        bool immediate;
        bool running;
    };
    const Case cases[] = {
        {"coins one a step", Kind::gold, &gold, false, true},
        {"drops one a step", Kind::oil, &oil, false, true},
        {"debris at once", Kind::debris, &debris, true, true},
        {"coins at once", Kind::gold, &gold, true, true},
        {"drops on a layer off the scene", Kind::oil, &oil, false, false},
    };
    // Mostly the scene's 16 ms, with the odd late frame and a long stall.
    const float stepLengths[] = {0.016f, 0.016f, 0.033f, 0.016f, 0.05f, 0.016f, 0.3f, 0.016f, 0.004f};
    for (const Case& c : cases) {
        engine::RefPtr<engine::Node> off = engine::Node::create();
        engine::Node* const on = c.running ? layer : off.get();
        engine::RefPtr<fort::ParticleSystem> system = fort::ParticleSystem::create(*c.worker, on);
        system->setPosition(100, 200);
        system->immediate = c.immediate;
        fort::PlainRand::shared().restart(kStart);
        fort::PlainRand rand(kStart);
        references.clear();
        const int burst = 12;
        system->emitter(burst);
        if (c.immediate) {
            for (int i = 0; i < burst; ++i) {
                references.push_back(referenceOf(c.kind, rand, on, system->position()));
            }
        }
        for (int step = 0; step < 200 && !system->isEmpty(); ++step) {
            const float dt = stepLengths[step % (sizeof stepLengths / sizeof stepLengths[0])];
            if (system->pendingCount() > 0) {
                references.push_back(referenceOf(c.kind, rand, on, system->position()));
            }
            system->onIdle(dt);
            stepReferences(dt);
            expectSame(*system, std::string(c.what) + ", step " + std::to_string(step));
            if (HasFailure()) {
                return;
            }
        }
        EXPECT_TRUE(system->isEmpty()) << c.what;
        EXPECT_TRUE(references.empty()) << c.what;
    }
}

// The frame loop of a kind is looked up once, and again once the sheets change.
TEST_F(ParticleLooksTest, CoinsShowTheFramesOfTheSheetsLoadedWhenTheyAreMade) {
    fort::GoldEmitter gold;
    engine::RefPtr<engine::ActionManager> unused = engine::ActionManager::create();
    // This coin keeps the first lookup alive through what follows.
    const engine::RefPtr<fort::Particle> before = gold.onEmitter(*unused);
    ASSERT_NE(before->spriteFrame(), nullptr);
    EXPECT_EQ(before->spriteFrame(), frame("gold001"));

    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.removeRes("fx");
    const engine::RefPtr<fort::Particle> without = gold.onEmitter(*unused);
    EXPECT_EQ(without->spriteFrame(), nullptr);

    images.addSpriteFrames("fx");
    const engine::RefPtr<fort::Particle> after = gold.onEmitter(*unused);
    ASSERT_NE(frame("gold001"), nullptr);
    EXPECT_NE(frame("gold001"), before->spriteFrame());
    EXPECT_EQ(after->spriteFrame(), frame("gold001"));
}

// Debris pieces are looked up once too, and again once the sheets change:
// a piece never shows a frame the cache has let go.
TEST_F(ParticleLooksTest, DebrisShowsTheFramesOfTheSheetsLoadedWhenItIsMade) {
    fort::BuildingDestroyEmitter debris;
    engine::RefPtr<engine::ActionManager> unused = engine::ActionManager::create();
    // The piece the plain random numbers give first from kStart.
    const auto pieceNow = [&] {
        fort::PlainRand::shared().restart(kStart);
        return engine::RefPtr<fort::Particle>(debris.onEmitter(*unused));
    };
    fort::PlainRand rand(kStart);
    char name[32];
    std::snprintf(name, sizeof name, "buildingbomb_%03d", rand.next() % 23 + 1);

    const engine::RefPtr<fort::Particle> before = pieceNow();
    ASSERT_NE(frame(name), nullptr);
    EXPECT_EQ(before->spriteFrame(), frame(name));

    lumen::ImgMgr& images = lumen::ImgMgr::getSingleton();
    images.removeRes("fx");
    EXPECT_EQ(pieceNow()->spriteFrame(), nullptr);

    images.addSpriteFrames("fx");
    const engine::RefPtr<fort::Particle> after = pieceNow();
    EXPECT_NE(frame(name), before->spriteFrame());
    EXPECT_EQ(after->spriteFrame(), frame(name));
}

}  // namespace
