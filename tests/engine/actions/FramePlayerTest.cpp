/*
 * Holds a FramePlayer to the behaviour of the Animate action by feeding both the same steps and
 * comparing what their sprites show. The fixture has an action manager of its own, so time passes
 * for the action just when a test says so. The first test makes the comparison over a table of
 * delays, loops, restores and step lengths. The others use the player alone, to pin down what it
 * does off stage, after stop() and clear(), and when its sprite is destroyed during a run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/Animate.h"
#include "engine/actions/FramePlayer.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineTest.h"

namespace {

using engine::Animation;
using engine::Rect;
using engine::RefPtr;
using engine::Sprite;
using engine::SpriteFrame;

// Two sprites showing the same animation, one through the actions, one
// through a player: at every step they must show the same frame and agree
// on whether the run is over.
class PlayerBesideAction : public testing_support::EngineTest {
protected:
    PlayerBesideAction() {
        for (int i = 0; i < 3; ++i) {
            held.emplace_back(SpriteFrame::create(nullptr, Rect(static_cast<float>(i * 10), 0, 10, 10)));
            held.back()->setName("walk_" + std::to_string(i + 1));
            frames.push_back(held.back().get());
        }
        before = SpriteFrame::create(nullptr, Rect(0, 50, 5, 5));
        // Named, unlike a bare frame, so that shown() can tell a sprite that was left alone or
        // restored from one in mid-run.
        before->setName("before");
        for (RefPtr<Sprite>* sprite : {&acted, &played}) {
            *sprite = Sprite::createWithSpriteFrame(before.get());
            (*sprite)->setActionManager(manager.get());
            (*sprite)->onEnter();
        }
    }
    ~PlayerBesideAction() override {
        // Cleared first, since ending a run can still put the earlier frame back on the sprite.
        player.clear();
        acted->onExit();
        played->onExit();
    }

    static std::string shown(const Sprite& sprite) {
        return sprite.spriteFrame() ? sprite.spriteFrame()->name() : "";
    }

    // Starts both; the action is returned so that its end can be asked.
    engine::Action* start(Animation* animation, bool forever) {
        // The action gets a clone and the player the animation itself, so the two runs share no
        // Animation object and cannot agree merely by changing the same one.
        engine::Action* animate = engine::Animate::create(animation->clone());
        if (forever) {
            animate = engine::RepeatForever::create(static_cast<engine::ActionInterval*>(animate));
        }
        acted->runAction(animate);
        player.play(played.get(), animation, forever);
        return animate;
    }

    void step(float dt) {
        manager->update(dt);
        player.step(dt);
    }

    std::vector<RefPtr<SpriteFrame>> held;
    std::vector<SpriteFrame*> frames;
    RefPtr<SpriteFrame> before;
    // Initialised here, before the constructor body runs, because the body already hands it to
    // both sprites.
    RefPtr<engine::ActionManager> manager{engine::ActionManager::create()};
    RefPtr<Sprite> acted;
    RefPtr<Sprite> played;
    engine::FramePlayer player;
};

TEST_F(PlayerBesideAction, ShowsWhatTheActionShowsAtEveryStep) {
    const struct Case {
        const char* name;
        float delay;
        unsigned loops;
        bool restores;
        bool forever;
        // With 3 frames of 0.1 s a run lasts 0.3 s. Thirty steps of 0.016 make 0.48 s, so the end
        // falls inside the table: step 18 brings 0.288 and step 19 brings 0.304. In the case of
        // long steps, 0.05 and 0.35 make 0.4, one whole round and 0.1 of the next. Frames of no
        // time check that neither side depends on dividing by the duration.
        std::vector<float> steps;
    } cases[] = {
        {"a game step that does not divide the frames", 0.1f, 1, false, false, std::vector<float>(30, 0.016f)},
        {"looped over many rounds", 0.1f, 1, false, true, std::vector<float>(100, 0.016f)},
        {"a step longer than a whole round", 0.1f, 1, false, true, {0.05f, 0.35f, 0.7f, 0.016f, 0.31f}},
        {"two loops in one run", 0.07f, 2, false, false, std::vector<float>(30, 0.016f)},
        {"the frame from before put back", 0.1f, 1, true, false, {0.0f, 0.1f, 0.15f, 0.2f}},
        {"put back at every round", 0.1f, 1, true, true, {0.1f, 0.15f, 0.2f, 0.016f}},
        {"frames of no time", 0.0f, 1, false, false, {0.016f, 0.016f}},
        {"frames of no time, forever", 0.0f, 1, false, true, {0.016f, 0.016f, 0.5f}},
        {"a first step of nothing", 0.1f, 1, false, true, {0.0f, 0.0f, 0.1f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left its last frame on the sprites. Both go back to the same
        // picture, which is also the one that restoring runs have to return to.
        acted->setSpriteFrame(before.get());
        played->setSpriteFrame(before.get());
        Animation* animation = Animation::create(frames, c.delay, c.loops);
        animation->setRestoreOriginalFrame(c.restores);
        engine::Action* action = start(animation, c.forever);
        // The manager drops the action when it is done, and isDone() is still asked at the steps
        // after that.
        const RefPtr<engine::Action> kept(action);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            step(c.steps[i]);
            ASSERT_EQ(shown(*played), shown(*acted)) << "step " << i;
            ASSERT_EQ(player.isDone(), action->isDone()) << "step " << i;
        }
        acted->stopAllActions();
        player.clear();
        // Stopping the action and clearing the player must have the same effect on the picture:
        // either both put the earlier frame back or both leave the current one.
        EXPECT_EQ(shown(*played), shown(*acted)) << "after the stop";
    }
}

TEST_F(PlayerBesideAction, WaitsOffStageAsTheActionDoes) {
    played->onExit();
    player.play(played.get(), Animation::create(frames, 0.1f), false);
    player.step(0.25f);
    EXPECT_EQ(shown(*played), "before");
    EXPECT_FALSE(player.isDone());
    played->onEnter();
    // Just this 0.25 counts, which is 2.5 frames and shows the third. Had the 0.25 spent off stage
    // counted as well, the total of 0.5 would have ended the run; instead the 0.1 below is what
    // takes it past 0.3.
    player.step(0.25f);
    EXPECT_EQ(shown(*played), "walk_3");
    player.step(0.1f);
    EXPECT_TRUE(player.isDone());
}

TEST_F(PlayerBesideAction, AStoppedRunKeepsItsAnswerAndAClearedOneHasNone) {
    player.play(played.get(), Animation::create(frames, 0.1f), false);
    player.step(0.3f);
    ASSERT_TRUE(player.isDone());
    player.stop();
    EXPECT_TRUE(player.hasAnimation());
    EXPECT_TRUE(player.isDone()) << "as an action kept after its end";

    // Playing again replaces the finished run, and with it the answer of isDone(). This run is
    // stopped after 0.1 of its 0.3 s, so it stays unfinished, although the 0.5 that follows would
    // have been enough to end it.
    player.play(played.get(), Animation::create(frames, 0.1f), false);
    player.step(0.1f);
    player.stop();
    player.step(0.5f);
    EXPECT_EQ(shown(*played), "walk_2") << "a stopped run does not advance";
    EXPECT_FALSE(player.isDone());

    player.clear();
    EXPECT_FALSE(player.hasAnimation());
    EXPECT_FALSE(player.isDone());
}

TEST_F(PlayerBesideAction, ASpriteThatDiesEndsTheRunWithoutBeingTouched) {
    for (const bool restores : {false, true}) {
        SCOPED_TRACE(restores ? "the frame from before to put back" : "nothing to put back");
        // A sprite made for this test, since the fixture holds its own two and they could not die
        // here.
        RefPtr<Sprite> doomed = Sprite::createWithSpriteFrame(before.get());
        doomed->setActionManager(manager.get());
        doomed->onEnter();
        Animation* animation = Animation::create(frames, 0.1f);
        animation->setRestoreOriginalFrame(restores);
        player.play(doomed.get(), animation, true);
        player.step(0.15f);
        ASSERT_EQ(shown(*doomed), "walk_2");
        doomed->onExit();
        const engine::WeakPtr<Sprite> watch(doomed.get());
        // The sprite goes once this reference and the one left in the pool by its creation are
        // both gone, hence the reset and then the drain.
        doomed.reset();
        drain();
        ASSERT_FALSE(watch) << "the sprite is gone";
        // Under the address sanitizer a touch of the dead sprite fails here.
        player.step(0.1f);
        EXPECT_TRUE(player.hasAnimation());
        EXPECT_FALSE(player.isDone()) << "a run played forever is never done";
        // With the restore on, stopping would put the earlier frame back, so this call as well as
        // the step above has to notice that there is no sprite any more.
        player.stop();
        player.clear();
        EXPECT_FALSE(player.hasAnimation());
    }
}

}  // namespace
