/*
 * Checks one combined shake action against separate move and scale sequences by running both side
 * by side. The fixture puts two equal sprites under one action manager, so each update advances
 * both by the same time. A hit starts the actions from wherever the sprites stand and returns one
 * action of each kind, so that their ends can be compared as well. The tests vary the step
 * lengths, hit again in mid-shake and stop early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/sprites/Sprite.h"
#include "fort/building/Action_HitShake.h"
#include "support/EngineTest.h"

namespace {

using engine::Vec2;

// Seconds for one half, out or back, so a whole shake lasts 0.16.
constexpr float kHalf = 0.08f;

// One picture shaken by the two sequences a shake stands for, one by the
// shake: whatever the steps, they must stand, scale and end alike.
class ShakeBesideSequences : public testing_support::EngineTest {
protected:
    ShakeBesideSequences() {
        for (engine::RefPtr<engine::Sprite>* sprite : {&sequenced, &shaken}) {
            *sprite = engine::Sprite::create();
            (*sprite)->setActionManager(manager.get());
            (*sprite)->setPosition({100, 40});
            (*sprite)->setScale(1.5f);
            (*sprite)->onEnter();
        }
    }
    ~ShakeBesideSequences() override {
        sequenced->onExit();
        shaken->onExit();
    }

    // Both pictures are hit now, from where each stands; the ends to compare.
    std::vector<engine::RefPtr<engine::Action>> hit(float lift) {
        // The way back ends where the picture stands now, not at its first place. A hit in
        // mid-shake therefore settles on a displaced position and scale.
        const Vec2 at = sequenced->position();
        const float scale = sequenced->scaleX();
        sequenced->runAction(engine::Sequence::create(engine::MoveTo::create(kHalf, Vec2(at.x, at.y + lift)),
                                                      engine::MoveTo::create(kHalf, at)));
        engine::Action* scaling = sequenced->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kHalf, scale * 0.95f), engine::ScaleTo::create(kHalf, scale)));
        engine::Action* shake =
            shaken->runAction(fort::Action_HitShake::create(kHalf, shaken->position(), lift, shaken->scaleX()));
        // The counted references keep both actions alive after the manager has dropped them, so
        // isDone can still be asked at the end.
        return {scaling, shake};
    }

    void expectAlike(const char* when) const {
        // The comparison is exact, without a tolerance, so the shake's arithmetic must round just
        // as the sequences' does.
        EXPECT_EQ(shaken->position().x, sequenced->position().x) << when;
        EXPECT_EQ(shaken->position().y, sequenced->position().y) << when;
        EXPECT_EQ(shaken->scaleX(), sequenced->scaleX()) << when;
        EXPECT_EQ(shaken->scaleY(), sequenced->scaleY()) << when;
    }

    // Declared before the sprites, so it exists when the constructor hands it to them and is
    // destroyed after them.
    engine::RefPtr<engine::ActionManager> manager{engine::ActionManager::create()};
    engine::RefPtr<engine::Sprite> sequenced;
    engine::RefPtr<engine::Sprite> shaken;
};

TEST_F(ShakeBesideSequences, StandsAndScalesAsTheSequencesAtEveryStep) {
    const struct Case {
        const char* name;
        std::vector<float> steps;
        int hitAgainAt;  // step before which a second hit lands; -1: none
    } cases[] = {
        {"game steps", std::vector<float>(14, 0.016f), -1},
        {"a step over the middle and one past the end", {0.05f, 0.05f, 0.1f}, -1},
        {"one step over both halves", {0.3f}, -1},
        {"a first step of nothing", {0.0f, 0.016f, 0.08f, 0.08f}, -1},
        {"hit again halfway", std::vector<float>(20, 0.016f), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::RefPtr<engine::Action>> ends = hit(10.5f);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // Six steps make 0.096 s, past the middle at 0.08, so this hit lands on the way back
            // while the first is still running. From here on the ends of the new actions count.
            if (static_cast<int>(i) == c.hitAgainAt) {
                ends = hit(3.25f);
            }
            manager->update(c.steps[i]);
            expectAlike(("step " + std::to_string(i)).c_str());
            ASSERT_EQ(ends[1]->isDone(), ends[0]->isDone()) << "step " << i;
        }
        EXPECT_TRUE(ends[1]->isDone());
        EXPECT_EQ(shaken->runningActionCount(), 0u);
    }
}

TEST_F(ShakeBesideSequences, CutShortItStaysWhereTheSequencesWouldHaveLeftIt) {
    hit(10.5f);
    manager->update(0.05f);
    // At 0.1 s the picture is a quarter of the way back, about 7.9 of the 10.5 still lifted. The
    // update after the stop must not move it.
    manager->update(0.05f);
    sequenced->stopAllActions();
    shaken->stopAllActions();
    manager->update(0.05f);
    expectAlike("after the stop");
    EXPECT_NE(shaken->position().y, 40.0f) << "left in mid-shake";
}

}  // namespace
