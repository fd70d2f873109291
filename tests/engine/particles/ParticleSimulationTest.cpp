/*
 * Checks the particle arithmetic without scene or drawing. A simulation moves on only through
 * step(), which takes the frame time and the emitter's position, so each test decides exactly how
 * much time passes. Most configs start from plain() and have results that can be worked out by
 * hand; the last test adds variance and compares whole runs instead. stop() ends births while
 * living particles age on, and reset() clears the particles and starts births and random numbers
 * over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/particles/ParticleSimulation.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleSimulation;
using engine::Vec2;

// No variance anywhere: every particle is the arithmetic of the keys.
ParticleConfig plain() {
    ParticleConfig config;
    // At 10 births a second the five places are full after 0.5 s, and the life of 10 s keeps
    // deaths out of tests that only count births.
    config.capacity = 5;
    config.rate = 10;
    config.life = 10;
    config.startSize = 8;
    return config;
}

// The same position goes to every step. It sets where new particles are born and does not move
// those already alive.
void run(ParticleSimulation& simulation, int steps, float dt = 0.016f, Vec2 at = Vec2()) {
    for (int i = 0; i < steps; ++i) {
        simulation.step(dt, at);
    }
}

// Births are counted in whole particles: 10 a second for 0.35 s is 3.5, so 3 exist, and a duration
// of 0.25 s gives 2.5, so 2. A full system stays active, because places may come free again; a
// finished duration makes it inactive even though its particles live on.
TEST(ParticleSimulation, EmitsByRateUpToCapacityAndDuration) {
    const struct Case {
        const char* what;
        float rate;
        float duration;
        float seconds;
        std::size_t count;
        bool active;
    } cases[] = {
        {"by rate", 10, -1, 0.35f, 3, true},
        {"held at capacity", 10, -1, 2.0f, 5, true},
        {"a burst fills at once", 1e6f, -1, 0.1f, 5, true},
        {"stops at the duration", 10, 0.25f, 2.0f, 2, false},
        {"duration 0 bursts the capacity", 10, 0, 0.1f, 5, false},
    };
    for (const Case& c : cases) {
        ParticleConfig config = plain();
        config.rate = c.rate;
        config.duration = c.duration;
        ParticleSimulation simulation(config);
        // Rounding matters because 0.35f / 0.05f may fall just below 7, and cutting it off would
        // lose a step.
        run(simulation, static_cast<int>(std::lround(c.seconds / 0.05f)), 0.05f);
        EXPECT_EQ(simulation.count(), c.count) << c.what;
        EXPECT_EQ(simulation.isActive(), c.active) << c.what;
    }
}

TEST(ParticleSimulation, ParticlesLiveTheirLifeAndAFullSystemSavesNoBirths) {
    ParticleConfig config = plain();
    config.life = 0.5f;
    config.rate = 100;
    ParticleSimulation simulation(config);
    // 100 a second for 0.05 s is five births, which fills the capacity in one step.
    simulation.step(0.05f, Vec2());
    ASSERT_EQ(simulation.count(), 5u);
    run(simulation, 9, 0.05f);  // 0.45 s more: the first five die at 0.5 s
    EXPECT_EQ(simulation.count(), 5u);
    // Stopping before the step in which the first five die keeps new births from filling their
    // places, so the deaths show in the count.
    simulation.stop();
    simulation.step(0.05f, Vec2());
    EXPECT_EQ(simulation.count(), 0u) << "the first ones died, and a stopped system emits none";
    EXPECT_FALSE(simulation.isActive());

    simulation.reset();
    EXPECT_TRUE(simulation.isActive());
    EXPECT_EQ(simulation.count(), 0u);
    // 0.01 s at 100 a second is exactly one birth. Births saved up from the time when the system
    // was full would make it more.
    simulation.step(0.01f, Vec2());
    EXPECT_EQ(simulation.count(), 1u) << "after a reset births start over, none saved up";
}

TEST(ParticleSimulation, GravityAndRadialMotionFollowTheirKeys) {
    ParticleConfig fall = plain();
    fall.duration = 0;
    fall.capacity = 1;
    fall.angle = 90;
    fall.speed = 100;
    fall.gravity = Vec2(0, -100);
    ParticleSimulation falling(fall);
    // A step of 0 s gives birth without ageing or moving, so the start can be checked exactly.
    falling.step(0, Vec2(10, 20));
    ASSERT_EQ(falling.count(), 1u);
    EXPECT_EQ(falling.particles()[0].place(), Vec2(10, 20)) << "born at the emitter";
    // The emitter is now far away; the particle's origin must stay where it was born, with the
    // motion held in its offset.
    run(falling, 100, 0.01f, Vec2(500, 500));
    // One second of steps of 0.01 s: up by the speed less the pull's sum.
    const engine::Particle& up = falling.particles()[0];
    EXPECT_NEAR(up.offset.x, 0, 1e-3);
    // Each step applies the pull to the speed before moving, so step n moves by (100 - n) x 0.01.
    // The sum over 100 steps is 100 - 50.5 = 49.5. Moving first would give 50.5 and the smooth
    // formula 50, both outside the tolerance.
    EXPECT_NEAR(up.offset.y, 100 - 100 * 0.01 * 0.01 * (100 * 101 / 2), 1e-2);
    EXPECT_EQ(up.origin, Vec2(10, 20)) << "a born particle does not follow the emitter";

    ParticleConfig circle = plain();
    // Radial motion places the particle by radius and angle instead of by speed and gravity. At
    // birth the angle is 0, so the offset is 40 to the right.
    circle.kind = ParticleConfig::Kind::Radial;
    circle.duration = 0;
    circle.capacity = 1;
    circle.life = 1;
    circle.startRadius = 40;
    circle.endRadius = 20;
    circle.spin = 90;
    ParticleSimulation circling(circle);
    circling.step(0, Vec2());
    EXPECT_NEAR(circling.particles()[0].offset.x, 40, 1e-3);
    run(circling, 50, 0.01f);  // half a life at 90 degrees a second: 45 degrees round
    const engine::Particle& round = circling.particles()[0];
    // Halfway through the life the radius is halfway from 40 to 20. At 45 degrees, both offsets
    // are 30 x 0.7071 = 21.2.
    EXPECT_NEAR(round.radius, 30, 1e-2);
    EXPECT_NEAR(round.offset.x, 30 * std::cos(3.14159265 / 4), 1e-2);
    EXPECT_NEAR(round.offset.y, 30 * std::sin(3.14159265 / 4), 1e-2);
}

TEST(ParticleSimulation, ColourAndSizeGoFromStartToEndOverTheLife) {
    ParticleConfig config = plain();
    config.duration = 0;
    config.capacity = 1;
    config.life = 1;
    config.startColor = {1, 1, 0, 1};
    config.endColor = {0, 1, 1, 0};
    config.startSize = 20;
    config.endSize = 0;
    ParticleSimulation simulation(config);
    simulation.step(0, Vec2());
    // Five steps of 0.1 s are half the life of 1 s, so each value stands midway: the size, for
    // one, is 10 between 20 and 0.
    run(simulation, 5, 0.1f);
    const engine::Particle& half = simulation.particles()[0];
    EXPECT_NEAR(half.color.r, 0.5, 1e-4);
    EXPECT_NEAR(half.color.b, 0.5, 1e-4);
    EXPECT_NEAR(half.color.a, 0.5, 1e-4);
    EXPECT_NEAR(half.size, 10, 1e-3);
    // Stops at 0.9 s, where the alpha is 1 - 0.9 = 0.1. One more step would end the life, and
    // there would be no first particle to read.
    run(simulation, 4, 0.1f);
    EXPECT_NEAR(simulation.particles()[0].color.a, 0.1, 1e-4);
}

// The whole state, for comparing two runs.
std::vector<float> snapshot(const ParticleSimulation& simulation) {
    std::vector<float> values;
    for (const engine::Particle& p : simulation.particles()) {
        // Green is the one colour channel taken, because it is the one given a variance below. The
        // origin shows the spawn spread, and the offset shows speed and angle.
        values.insert(values.end(), {p.origin.x, p.origin.y, p.offset.x, p.offset.y, p.life, p.size, p.color.g});
    }
    return values;
}

TEST(ParticleSimulation, TheSameSeedAndFrameTimesGiveTheSameParticles) {
    ParticleConfig config = plain();
    config.capacity = 40;
    config.rate = 60;
    config.life = 1;
    config.lifeVariance = 0.5f;
    config.angleVariance = 180;
    config.speed = 50;
    config.speedVariance = 20;
    config.spawnSpread = Vec2(5, 5);
    config.startSizeVariance = 4;
    config.startColorVariance = {0, 0.5f, 0, 0};
    // Uneven frame times, 0.263 s a round and 1.052 s in four rounds. At 60 births a second about
    // 63 are due, more than the capacity of 40, so the comparison also covers a system that fills
    // up.
    const std::vector<float> frames = {0.016f, 0.033f, 0.016f, 0.1f, 0.016f, 0.05f, 0.016f, 0.016f};

    const auto runFrames = [&](std::uint32_t seed) {
        ParticleSimulation simulation(config, seed);
        for (int round = 0; round < 4; ++round) {
            for (const float dt : frames) {
                simulation.step(dt, Vec2(3, 4));
            }
        }
        return simulation;
    };
    ParticleSimulation first = runFrames(7);
    // Guards against comparing two empty or nearly empty runs. The floats are then compared
    // exactly, with no tolerance.
    ASSERT_GT(first.count(), 10u);
    EXPECT_EQ(snapshot(first), snapshot(runFrames(7)));
    EXPECT_NE(snapshot(first), snapshot(runFrames(8)));

    const std::vector<float> before = snapshot(runFrames(7));
    // This simulation has already drawn many random numbers, so it can match a fresh run only if
    // the reset takes the generator back as well.
    first.reset();
    for (int round = 0; round < 4; ++round) {
        for (const float dt : frames) {
            first.step(dt, Vec2(3, 4));
        }
    }
    EXPECT_EQ(snapshot(first), before) << "a reset starts the generator again from its seed";
}

}  // namespace
