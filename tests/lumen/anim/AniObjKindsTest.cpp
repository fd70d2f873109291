/*
 * Plays every kind of effect through its life in fixed ticks and checks its frame, place, opacity
 * and end. An effect is created from a table row, given its position or text where it has one,
 * started, and then moved on tick by tick until isFinish() holds. Effects created for release are
 * dropped by the manager in the tick that finds them finished, so those tests watch liveCount()
 * instead of the object. Tests with several cases empty the manager after each one, so that no
 * effect runs on into the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AniFixture.h"
#include "engine/base/RefPtr.h"
#include "lumen/anim/AniObj_Down.h"
#include "lumen/anim/AniObj_Flash.h"
#include "lumen/anim/AniObj_FlyingFont.h"
#include "lumen/anim/AniObj_FlyingFont2.h"
#include "lumen/anim/AniObj_Move.h"
#include "lumen/anim/AniObj_Normal.h"
#include "lumen/anim/AniObj_WaitFadeOut.h"
#include "support/LogCapture.h"

namespace {

using anim_fixture::AniTest;

// A wrong kind is recorded as a failure and gives null, but does not end the test.
template <class Kind>
Kind* as(lumen::AniObj* object) {
    auto* kind = dynamic_cast<Kind*>(object);
    EXPECT_NE(kind, nullptr);
    return kind;
}

TEST_F(AniTest, OneShotPlaysItsFramesOnceThenHides) {
    auto* once = as<lumen::AniObj_Normal>(make("once"));
    ASSERT_NE(once, nullptr);
    engine::Sprite* sprite = once->sprite();
    EXPECT_EQ(sprite->parent(), layer);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_TRUE(once->isFinish());  // nothing runs before start

    once->start();
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(once->isFinish());
    // The first frame shows from the start, so the first tick of 125 ms already brings the second.
    // The third tick completes 3 x 125 = 375 ms: the last frame stays set while the sprite is
    // hidden.
    const char* const shown[] = {"a002", "a003", "a003"};
    for (const char* name : shown) {
        tick(0.125f);
        EXPECT_EQ(sprite->spriteFrame(), frame(name)) << name;
    }
    EXPECT_TRUE(once->isFinish());
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_EQ(effects.liveCount(), 1u);  // not released when finished

    once->start();  // a finished one-shot plays again
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(once->isFinish());
}

TEST_F(AniTest, TableScaleIsHundredths) {
    auto* big = as<lumen::AniObj_Normal>(make("big"));
    EXPECT_FLOAT_EQ(big->sprite()->scale(), 2.5f);
}

TEST_F(AniTest, LoopingEffectEndsOnlyByItsTimeLimit) {
    struct Case {
        float limit;
        int finishingTick;  // 0: never within 40 ticks
    };
    // A limit of -1 or 0 means none, checked over 40 ticks or 10 s. A limit of 3 s is reached in
    // tick 3 / 0.25 = 12, and one of 0.25 s in the first tick, before the 375 ms of frames have
    // played through once.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{3, 12}, Case{0.25f, 1}}) {
        lumen::AniObj* loop = make("once", true, true, c.limit);
        loop->start();
        int finishedAt = 0;
        // The loop ends at the first tick without a live effect, and the pointer is not used after
        // that.
        for (int t = 1; t <= 40 && finishedAt == 0; ++t) {
            tick(0.25f);
            if (effects.liveCount() == 0) {
                finishedAt = t;  // dropped in the tick that saw it finished
            }
        }
        EXPECT_EQ(finishedAt, c.finishingTick) << "limit " << c.limit;
        effects.cleanup();
    }
}

TEST_F(AniTest, FlashPulsesAndKeepsPulsingAfterItsFrames) {
    auto* pulse = as<lumen::AniObj_Flash>(make("pulse"));
    pulse->start();
    // One fade takes 500 ms, four ticks, so opacity falls by a quarter of 255 per tick: 191.25,
    // 127.5 and 63.75 lose their fractions. The two frames of 250 ms are over after the fourth
    // tick, yet the second half still fades back in.
    const int opacities[] = {191, 127, 63, 0, 63, 127, 191, 255};
    for (const int expected : opacities) {
        tick(0.125f);
        EXPECT_EQ(pulse->sprite()->opacity(), expected);
    }
    EXPECT_TRUE(pulse->isFinish());
}

TEST_F(AniTest, MoveRunsFromItsStartToItsEnd) {
    struct Case {
        int ease;
        float halfwayX;
    };
    // At half time the plain move is halfway, 10 + 50 = 60. With ease 1 it starts slowly along a
    // cosine: 10 + 100 x (1 - cos 45°) is about 39.3.
    for (const Case c : {Case{0, 60.0f}, Case{1, 10 + 100 * (1 - std::cos(0.5f * 3.14159265f / 2))}}) {
        // Start x and y, end x and y, the duration in milliseconds and the ease.
        const int path[6] = {10, 20, 110, 220, 500, c.ease};
        auto* slide = as<lumen::AniObj_Move>(effects.newAniObj(layer, "slide", false, false, -1, 0, false, path, false));
        ASSERT_NE(slide, nullptr);
        slide->start();
        engine::Sprite* sprite = slide->sprite();
        EXPECT_EQ(sprite->position(), engine::Vec2(10, 20));
        EXPECT_TRUE(sprite->isVisible());
        tick(0.25f);
        EXPECT_NEAR(sprite->position().x, c.halfwayX, 1e-3) << "ease " << c.ease;
        EXPECT_FALSE(slide->isFinish());
        tick(0.25f);
        EXPECT_EQ(sprite->position(), engine::Vec2(110, 220));
        EXPECT_TRUE(slide->isFinish());
        EXPECT_FALSE(sprite->isVisible());
        EXPECT_EQ(sprite->runningActionCount(), 0u);  // the frame loop stopped with the move
        effects.cleanup();
    }
}

TEST_F(AniTest, DownFallsOntoItsPointThenPlaysTheImpact) {
    struct Case {
        const char* name;
        float startX;
        float rotation;
    };
    // The fall starts 100 above the point that was set, 20 + 100 = 120. Tilted by 30 degrees it
    // also starts 100 x tan 30° = 57.735 to the left, and the sprite is turned to 360 - 30 = 330
    // to lie along its path.
    for (const Case c : {Case{"fall", 50, 360}, Case{"fall30", 50 - 57.735027f, 330}}) {
        auto* down = as<lumen::AniObj_Down>(make(c.name));
        down->setPosition({50, 20});
        EXPECT_FALSE(down->isFinish());
        down->start();
        engine::Sprite* sprite = down->sprite();
        EXPECT_NEAR(sprite->position().x, c.startX, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(sprite->position().y, 120);
        EXPECT_FLOAT_EQ(sprite->rotation(), c.rotation);
        EXPECT_EQ(sprite->spriteFrame(), frame("fall001"));

        tick(0.25f);
        tick(0.25f);  // the fall time: the impact starts where it landed
        EXPECT_NEAR(sprite->position().x, 50, 1e-3);
        EXPECT_FLOAT_EQ(sprite->position().y, 20);
        EXPECT_FLOAT_EQ(sprite->rotation(), 0);
        EXPECT_EQ(sprite->runningActionCount(), 1u);  // the impact alone
        EXPECT_FALSE(down->isFinish());

        // The impact has two frames of 125 ms: this tick brings the second, the next one ends the
        // effect.
        tick(0.125f);
        EXPECT_EQ(sprite->spriteFrame(), frame("hit002"));
        tick(0.125f);
        EXPECT_TRUE(down->isFinish());
        EXPECT_FALSE(sprite->isVisible());
        effects.cleanup();
    }
}

TEST_F(AniTest, WaitFadeOutWaitsShowsAndFades) {
    auto* still = as<lumen::AniObj_WaitFadeOut>(make("still", true));
    still->start();
    engine::Sprite* sprite = still->sprite();
    struct Step {
        bool visible;
        int opacity;
    };
    // 250 ms ticks with wait 1000, show 500, fade 500.
    const Step steps[] = {{false, 255}, {false, 255}, {false, 255}, {true, 255},
                          {true, 255},  {true, 255},  {true, 127},  {true, 0}};
    for (const Step& step : steps) {
        tick(0.25f);
        EXPECT_EQ(sprite->isVisible(), step.visible) << still->clock();
        EXPECT_EQ(sprite->opacity(), step.opacity) << still->clock();
    }
    // At exactly 2000 ms the sprite is fully faded but the effect is not yet finished; it takes
    // one more tick to go past its total time.
    EXPECT_FALSE(still->isFinish());
    EXPECT_EQ(effects.liveCount(), 1u);
    tick(0.25f);
    EXPECT_EQ(effects.liveCount(), 0u);  // finished past 2000 ms and released
}

TEST_F(AniTest, FlyingFontRisesAndFadesOverItsFlightTime) {
    auto* rise = as<lumen::AniObj_FlyingFont>(make("rise"));
    rise->setPosition({100, 50});
    rise->setString("12");
    EXPECT_FLOAT_EQ(rise->getWidth(), 11 + 12);
    rise->start();
    lumen::MapFont* label = rise->label();
    EXPECT_TRUE(label->isVisible());
    tick(0.25f);
    // The row asks for a rise of 40 in 500 ms, so half the time gives 50 + 20 = 70 and the whole
    // 90.
    EXPECT_FLOAT_EQ(label->position().y, 70);
    EXPECT_NEAR(label->opacity(), 127, 1);
    // The fade is set on the label and has to reach the glyph sprites, which are what is drawn.
    EXPECT_EQ(label->glyphSprites()[0]->opacity(), label->opacity());
    tick(0.25f);
    EXPECT_FLOAT_EQ(label->position().y, 90);
    EXPECT_EQ(label->opacity(), 0);
    EXPECT_TRUE(rise->isFinish());
    EXPECT_FALSE(label->isVisible());
}

TEST_F(AniTest, GlyphAtlasFlyingTextIsCentredScaledAndAlwaysThreeHundredWide) {
    auto* war = as<lumen::AniObj_FlyingFont2>(make("war", true));
    war->setPosition({0, 84});
    war->setString("-120");
    war->setFontSize(50);
    war->setFontColor({0, 255, 0});
    EXPECT_FLOAT_EQ(war->getWidth(), 300);
    war->setString("a much longer text than before");
    EXPECT_FLOAT_EQ(war->getWidth(), 300);
    // The effect is created for release and is gone after the last tick; without this reference
    // the checks after it would read a label that may have been freed.
    const engine::RefPtr<lumen::MapFont2> held = war->label();  // outlives the effect
    lumen::MapFont2* label = held.get();
    EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The atlas glyphs are made at size 30, so a font size of 50 is reached by scaling.
    EXPECT_FLOAT_EQ(label->scale(), 50 / 30.0f);
    EXPECT_EQ(label->color(), engine::Color3B(0, 255, 0));
    EXPECT_FALSE(label->isVisible());
    war->start();
    EXPECT_TRUE(label->isVisible());
    tick(0.25f);
    EXPECT_FLOAT_EQ(label->position().y, 104);
    tick(0.25f);
    EXPECT_FLOAT_EQ(label->position().y, 124);
    EXPECT_EQ(label->opacity(), 0);
    EXPECT_EQ(effects.liveCount(), 0u);  // released when finished
    EXPECT_EQ(label->parent(), nullptr);
}

// Nothing is started or ticked here. isFinish() is already true for most kinds before start(), so
// by itself it does not tell an effect that has played from one that has yet to begin.
TEST_F(AniTest, BeforeStartOnlyLoopsAndFallsAreUnfinished) {
    struct Case {
        const char* name;
        bool loop;
        bool finished;
    };
    const Case cases[] = {
        {"once", false, true}, {"once", true, false}, {"pulse", false, true}, {"pulse", true, false},
        {"slide", false, true}, {"fall", false, false}, {"still", false, true}, {"rise", false, true},
        {"war", false, true},
    };
    for (const Case& c : cases) {
        lumen::AniObj* object = make(c.name, false, c.loop);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->isFinish(), c.finished) << c.name << (c.loop ? " looping" : "");
        effects.cleanup();
    }
}

TEST_F(AniTest, MissingFramesAreReportedAndNeverShown) {
    // The missing frame is reported while the effect is being created, so the capture has to exist
    // before make().
    testing_support::LogCapture log;
    lumen::AniObj* object = make("nopic", true);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log.contains("AniObj no frame")) << log.text();
    auto* nopic = as<lumen::AniObj_Normal>(object);
    nopic->start();
    EXPECT_FALSE(nopic->sprite()->isVisible());
    tick(0.125f);
    // With no frames to play the effect ends in its first tick, although the row's two frames of
    // 125 ms would take 250 ms.
    EXPECT_EQ(effects.liveCount(), 0u);
}

}  // namespace
