/*
 * Exercises a particle emitter as a scene node: loading its settings, placing particles relative
 * to moving nodes, ending and leaving the scene, drawing, and choosing a picture. Tests that need
 * exact control call update() themselves on emitters outside a running scene; the lifetime test
 * puts them on stage and lets the director step them. The fixture holds the temporary file roots
 * and render state for each test. An emitter has no particles until its first update, so even an
 * update of 0 s matters here: it brings about the birth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/WeakPtr.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticlePicture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/textures/TextureCache.h"
#include "support/EngineTest.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScopedRenderState.h"
#include "support/TempDir.h"

namespace {

using engine::ParticleConfig;
using engine::ParticleEmitter;
using engine::Vec2;

// One still particle of 16 points that lives 10 s, born at the first step.
ParticleConfig stillBurst() {
    // With duration 0 the whole capacity is born in the first step, even a step of 0 s. The rate
    // of 1 per second therefore does not delay the birth, and tests can call update(0) to get a
    // particle of age zero.
    ParticleConfig config;
    config.capacity = 1;
    config.rate = 1;
    config.duration = 0;
    config.life = 10;
    config.startSize = 16;
    config.startColor = {1, 0, 0, 1};
    // Equal start and end colours keep the particle pure red at every age, so a drawn pixel does
    // not depend on how far the life has run.
    config.endColor = config.startColor;
    return config;
}

class ParticleEmitterTest : public testing_support::EngineTest {
protected:
    // A scene on stage, stepped by the director.
    engine::Scene* stage() {
        // The step of 0 s runs one director frame without advancing time, so the timings in a test
        // count from the first call of steps().
        engine::Scene* scene = engine::Scene::create();
        director().runWithScene(scene);
        director().step(0);
        return scene;
    }

    // Runs whole director frames; at the default frame time, 30 steps are 0.48 s.
    void steps(int n, float dt = 0.016f) {
        for (int i = 0; i < n; ++i) {
            director().step(dt);
        }
    }

    // As members these are built before the test body and outlive it, so emitters made in the body
    // work under both from start to end.
    testing_support::ScopedFileRoots roots;
    testing_support::ScopedRenderState render;
};

TEST_F(ParticleEmitterTest, LoadsAFileAndRefusesWhatItCannotUse) {
    // The file gives no rate, yet particles must still appear. An angle variance of 180 sends them
    // in all directions, so two emitters agree only if they draw the same random numbers.
    roots.assets().write("fx_ok.plist", R"(<plist><dict>
        <key>capacity</key><integer>20</integer><key>life</key><real>1</real>
        <key>startSize</key><real>4</real><key>speed</key><real>30</real>
        <key>angleVariance</key><real>180</real></dict></plist>)");
    // Without a life this must be refused, although its capacity is the same usable value as in
    // the good file.
    roots.assets().write("fx_bad.plist", "<plist><dict><key>capacity</key><integer>20</integer></dict></plist>");
    testing_support::LogCapture log;
    ParticleEmitter* one = ParticleEmitter::create("fx_ok.plist");
    ParticleEmitter* two = ParticleEmitter::create("fx_ok.plist");
    ASSERT_TRUE(one && two);
    EXPECT_TRUE(one->isActive());
    EXPECT_EQ(one->config().capacity, 20);
    for (int i = 0; i < 30; ++i) {
        one->update(0.016f);
        two->update(0.016f);
    }
    // More than five births in 30 x 0.016 = 0.48 s; this also keeps the comparison below from
    // passing on two empty lists.
    EXPECT_GT(one->particleCount(), 5u);
    EXPECT_EQ(one->particlePositions(), two->particlePositions()) << "the same file steps alike";
    // Checked before the refusals, because they write to the same log.
    EXPECT_TRUE(log.lines().empty()) << log.text();

    EXPECT_EQ(ParticleEmitter::create("fx_bad.plist"), nullptr);
    EXPECT_TRUE(log.contains("fx_bad.plist refused: life is missing")) << log.text();
    EXPECT_EQ(ParticleEmitter::create("fx_absent.plist"), nullptr);
    EXPECT_TRUE(log.contains("fx_absent.plist refused")) << log.text();
}

// The particle is born with the emitter at (10, 0) under a parent at (100, 100), which is (110,
// 100) in the root. The emitter then stands at (15, 0) under (100, 150), which is (115, 150). Free
// keeps the root position: (110 - 115, 100 - 150) = (-5, -50). Relative keeps the parent's space:
// 10 - 15 = -5 across and 0 up. Grouped moves along with the emitter and stays at (0, 0).
TEST_F(ParticleEmitterTest, BornParticlesStayInTheSpaceOfTheirPositionType) {
    const struct Case {
        ParticleEmitter::PositionType type;
        Vec2 seen;  // in the emitter's space, after the emitter and its parent moved
    } cases[] = {
        {ParticleEmitter::PositionType::Free, Vec2(-5, -50)},
        {ParticleEmitter::PositionType::Relative, Vec2(-5, 0)},
        {ParticleEmitter::PositionType::Grouped, Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        engine::Node* root = engine::Node::create();
        engine::Node* parent = engine::Node::create();
        parent->setPosition(100, 100);
        root->addChild(parent);
        ParticleEmitter* emitter = ParticleEmitter::create(stillBurst());
        emitter->setPositionType(c.type);
        emitter->setPosition(10, 0);
        parent->addChild(emitter);
        // The birth has to come before the moves, since it fixes the place that the particle
        // keeps.
        emitter->update(0);
        ASSERT_EQ(emitter->particlePositions(), std::vector<Vec2>{Vec2()});
        emitter->setPosition(15, 0);
        parent->setPosition(100, 150);
        // The particle has no speed, so a change of position in this step comes from the moved
        // nodes alone.
        emitter->update(0.016f);
        EXPECT_EQ(emitter->particlePositions(), std::vector<Vec2>{c.seen}) << static_cast<int>(c.type);
        // With a capacity of 1, the first child is the sprite of the sole particle.
        const engine::Node* sprite = emitter->children().front();
        EXPECT_EQ(sprite->position(), c.seen) << "the sprite stands where the particle is";
    }
}

TEST_F(ParticleEmitterTest, StopsRunsOutAndRemovesItselfWhenAsked) {
    ParticleConfig config = stillBurst();
    config.capacity = 10;
    config.rate = 100;
    // A negative duration emits without end, so the emitter is still active when stopSystem() is
    // called.
    config.duration = -1;
    // 100 births a second living 0.1 s give about 10 at a time, which is the capacity.
    config.life = 0.1f;
    engine::Scene* scene = stage();
    for (const bool autoRemove : {false, true}) {
        ParticleEmitter* emitter = ParticleEmitter::create(config);
        emitter->setAutoRemoveOnFinish(autoRemove);
        scene->addChild(emitter);
        // With auto-removal the emitter is destroyed during steps(), leaving the raw pointer
        // dangling. The weak pointer tells whether it may still be used.
        engine::WeakPtr<ParticleEmitter> watch = emitter;
        steps(30);
        EXPECT_EQ(emitter->particleCount(), 10u) << "kept full";
        // About 48 births are due in 0.48 s, so a sprite added for each would go well past ten.
        EXPECT_LE(emitter->childCount(), 10u) << "sprites are reused, not added per birth";
        emitter->stopSystem();
        EXPECT_FALSE(emitter->isActive());
        // Four steps are 0.064 s, less than the life of 0.1 s, so the youngest are still alive.
        // The ten further steps bring it to 0.224 s, past the end of the last one.
        steps(4);
        EXPECT_GT(emitter->particleCount(), 0u) << "the living run out their lives";
        steps(10);
        EXPECT_EQ(static_cast<bool>(watch), !autoRemove) << "an auto-removed emitter leaves and goes";
        if (watch) {
            EXPECT_EQ(emitter->particleCount(), 0u);
            EXPECT_EQ(emitter->parent(), scene);
            emitter->resetSystem();
            EXPECT_TRUE(emitter->isActive());
            steps(2);
            EXPECT_GT(emitter->particleCount(), 0u) << "a reset emits again";
            emitter->removeFromParent();
        }
    }
}

TEST_F(ParticleEmitterTest, DrawsItsParticlesTintedAndFadesWithTheEmitter) {
    ParticleEmitter* emitter = ParticleEmitter::create(stillBurst());
    // Each call draws on a fresh opaque black canvas, so no earlier picture shows through. The
    // translation puts the emitter's origin at the middle, where the particle lies and the pixel
    // is read.
    const auto drawn = [&] {
        std::optional<engine::Canvas> canvas = engine::Canvas::create(32, 32);
        canvas->clear(engine::Color4B(0, 0, 0, 255));
        engine::Renderer::render(*emitter, *canvas, engine::AffineTransform::translation(16, 16));
        return canvas->pixelAt(16, 16);
    };
    EXPECT_EQ(drawn(), engine::Color4B(0, 0, 0, 255)) << "nothing before the first step";
    emitter->update(0);
    const engine::Color4B middle = drawn();
    EXPECT_GT(middle.r, 200);
    EXPECT_LT(middle.g, 30);
    // No update follows: the opacity has to take effect at the next drawing, not at the next step.
    emitter->setOpacity(0);
    EXPECT_EQ(drawn(), engine::Color4B(0, 0, 0, 255)) << "the emitter's opacity passes to its particles";
}

TEST_F(ParticleEmitterTest, APictureIsAFrameOrAFileElseTheDot) {
    testing_support::writePngAsset("spark.png", testing_support::gradientImage(4, 4));
    testing_support::LogCapture log;
    const engine::RefPtr<engine::SpriteFrame> dot = engine::particlePicture("");
    ASSERT_TRUE(dot && dot->texture());
    EXPECT_EQ(dot->originalSize(), engine::Size(32, 32));
    const engine::RefPtr<engine::SpriteFrame> file = engine::particlePicture("spark.png");
    // The picture from a file uses the texture that the cache holds under the same name, so it is
    // not loaded a second time for particles.
    EXPECT_EQ(file->texture(), engine::TextureCache::instance().textureForKey("spark.png"));
    EXPECT_TRUE(log.lines().empty()) << log.text();
    // A name that cannot be found still gives a usable frame, with the dot's texture, and the
    // failure shows in the log instead of as a null.
    const engine::RefPtr<engine::SpriteFrame> missing = engine::particlePicture("gone.png");
    EXPECT_EQ(missing->texture(), dot->texture());
    EXPECT_TRUE(log.contains("particle picture gone.png cannot be shown")) << log.text();
}

}  // namespace
