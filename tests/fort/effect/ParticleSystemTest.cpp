/*
 * Drives a particle system by hand, one onIdle call per step, and checks how it spawns, moves,
 * ages and drops its particles. Most tests use an emitter with fixed motion so that positions and
 * lifetimes can be worked out exactly, while the later ones use the real emitters and compare
 * their looks with draws repeated from the same random start. An immediate burst makes its
 * particles within the emitter call, and otherwise each step makes one until the pending count is
 * used up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "EffectFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "fort/effect/Emitters.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/util/PlainRand.h"

namespace {

constexpr float kStep = 0.016f;  // the scene's fixed step

// A particle of known motion and no picture: what the system does with it
// is the system's, not the emitters'.
class StillEmitter : public fort::EmitterWorker {
public:
    fort::Particle* onEmitter(engine::ActionManager& actions) const override {
        fort::Particle* particle = fort::Particle::create();
        // The particle's actions are tied to the manager passed in, so they move with whoever
        // steps that manager and not with the director.
        particle->setActionManager(&actions);
        particle->velocity = velocity;
        particle->acceleration = acceleration;
        particle->lifeMs = lifeMs;
        ++made;
        return particle;
    }
    engine::Vec2 velocity{0, 800};
    engine::Vec2 acceleration{0, -1200};
    int lifeMs = 1500;
    // It is mutable because onEmitter is const but still has to count its calls.
    mutable int made = 0;
};

class ParticleSystemTest : public effect_fixture::EffectTest {
protected:
    // The caller has to hold the result in a RefPtr or retain it for as long as the test steps it.
    fort::ParticleSystem* makeSystem(fort::EmitterWorker& worker) {
        fort::ParticleSystem* system = fort::ParticleSystem::create(worker, layer);
        system->setPosition(100, 200);
        return system;
    }
    void steps(fort::ParticleSystem& system, int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) {
            system.onIdle(dt);
        }
    }
    StillEmitter still;
};

TEST_F(ParticleSystemTest, ABurstSpawnsOnePerStepAndALaterBurstReplacesThePendingCount) {
    engine::RefPtr<fort::ParticleSystem> system = makeSystem(still);
    system->emitter(0);
    EXPECT_TRUE(system->isEmpty());

    system->emitter(5);
    steps(*system, 2);
    EXPECT_EQ(system->particles().size(), 2u);
    EXPECT_EQ(system->pendingCount(), 3);
    system->emitter(5);  // replaces the three left, does not add to them
    steps(*system, 10);
    // Two particles came from the first burst and five from the second.
    EXPECT_EQ(still.made, 7);
    EXPECT_EQ(system->pendingCount(), 0);
    EXPECT_FALSE(system->isEmpty());
    // All seven are still alive, because twelve steps of 16 ms make only 192 ms of their 1500 ms.
    EXPECT_EQ(layer->childCount(), 7u);
}

TEST_F(ParticleSystemTest, AnImmediateBurstLivesFifteenHundredMillisecondsOfSteps) {
    engine::RefPtr<fort::ParticleSystem> system = makeSystem(still);
    system->immediate = true;
    system->emitter(4);
    EXPECT_EQ(system->particles().size(), 4u);
    EXPECT_EQ(system->pendingCount(), 0);
    // 16 ms steps: 1500 - 93 x 16 = 12 ms are left after step 93; step 94 ends them.
    steps(*system, 93);
    EXPECT_EQ(system->particles().front()->lifeMs, 12);
    EXPECT_FALSE(system->isEmpty());
    steps(*system, 1);
    EXPECT_TRUE(system->isEmpty());
    EXPECT_EQ(layer->childCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesMoveWithTheVelocityBeforeEachStepsChange) {
    struct Case {
        const char* what;
        float dt;
        int steps;
        float expectedY;  // above the origin
    };
    // Per-step integration: y gains v x dt, then v loses 1200 x dt.
    const Case cases[] = {
        {"one step", kStep, 1, 800 * kStep},
        {"two steps", kStep, 2, 800 * kStep + (800 - 1200 * kStep) * kStep},
        {"a long step moves once, then ends it", 1.6f, 1, 800 * 1.6f},
    };
    for (const Case& c : cases) {
        StillEmitter worker;
        worker.lifeMs = 2000;
        engine::RefPtr<fort::ParticleSystem> system = makeSystem(worker);
        system->immediate = true;
        system->emitter(1);
        // The test holds its own reference so that the position can be read whatever the system
        // does with the particle.
        engine::RefPtr<fort::Particle> particle = system->particles().front().get();
        steps(*system, c.steps, c.dt);
        // For two steps the sum is 12.8 + 780.8 x 0.016 = 25.2928. Changing the velocity before
        // the move would give a lower height.
        EXPECT_NEAR(particle->position().y - 200, c.expectedY, 1e-3) << c.what;
    }
    // A throw at 800 up under 1200 down peaks after about 0.67 s and is back
    // at its start height after about 1.33 s; in 16 ms steps the peak is step
    // 42 (0.672 s) and step 85 (1.36 s) is the first below the start.
    engine::RefPtr<fort::ParticleSystem> system = makeSystem(still);
    system->immediate = true;
    system->emitter(1);
    engine::RefPtr<fort::Particle> particle = system->particles().front().get();
    float highest = 0;
    int stepsToPeak = 0;
    int stepsBack = 0;
    // The loop stops at the first step below the start. Its limit of 90 steps is 1440 ms, so the
    // particle is still within its 1500 ms life.
    for (int step = 1; step <= 90 && stepsBack == 0; ++step) {
        system->onIdle(kStep);
        const float height = particle->position().y - 200;
        if (height > highest) {
            highest = height;
            stepsToPeak = step;
        }
        if (height < 0) {
            stepsBack = step;
        }
    }
    // The velocity used in step n is 800 - 19.2 x (n - 1), which is 12.8 in step 42 and negative
    // in step 43.
    EXPECT_EQ(stepsToPeak, 42);
    EXPECT_EQ(stepsBack, 85);
}

TEST_F(ParticleSystemTest, TheSystemOwnsItsParticlesAndTakesThemAlongWhenItGoes) {
    auto* system = fort::ParticleSystem::create(still, layer);
    // The test takes a plain reference instead of a RefPtr so that it can choose the moment the
    // system goes.
    system->retain();
    system->immediate = true;
    system->emitter(3);
    // Turning immediate off makes the next burst wait, which leaves three live particles and two
    // pending ones before the clear.
    system->immediate = false;
    system->emitter(2);
    system->clear();
    EXPECT_EQ(layer->childCount(), 0u);
    EXPECT_EQ(system->pendingCount(), 2);  // clearing leaves the burst pending
    EXPECT_FALSE(system->isEmpty());

    system->onIdle(kStep);
    // The step spawned one of the two pending particles, so the system still has a particle on the
    // layer when it is released.
    EXPECT_EQ(layer->childCount(), 1u);
    system->release();
    drain();
    EXPECT_EQ(layer->childCount(), 0u);
}

// A building skips stepping a spent burst: that holds only while actions its
// particles ran go with them, on a layer or on none (off the stage they wait).
TEST_F(ParticleSystemTest, ASpentSystemHasNothingLeftToStep) {
    struct Case {
        engine::Node* particleLayer;
        // With a layer, each of the two particles fires its early call once. Without one their
        // actions do not advance, so none fires.
        int earlyCalls;
    };
    for (const Case& c : {Case{layer, 2}, Case{nullptr, 0}}) {
        engine::RefPtr<fort::ParticleSystem> system = fort::ParticleSystem::create(still, c.particleLayer);
        system->immediate = true;
        system->emitter(2);
        int early = 0;
        int late = 0;
        for (const engine::RefPtr<fort::Particle>& particle : system->particles()) {
            // One action falls due at 0.5 s, within the particle's life, and the other at 3 s,
            // after its end. Both counters are captured by reference and must outlive the steps
            // below.
            particle->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                         engine::CallFunc::create([&early] { ++early; })));
            particle->runAction(engine::Sequence::create(engine::DelayTime::create(3.0f),
                                                         engine::CallFunc::create([&late] { ++late; })));
        }
        steps(*system, 100);  // 1.6 s: both have lived their 1.5 s
        ASSERT_TRUE(system->isEmpty());
        // Together with the first 100 steps this makes 4.8 s, so a late action that had survived
        // its particle would have fired by now.
        steps(*system, 200);  // past the later actions' 3 s
        EXPECT_EQ(early, c.earlyCalls) << "layer " << c.particleLayer;
        EXPECT_EQ(late, 0) << "layer " << c.particleLayer;
    }
}

TEST_F(ParticleSystemTest, AnimationsMoveOnlyInTheSystemsStep) {
    fort::GoldEmitter gold;
    engine::RefPtr<fort::ParticleSystem> system = makeSystem(gold);
    system->immediate = true;
    system->emitter(1);
    engine::RefPtr<fort::Particle> particle = system->particles().front().get();
    // A whole second passes for the director, yet the fade must not start, since only onIdle moves
    // it.
    director().step(1.0f);
    EXPECT_EQ(particle->opacity(), 255);
    steps(*system, 60);  // 0.96 s of the 2 s fade
    // The expected opacity is 132.6, and the tolerance of 2 leaves room for rounding to whole
    // steps.
    EXPECT_NEAR(particle->opacity(), 255 * (1 - 0.96 / 2), 2);
}

// What an emitter gave a particle, read after its 2 s of looks.
struct Looks {
    std::string frame;
    float rotation = 0;
    float scale = 0;
    engine::Vec2 velocity;
};

// Pads the number to three digits, so 7 gives buildingbomb_007.
std::string bombFrame(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "buildingbomb_%03d", number);
    return name;
}

// The emitters' draws, in their order, from the plain random numbers.
TEST_F(ParticleSystemTest, EmittersDrawTheirLooksFromThePlainRandomNumbersInOrder) {
    fort::GoldEmitter gold;
    fort::OilEmitter oil;
    fort::BuildingDestroyEmitter debris;
    for (const std::uint32_t start : {1u, 7u, 12345u}) {
        // This generator has the same start as the shared one below, so it foretells the emitters'
        // draws. The order of the statements matters: four draws for the coin, four for the drop
        // and six for the piece, and one draw more or less would shift all that follow.
        fort::PlainRand r(start);
        auto next = [&r] { return r.next(); };
        Looks coin;
        coin.frame = "gold001";
        // A draw of 200, for example, leaves 20 and gives a rotation of 70 degrees.
        coin.rotation = static_cast<float>(90 - next() % 180);
        coin.scale = 0.2f + static_cast<float>((next() % 130) / 100.0);
        coin.velocity.x = static_cast<float>(300 - next() % 600);
        coin.velocity.y = static_cast<float>(800 + next() % 300);
        Looks drop;
        drop.frame = "oil001";
        drop.rotation = static_cast<float>(90 - next() % 180);
        drop.scale = 0.2f + static_cast<float>((next() % 130) / 100.0);
        drop.velocity.x = static_cast<float>(300 - next() % 600);
        drop.velocity.y = static_cast<float>(800 + next() % 300);
        Looks piece;
        piece.frame = bombFrame(next() % 23 + 1);
        piece.rotation = static_cast<float>(90 - next() % 180);
        // The tumble is added to the starting angle because the rotation is compared after the
        // full 2 s.
        piece.rotation += static_cast<float>(180 + next() % 180);  // the tumble over 2 s
        piece.scale = 2.2f + static_cast<float>((next() % 130) / 100.0);
        piece.velocity.x = static_cast<float>(400 - next() % 800);
        piece.velocity.y = static_cast<float>(600 + next() % 300);

        fort::PlainRand::shared().restart(start);
        engine::RefPtr<engine::ActionManager> actions = engine::ActionManager::create();
        std::vector<engine::RefPtr<fort::Particle>> made;
        // The emitters must run in the order in which the expected looks were drawn above, since
        // they share one sequence.
        for (const fort::EmitterWorker* worker : std::vector<const fort::EmitterWorker*>{&gold, &oil, &debris}) {
            made.emplace_back(worker->onEmitter(*actions));
            // Looks advance only on a running scene, so each particle goes on the layer before it
            // is stepped.
            layer->addChild(made.back().get());
        }
        // The first frames are read before stepping, because the frame loops of the coin and the
        // drop move on with time.
        const bool firstFramesShown[] = {made[0]->isFrameDisplayed(frame(coin.frame)),
                                         made[1]->isFrameDisplayed(frame(drop.frame)),
                                         made[2]->isFrameDisplayed(frame(piece.frame))};
        for (const engine::RefPtr<fort::Particle>& particle : made) {
            // Two seconds is the full length of the fade, the scaling and the tumble, so each can
            // be compared at its end value. The life stays at 1500 because stepping the looks does
            // not use it up.
            particle->stepLooks(2.0f);
        }
        const Looks expected[] = {coin, drop, piece};
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "start " << start << ", emitter " << i);
            EXPECT_TRUE(firstFramesShown[i]);
            EXPECT_FLOAT_EQ(made[i]->rotation(), expected[i].rotation);
            EXPECT_FLOAT_EQ(made[i]->scale(), expected[i].scale);
            EXPECT_EQ(made[i]->velocity, expected[i].velocity);
            EXPECT_EQ(made[i]->acceleration, engine::Vec2(0, -1200));
            EXPECT_EQ(made[i]->lifeMs, 1500);
            EXPECT_EQ(made[i]->opacity(), 0);
        }
        // Empties the layer so that the next start begins without the particles of this one.
        layer->removeAllChildren();
    }
}

TEST_F(ParticleSystemTest, ADebrisBurstShowsWhateverFramesTheSheetsHave) {
    // With the sheet gone, the debris frames cannot be found. The burst must still make its three
    // particles and carry them through two steps.
    lumen::ImgMgr::getSingleton().removeRes("fx");
    fort::BuildingDestroyEmitter debris;
    engine::RefPtr<fort::ParticleSystem> system = makeSystem(debris);
    system->immediate = true;
    system->emitter(3);
    steps(*system, 2);
    EXPECT_EQ(system->particles().size(), 3u);
}

}  // namespace
