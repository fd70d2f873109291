/*
 * Checks which frame an animation shows at which moment, first as a bare calculation from progress
 * to index and then on a sprite that the director steps. The fixture makes three named frames for
 * the animations and a separate one that the sprite starts with, so a test can tell played frames
 * from the original. A typical test wraps an Animation in an Animate, runs it on the sprite, steps
 * the director and reads back what is shown. Others look at reversing, cloning, refused input and
 * a sprite that goes away during the run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/Animate.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using engine::Animate;
using engine::Animation;
using engine::Rect;
using engine::Sprite;
using engine::SpriteFrame;

TEST(Animate, FrameIndexFollowsProgressAndLoops) {
    // Progress t covers all loops together. With 3 frames and 2 loops, 0.5 is the start of the
    // second round and gives 0, while 0.99 is 0.98 into it and gives 2. At 1.0 the index stays on
    // the last frame and does not wrap to 0. 0.3333333 times 3 falls just short of 1 and must
    // still give 1. Progress outside 0 to 1 is clamped, and no frames or no loops give 0.
    const struct Case {
        float t;
        std::size_t frames;
        unsigned loops;
        std::size_t index;
    } cases[] = {
        {0.0f, 3, 1, 0},         {0.3333333f, 3, 1, 1}, {0.66f, 3, 1, 1}, {0.67f, 3, 1, 2},
        {1.0f, 3, 1, 2},         {0.5f, 3, 2, 0},       {0.99f, 3, 2, 2}, {1.0f, 3, 2, 2},
        {1.5f, 3, 1, 2},         {-1.0f, 3, 1, 0},      {0.5f, 0, 1, 0},  {0.5f, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Animate::frameIndexAt(c.t, c.frames, c.loops), c.index) << c.t << " " << c.frames << " " << c.loops;
    }
}

class AnimateOnSprite : public testing_support::EngineTest {
protected:
    // The director's step drains the pool: what the tests use is held here.
    AnimateOnSprite() {
        for (int i = 0; i < 3; ++i) {
            held.emplace_back(SpriteFrame::create(nullptr, Rect(static_cast<float>(i * 10), 0, 10, 10)));
            held.back()->setName("hit_00" + std::to_string(i + 1) + ".png");
            frames.push_back(held.back().get());
        }
        first = SpriteFrame::create(nullptr, Rect(0, 50, 5, 5));
        sprite = Sprite::createWithSpriteFrame(first.get());
        // The sprite has to be on stage or its actions would be paused; the destructor takes it
        // off again.
        sprite->onEnter();
    }
    ~AnimateOnSprite() override { sprite->onExit(); }

    std::string shown() const { return sprite->spriteFrame() ? sprite->spriteFrame()->name() : ""; }

    std::vector<engine::RefPtr<SpriteFrame>> held;
    // The same frames as plain pointers, the form in which the tests pass them to
    // Animation::create(). They stay valid because held owns them.
    std::vector<SpriteFrame*> frames;
    engine::RefPtr<SpriteFrame> first;
    engine::RefPtr<Sprite> sprite;
};

TEST_F(AnimateOnSprite, ShowsEachFrameForItsDelayAndEnds) {
    Animate* animate = Animate::create(Animation::create(frames, 0.1f));
    sprite->runAction(animate);
    std::vector<std::string> seen;
    // A frame's time includes its start but not its end, so the first step of 0.1 already lands on
    // the second frame. The third step completes the 0.3 s and keeps the last frame, and the
    // fourth finds no action left to change it.
    for (int frame = 0; frame < 4; ++frame) {
        director().step(0.1f);
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"hit_002.png", "hit_003.png", "hit_003.png", "hit_003.png"}));
    EXPECT_EQ(sprite->runningActionCount(), 0u) << "done and dropped after 0.3 s";
}

TEST_F(AnimateOnSprite, ShowsTheFirstFrameAtOnceAndCanPutTheOriginalBack) {
    Animation* animation = Animation::create(frames, 0.1f);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    sprite->runAction(animate);
    // A step of no time is enough to show the first frame. The 0.15 after it is half of the 0.3 s,
    // and half of three frames is 1.5, so the second one shows.
    director().step(0.0f);
    EXPECT_EQ(shown(), "hit_001.png");
    director().step(0.15f);
    EXPECT_EQ(shown(), "hit_002.png");
    // Stopping halfway triggers the restore: the sprite gets back the frame it showed when the run
    // began.
    sprite->stopAction(animate);
    EXPECT_EQ(sprite->spriteFrame(), first.get());
}

TEST_F(AnimateOnSprite, ReversePlaysBackwardsAndCloneStartsAfresh) {
    // This action is not run on a sprite, so nothing else would keep it alive through the director
    // steps before it is cloned at the end.
    engine::RefPtr<Animate> animate = Animate::create(Animation::create(frames, 0.1f));
    Animate* backwards = animate->reverse();
    ASSERT_NE(backwards, nullptr);
    EXPECT_FLOAT_EQ(backwards->duration(), 0.3f);
    sprite->runAction(backwards);
    director().step(0.0f);
    EXPECT_EQ(shown(), "hit_003.png");
    director().step(0.3f);
    EXPECT_EQ(shown(), "hit_001.png");
    EXPECT_EQ(animate->clone()->animation()->frames().size(), 3u);
}

TEST_F(AnimateOnSprite, ACloneCopiesEverySettingAndStandsAlone) {
    Animation* animation = Animation::create(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    const engine::RefPtr<Animate> copy = Animate::create(animation)->clone();
    Animation* cloned = copy->animation();
    ASSERT_NE(cloned, animation);
    ASSERT_EQ(cloned->frames().size(), 3u);
    // The clone has its own Animation object but shares the frames, hence the comparison by
    // pointer. Adding a frame to it below must leave the original at three.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(cloned->frames()[i].get(), frames[i]) << i;
    }
    EXPECT_EQ(cloned->delayPerFrame(), 0.1f);
    EXPECT_EQ(cloned->loops(), 2u);
    EXPECT_TRUE(cloned->restoresOriginalFrame());
    EXPECT_EQ(copy->duration(), animation->duration());
    cloned->addSpriteFrame(first.get());
    EXPECT_EQ(animation->frames().size(), 3u);
}

TEST_F(AnimateOnSprite, RefusesWhatItCannotPlay) {
    testing_support::LogCapture log;
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // A null among the frames does not void the animation: it is left out with a log message and
    // the other two remain in order.
    Animation* gappy = Animation::create({frames[0], nullptr, frames[2]}, 0.1f);
    EXPECT_EQ(gappy->frames().size(), 2u);
    EXPECT_TRUE(log.contains("a missing frame is left out")) << log.text();

    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->onEnter();
    node->runAction(Animate::create(gappy));
    director().step(0.1f);
    EXPECT_TRUE(log.contains("a frame animation runs on sprites only")) << log.text();
    node->onExit();

    sprite->runAction(Animate::create(Animation::create({}, 0.1f)));
    director().step(0.1f);
    EXPECT_EQ(sprite->spriteFrame(), first.get()) << "an empty animation leaves the sprite alone";
}

TEST_F(AnimateOnSprite, ASpriteDyingUnderItsAnimationIsSafe) {
    Sprite* doomed = Sprite::createWithSpriteFrame(first.get());
    // The director's step drains the pool, so this extra reference is what keeps the sprite alive
    // until the release() below.
    doomed->retain();
    Animation* animation = Animation::create(frames, 0.1f);
    // With the restore on, the run has a frame to put back when it ends, so a dying sprite is a
    // case where it could be reached too late.
    animation->setRestoreOriginalFrame(true);
    doomed->onEnter();
    doomed->runAction(Animate::create(animation));
    director().step(0.1f);
    doomed->onExit();
    doomed->release();
    drain();
    director().step(0.1f);
}

TEST_F(AnimateOnSprite, APictureChangedByHandGivesWayToTheFrameAtTheNextStep) {
    const struct Case {
        const char* change;
        std::function<void(Sprite&)> apply;
    } cases[] = {
        {"another frame", [this](Sprite& s) { s.setSpriteFrame(first.get()); }},
        {"the frame kept, its rectangle changed", [](Sprite& s) { s.setTextureRect(Rect(0, 50, 5, 5)); }},
    };
    for (const Case& c : cases) {
        Animate* animate = Animate::create(Animation::create(frames, 0.1f));
        sprite->runAction(animate);
        // Both steps together take 0.02 s, well inside the first frame's 0.1 s, so the index does
        // not change between them. An action that wrote to the sprite just on a change of index
        // would leave the picture altered by hand.
        director().step(0.01f);
        ASSERT_EQ(shown(), "hit_001.png") << c.change;
        c.apply(*sprite);
        director().step(0.01f);  // still the first frame's turn
        // The second case keeps the frame object and changes its rectangle, so the frame's name
        // alone could not show whether the picture was put right.
        EXPECT_TRUE(sprite->isFrameDisplayed(frames[0])) << c.change;
        EXPECT_EQ(sprite->textureRect(), frames[0]->rect()) << c.change;
        // Stopped before the next case starts its own, or two animations would write to one
        // sprite.
        sprite->stopAction(animate);
    }
}

}  // namespace
