/*
 * Steps sequences, spawns and repeats by chosen amounts and checks that positions, call-backs and
 * the end come out right however the time is cut. Most tests need no manager: they call
 * startWithTarget() once and then step() on the action directly. runSplits() does this for tables
 * of cases, building a fresh node, action and event list for each, so that no state carries over.
 * The test that stops an action from its own call-back goes through the director's manager,
 * because that is where the stop takes effect.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class CompositeAction : public testing_support::EngineTest {};

// After one step: where the node stands and what was called so far.
struct After {
    Vec2 position;
    // Cumulative: each entry lists everything called since the start, not just during its own
    // step.
    std::vector<std::string> events;
};

// steps and expected run in parallel by index, so they need the same length. The steps have to
// reach the action's full duration with the last one and not before, because runSplits() expects
// isDone() to turn true exactly there.
struct SplitCase {
    std::string name;
    std::vector<float> steps;
    std::vector<After> expected;
};

void runSplits(const std::function<FiniteTimeAction*(std::vector<std::string>&)>& make,
               const std::vector<SplitCase>& cases) {
    for (const SplitCase& c : cases) {
        // Declared before the action, and so destroyed after it, because the action's call-backs
        // hold a reference to this list.
        std::vector<std::string> events;
        const RefPtr<Node> node(Node::create());
        const RefPtr<FiniteTimeAction> action(make(events));
        action->startWithTarget(node.get());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            action->step(c.steps[i]);
            const std::string where = c.name + " step " + std::to_string(i);
            // Compared without a tolerance. The tables use halves and quarters, which floats
            // represent exactly, so another way of cutting the time may not cost even a rounding
            // error.
            EXPECT_EQ(node->position(), c.expected[i].position)
                << where << ": " << node->position().x << ", " << node->position().y;
            EXPECT_EQ(events, c.expected[i].events) << where;
            EXPECT_EQ(action->isDone(), i + 1 == c.steps.size()) << where;
        }
    }
}

CallFunc* note(std::vector<std::string>& events, const std::string& what) {
    // The list is captured by reference and has to outlive the action; the text is copied, since
    // the argument may be a temporary.
    return CallFunc::create([&events, what] { events.push_back(what); });
}

TEST_F(CompositeAction, SequenceSplitsTimeExactlyAcrossItsParts) {
    const auto make = [](std::vector<std::string>& events) {
        return Sequence::create(MoveBy::create(1, {10, 0}), note(events, "a"), MoveBy::create(1, {0, 10}),
                                note(events, "b"));
    };
    // The two moves take one second each and the notes take none. In the case across the middle,
    // 0.25 and 1.5 make 1.75: the first move is completed to 10, "a" is called, and 0.75 of the
    // second gives 7.5. A step that ends exactly at 1.0 has already called "a", and one that ends
    // at 2.0 has called "b".
    runSplits(make, {
        {"halves", {0.5f, 0.5f, 0.5f, 0.5f},
         {{{5, 0}, {}}, {{10, 0}, {"a"}}, {{10, 5}, {"a"}}, {{10, 10}, {"a", "b"}}}},
        {"one step crosses everything", {2.0f}, {{{10, 10}, {"a", "b"}}}},
        {"a step across the middle", {0.25f, 1.5f, 0.25f},
         {{{2.5f, 0}, {}}, {{10, 7.5f}, {"a"}}, {{10, 10}, {"a", "b"}}}},
        {"ending on a boundary starts the next part at 0", {1.0f, 1.0f}, {{{10, 0}, {"a"}}, {{10, 10}, {"a", "b"}}}},
    });
}

TEST_F(CompositeAction, AStepCrossingSeveralPartsFinishesEachOnTheWay) {
    // Every call-back sees the moves before it already at their ends.
    const RefPtr<Node> node(Node::create());
    std::vector<float> seen;
    const auto record = [&seen](Node* n) { seen.push_back(n->position().x); };
    const RefPtr<Sequence> sequence(Sequence::create(
        MoveBy::create(0.25f, {1, 0}), CallFuncN::create(record), DelayTime::create(0.25f),
        MoveBy::create(0.25f, {2, 0}), CallFuncN::create(record), MoveBy::create(1, {4, 0})));
    sequence->startWithTarget(node.get());
    // The first 0.75 s finish the move by 1, the delay and the move by 2, so the call-backs see 1
    // and then 3. The remaining 0.25 gives a quarter of the last move's 4, which makes 4 in all.
    sequence->step(1.0f);
    EXPECT_EQ(seen, (std::vector<float>{1, 3}));
    EXPECT_EQ(node->position(), Vec2(4, 0));  // a quarter into the last move
    sequence->step(0.75f);
    EXPECT_EQ(node->position(), Vec2(7, 0));
    EXPECT_TRUE(sequence->isDone());
}

TEST_F(CompositeAction, SpawnRunsSideBySideAndCallsOnce) {
    const auto make = [](std::vector<std::string>& events) {
        return Spawn::create(MoveBy::create(1, {10, 0}), Sequence::create(DelayTime::create(0.5f), note(events, "a")),
                             MoveBy::create(2, {0, 8}));
    };
    // The spawn lasts as long as its longest part, 2 s. After 0.5 the first move is at half and
    // the third at a quarter, so 10 and 8 give 5 and 2, and the delay has just run out. Parts that
    // end early keep their final state, and a step beyond the end adds nothing.
    runSplits(make, {
        {"quarters", {0.5f, 0.5f, 1.0f}, {{{5, 2}, {"a"}}, {{10, 4}, {"a"}}, {{10, 8}, {"a"}}}},
        {"at once", {3.0f}, {{{10, 8}, {"a"}}}},
    });
}

TEST_F(CompositeAction, RepeatFinishesEveryRound) {
    const auto make = [](std::vector<std::string>& events) {
        return Repeat::create(Sequence::create(MoveBy::create(0.5f, {1, 0}), note(events, "round")), 3);
    };
    const std::vector<std::string> one = {"round"};
    const std::vector<std::string> two = {"round", "round"};
    const std::vector<std::string> three = {"round", "round", "round"};
    // Each round starts from where the one before left the node, so the position grows by 1 per
    // round. A step of 0.75 finishes the first round, calls its note and goes halfway into the
    // second. At 1.5 the third round is completed and not started over.
    runSplits(make, {
        {"quarters", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
         {{{0.5f, 0}, {}}, {{1, 0}, one}, {{1.5f, 0}, one}, {{2, 0}, two}, {{2.5f, 0}, two}, {{3, 0}, three}}},
        {"rounds and a half", {0.75f, 0.75f}, {{{1.5f, 0}, one}, {{3, 0}, three}}},
        {"all rounds in one step", {1.5f}, {{{3, 0}, three}}},
    });
}

TEST_F(CompositeAction, RepeatForeverCarriesTheTimeLeftOver) {
    const RefPtr<Node> node(Node::create());
    int rounds = 0;
    const RefPtr<RepeatForever> forever(RepeatForever::create(
        Sequence::create(MoveBy::create(0.5f, {1, 0}), CallFunc::create([&] { ++rounds; }))));
    forever->startWithTarget(node.get());
    struct Row {
        float dt;
        float x;
        int rounds;
    };
    // A round takes 0.5 s and moves by 1, so x is twice the total time: 0.75, 1.5 and 2.75 give
    // 1.5, 3 and 5.5, with 1, 3 and 5 rounds finished. Dropping the remainder at the end of a
    // round would make x fall behind. A step of 0 starts no new round.
    const std::vector<Row> rows = {{0.75f, 1.5f, 1}, {0.75f, 3, 3}, {1.25f, 5.5f, 5}, {0, 5.5f, 5}};
    for (const Row& r : rows) {
        forever->step(r.dt);
        EXPECT_EQ(node->position().x, r.x);
        EXPECT_EQ(rounds, r.rounds);
    }
    EXPECT_FALSE(forever->isDone());
}

TEST_F(CompositeAction, RepeatForeverOfNothingLongRunsOncePerStep) {
    const RefPtr<Node> node(Node::create());
    int calls = 0;
    const RefPtr<RepeatForever> forever(
        RepeatForever::create(Sequence::create(CallFunc::create([&] { ++calls; }))));
    forever->startWithTarget(node.get());
    // A round of no duration uses up none of the step, so carrying the rest over would repeat it
    // without end. One call per step is expected, whether the step is 0.1 or 5 seconds.
    forever->step(0.1f);
    forever->step(5.0f);
    EXPECT_EQ(calls, 2);
}

TEST_F(CompositeAction, StoppingFromInsideACallBackEndsTheWholeAction) {
    struct Row {
        std::string name;
        std::function<Action*(std::function<void(Node*)>)> make;
    };
    const std::vector<Row> rows = {
        {"sequence", [](auto stop) { return Sequence::create(CallFuncN::create(stop), MoveBy::create(1, {5, 0})); }},
        {"spawn", [](auto stop) { return Spawn::create(CallFuncN::create(stop), MoveBy::create(1, {5, 0})); }},
        {"repeat", [](auto stop) {
             return Repeat::create(Sequence::create(MoveBy::create(0.5f, {5, 0}), CallFuncN::create(stop)), 4);
         }},
        {"repeat forever", [](auto stop) {
             return RepeatForever::create(Sequence::create(MoveBy::create(0.5f, {5, 0}), CallFuncN::create(stop)));
         }},
    };
    for (const Row& r : rows) {
        Node* node = Node::create();
        node->onEnter();
        int stops = 0;
        node->runAction(r.make([&stops](Node* n) {
            ++stops;
            n->stopAllActions();
        }));
        // Long enough to cross several rounds in one step, so the repeats have to notice the stop
        // within the step or they would call again. The manager is updated directly because a
        // director step would drain the pool, and the node is still read below.
        director().actionManager()->update(3.0f);
        EXPECT_EQ(stops, 1) << r.name;
        EXPECT_EQ(node->runningActionCount(), 0u) << r.name;
        // In the two repeats the first round has moved the node by 5 when its call-back stops the
        // action; any part of a further round would go past that.
        EXPECT_LE(node->position().x, 5) << r.name;  // nothing moved after the stop
        node->onExit();
    }
}

TEST_F(CompositeAction, ReversedSpawnEndsItsPartsTogether) {
    const RefPtr<Node> node(Node::create());
    node->setPosition(10, 10);
    const RefPtr<Spawn> spawn(Spawn::create(MoveBy::create(1, {-10, 0}), MoveBy::create(2, {0, -10})));
    const RefPtr<Spawn> back(spawn->reverse());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->duration(), 2);
    spawn->startWithTarget(node.get());
    spawn->step(2);
    ASSERT_EQ(node->position(), Vec2(0, 0));
    back->startWithTarget(node.get());
    // The parts last 1 and 2 seconds. Played backwards, the short one has to start a second late
    // so that both end together. After one second y is therefore halfway at 5 while x is still 0;
    // starting both at once would have brought x to 10 already.
    back->step(1);
    EXPECT_EQ(node->position(), Vec2(0, 5));  // the short part waits its turn
    back->step(1);
    EXPECT_EQ(node->position(), Vec2(10, 10));
}

TEST_F(CompositeAction, MovesSideBySideAddUp) {
    const RefPtr<Node> node(Node::create());
    const RefPtr<Spawn> spawn(Spawn::create(MoveBy::create(1, {8, 0}), JumpBy::create(1, {0, 4}, 0, 1),
                                            BezierBy::create(1, {{0, 0}, {0, 0}, {0, 2}})));
    spawn->startWithTarget(node.get());
    spawn->step(0.5f);
    // The parts add their changes to the current position and do not write absolute ones, so this
    // shift survives: x ends at 8 + 100, and y at 4 from the jump plus 2 from the curve.
    node->setPosition(node->position() + Vec2(100, 0));  // moved by someone else meanwhile
    spawn->step(0.5f);
    EXPECT_EQ(node->position(), Vec2(108, 6));
}

TEST_F(CompositeAction, AClonedActionRunsOnAnotherNodeOnItsOwn) {
    std::vector<std::string> events;
    const RefPtr<Node> first(Node::create());
    const RefPtr<Node> second(Node::create());
    const RefPtr<FiniteTimeAction> original(
        Repeat::create(Sequence::create(MoveBy::create(1, {2, 0}), note(events, "round")), 2));
    const RefPtr<FiniteTimeAction> copy(original->clone());
    original->startWithTarget(first.get());
    copy->startWithTarget(second.get());
    // The original goes through one round of 2 and half of the next, giving 3 and one note. The
    // copy's 0.5 gives 1 and no note. Both call-backs write to the same list, so the single event
    // shows that the copy's progress is its own.
    original->step(1.5f);
    copy->step(0.5f);
    EXPECT_EQ(first->position(), Vec2(3, 0));
    EXPECT_EQ(second->position(), Vec2(1, 0));
    EXPECT_EQ(events, std::vector<std::string>{"round"});
    copy->step(1.5f);
    EXPECT_TRUE(copy->isDone());
    EXPECT_FALSE(original->isDone());
    EXPECT_EQ(second->position(), Vec2(4, 0));
}

TEST_F(CompositeAction, RefusesNullParts) {
    const testing_support::LogCapture log;
    EXPECT_EQ(Sequence::create(MoveBy::create(1, {}), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Spawn::create(static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    // Each of the five refusals logs exactly one line, so a second message for the same null would
    // fail here too.
    EXPECT_EQ(log.lines().size(), 5u);
}

}  // namespace
