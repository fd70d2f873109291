#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Animation.h"
#include "engine/textures/SpriteFrame.h"
#include "fort/effect/ParticleFrames.h"
#include "support/EngineTest.h"

namespace {

using ParticleFramesTest = testing_support::EngineTest;

engine::Animation* animationOf(std::size_t frames, float delay, unsigned loops) {
    std::vector<engine::SpriteFrame*> made;
    for (std::size_t i = 0; i < frames; ++i) {
        made.push_back(engine::SpriteFrame::create(nullptr, engine::Rect(0, 0, 4, 4)));
    }
    return engine::Animation::create(made, delay, loops);
}

// What a frame animation shows `age` seconds into its round.
engine::SpriteFrame* ruleFrame(const engine::Animation& animation, double age) {
    const float t = engine::ActionInterval::progressAt(age, animation.duration());
    return animation.frames()[engine::Animate::frameIndexAt(t, animation.frames().size(), animation.loops())].get();
}

// The ages to look at: both infinities, a fine sweep over the round and past
// both ends, and, where the rule's frame changes between two of them, the last
// age before the change, the first one of it and the one after.
std::vector<double> agesToCheck(const engine::Animation& animation) {
    const double round = animation.duration();
    const double reach = round > 0 ? round : 0.1;
    std::vector<double> sweep;
    for (int i = -50; i <= 1200; ++i) {
        sweep.push_back(reach * i / 1000.0);
    }
    std::vector<double> ages = sweep;
    ages.insert(ages.end(), {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()});
    for (std::size_t i = 1; i < sweep.size(); ++i) {
        double before = sweep[i - 1];
        double at = sweep[i];
        if (ruleFrame(animation, before) == ruleFrame(animation, at)) {
            continue;
        }
        while (std::nextafter(before, at) < at) {
            const double middle = before + (at - before) / 2;
            (ruleFrame(animation, middle) == ruleFrame(animation, before) ? before : at) = middle;
        }
        ages.insert(ages.end(), {before, at, std::nextafter(at, 1.0)});
    }
    return ages;
}

// Whatever turn a particle showed last, its frame at any age is the one the
// engine's frame rule gives, to the last bit of the age where frames change.
TEST_F(ParticleFramesTest, EveryAgeShowsTheFrameTheEngineRuleGives) {
    struct Case {
        const char* what;
        std::size_t frames;
        float delay;
        unsigned loops;
    };
    const Case cases[] = {
        {"coins", 6, 0.04f, 1},       {"drops", 7, 0.04f, 1},         {"one frame", 1, 0.04f, 1},
        {"looped twice", 3, 0.1f, 2}, {"frames of no time", 4, 0, 1}, {"an odd delay", 5, 1 / 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Animation* const animation = animationOf(c.frames, c.delay, c.loops);
        const engine::RefPtr<fort::ParticleFrames> frames = fort::ParticleFrames::create(animation);
        ASSERT_NE(frames.get(), nullptr);
        EXPECT_EQ(frames->round(), animation->duration());
        const std::size_t lastTurn = c.frames * c.loops - 1;
        std::size_t shown = 0;
        for (const double age : agesToCheck(*animation)) {
            engine::SpriteFrame* const expected = ruleFrame(*animation, age);
            for (const std::size_t near : {shown, std::size_t{0}, lastTurn}) {
                ASSERT_EQ(frames->frameOfTurn(frames->turnAt(age, near)), expected)
                    << "age " << age << " from turn " << near;
            }
            shown = frames->turnAt(age, shown);
        }
    }
}

TEST_F(ParticleFramesTest, AnAnimationWithoutFramesMakesNone) {
    EXPECT_EQ(fort::ParticleFrames::create(nullptr), nullptr);
    EXPECT_EQ(fort::ParticleFrames::create(animationOf(0, 0.04f, 1)), nullptr);
}

}  // namespace
