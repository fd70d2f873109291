/*
 * Plays actions by hand on bare nodes and compares what they leave there with worked numbers. Most
 * checks are table rows: a factory makes the action, a probe reads the affected property as
 * floats, and runCase starts the action on a fresh node and steps it through the listed times.
 * Timed and zero-length actions share that path. The ease curves are also checked as plain
 * functions, and reversible actions are run forward and back on one node. An action is always
 * started on its target before its first step.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/actions/EaseCurves.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class ActionArithmetic : public testing_support::EngineTest {};

using Values = std::vector<float>;
using Probe = std::function<Values(const Node&)>;

Values positionOf(const Node& n) { return {n.position().x, n.position().y}; }
Values scaleOf(const Node& n) { return {n.scaleX(), n.scaleY()}; }
// The angle is read as stored, not brought into one turn, so -30 and 330 differ here. That is how
// the turn to 330 can be seen passing -15 halfway and still ending on 330.
Values rotationOf(const Node& n) { return {n.rotation()}; }
Values opacityOf(const Node& n) { return {static_cast<float>(n.opacity())}; }
// Channels are whole numbers and fractions are dropped: halfway from 255 to 128 is 191.5 and reads
// 191.
Values colorOf(const Node& n) {
    return {static_cast<float>(n.color().r), static_cast<float>(n.color().g), static_cast<float>(n.color().b)};
}

// The time is what this step adds, not the total so far: 0, 0.5 and 0.5 end a one-second action.
struct Step {
    float dt;
    Values expected;
};

// An empty prepare leaves the node at its defaults: scale 1, angle 0, full opacity and white.
struct Case {
    std::string name;
    std::function<void(Node&)> prepare;
    std::function<FiniteTimeAction*()> make;
    Probe probe;
    // The first step is dt 0 (progress 0); the action is done after the last.
    std::vector<Step> steps;
};

void expectValues(const Values& actual, const Values& expected, const std::string& what) {
    // Differing sizes end the comparison here, before the loop could read past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        // The tolerance absorbs float rounding but is far too small to hide a half, so 127.5 does
        // not pass for 127.
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " value " << i;
    }
}

void runCase(const Case& c) {
    const RefPtr<Node> node(Node::create());
    if (c.prepare) {
        c.prepare(*node);
    }
    // The action is stepped directly, without a running scene, so this pointer holds it for the
    // whole case.
    const RefPtr<FiniteTimeAction> action(c.make());
    action->startWithTarget(node.get());
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        // An action that finishes early fails here, so only the last step of a case may reach the
        // end of the duration.
        EXPECT_FALSE(action->isDone()) << c.name << " before step " << i;
        action->step(c.steps[i].dt);
        expectValues(c.probe(*node), c.steps[i].expected, c.name + " step " + std::to_string(i));
    }
    EXPECT_TRUE(action->isDone()) << c.name;
}

TEST_F(ActionArithmetic, StartMiddleAndEndOfEachAction) {
    // The inner lambda copies x and y, since it is called after this one has returned.
    const auto at = [](float x, float y) { return [x, y](Node& n) { n.setPosition(x, y); }; };
    // The jump makes two hops of height 40: at a quarter it is at the first peak, x 10 + 25 = 35
    // and y 5 + 40 = 45, and at half it has landed, on 60 and 10. The curves weigh their points
    // 1/8, 3/8, 3/8 and 1/8 at half time: x moves 37.5 + 12.5 = 50 and y 37.5 + 37.5 = 75, from
    // (10, 10) to (60, 85). The absolute form gives the same path because its points are shifted
    // by the start.
    const std::vector<Case> cases = {
        {"move by", at(1, 2), [] { return MoveBy::create(1, {10, 20}); }, positionOf,
         {{0, {1, 2}}, {0.5f, {6, 12}}, {0.5f, {11, 22}}}},
        {"move to", at(1, 2), [] { return MoveTo::create(1, {11, 22}); }, positionOf,
         {{0, {1, 2}}, {0.5f, {6, 12}}, {0.5f, {11, 22}}}},
        {"scale to", nullptr, [] { return ScaleTo::create(1, 2, 3); }, scaleOf,
         {{0, {1, 1}}, {0.5f, {1.5f, 2}}, {0.5f, {2, 3}}}},
        {"scale by", [](Node& n) { n.setScale(2); }, [] { return ScaleBy::create(1, 2, 3); }, scaleOf,
         {{0, {2, 2}}, {0.5f, {3, 4}}, {0.5f, {4, 6}}}},
        {"rotate to", nullptr, [] { return RotateTo::create(1, 90); }, rotationOf,
         {{0, {0}}, {0.5f, {45}}, {0.5f, {90}}}},
        {"rotate to the short way, ending on the angle asked", nullptr, [] { return RotateTo::create(1, 330); },
         rotationOf, {{0, {0}}, {0.5f, {-15}}, {0.5f, {330}}}},
        {"rotate to across the half turn", [](Node& n) { n.setRotation(170); },
         [] { return RotateTo::create(1, -170); }, rotationOf, {{0, {170}}, {0.5f, {180}}, {0.5f, {-170}}}},
        {"rotate by", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(1, 90); }, rotationOf,
         {{0, {10}}, {0.5f, {55}}, {0.5f, {100}}}},
        {"fade to", nullptr, [] { return FadeTo::create(1, 55); }, opacityOf,
         {{0, {255}}, {0.5f, {155}}, {0.5f, {55}}}},
        {"fade out from where it stands", [](Node& n) { n.setOpacity(200); }, [] { return FadeOut::create(1); },
         opacityOf, {{0, {200}}, {0.5f, {100}}, {0.5f, {0}}}},
        {"fade in truncates", [](Node& n) { n.setOpacity(0); }, [] { return FadeIn::create(1); }, opacityOf,
         {{0, {0}}, {0.5f, {127}}, {0.5f, {255}}}},
        {"tint to", nullptr, [] { return TintTo::create(1, {0, 128, 255}); }, colorOf,
         {{0, {255, 255, 255}}, {0.5f, {127, 191, 255}}, {0.5f, {0, 128, 255}}}},
        {"jump by: peaks mid-hop, lands between hops", at(10, 0),
         [] { return JumpBy::create(1, {100, 20}, 40, 2); }, positionOf,
         {{0, {10, 0}}, {0.25f, {35, 45}}, {0.25f, {60, 10}}, {0.5f, {110, 20}}}},
        {"bezier by", at(10, 10), [] { return BezierBy::create(1, {{0, 100}, {100, 100}, {100, 0}}); }, positionOf,
         {{0, {10, 10}}, {0.5f, {60, 85}}, {0.5f, {110, 10}}}},
        {"bezier to", at(10, 10), [] { return BezierTo::create(1, {{10, 110}, {110, 110}, {110, 10}}); },
         positionOf, {{0, {10, 10}}, {0.5f, {60, 85}}, {0.5f, {110, 10}}}},
        {"delay changes nothing", at(3, 4), [] { return DelayTime::create(1); }, positionOf,
         {{0, {3, 4}}, {0.75f, {3, 4}}, {0.25f, {3, 4}}}},
        {"a step past the end stops at the end", at(0, 0), [] { return MoveBy::create(1, {8, 0}); }, positionOf,
         {{0.5f, {4, 0}}, {7, {8, 0}}}},
    };
    for (const Case& c : cases) {
        runCase(c);
    }
}

TEST_F(ActionArithmetic, ZeroDurationCompletesOnTheFirstStep) {
    int calls = 0;
    // Each case has a single step that must both reach the end values and finish the action. A
    // length of 0 or below counts as complete at once, even for a step of 0, so progress must not
    // come from dividing by it. Three repeats of 2 therefore add up to 6 in one step.
    const std::vector<Case> cases = {
        {"move to", nullptr, [] { return MoveTo::create(0, {5, 6}); }, positionOf, {{0.016f, {5, 6}}}},
        {"move by with a negative duration", nullptr, [] { return MoveBy::create(-1, {5, 6}); }, positionOf,
         {{0, {5, 6}}}},
        {"fade to", nullptr, [] { return FadeTo::create(0, 9); }, opacityOf, {{0.016f, {9}}}},
        {"eased", nullptr, [] { return EaseSineIn::create(ScaleTo::create(0, 3)); }, scaleOf, {{0.016f, {3, 3}}}},
        {"sequence of instant parts", nullptr,
         [&] {
             return Sequence::create(MoveBy::create(0, {1, 0}), CallFunc::create([&] { ++calls; }),
                                     MoveBy::create(0, {0, 1}));
         },
         positionOf, {{0.016f, {1, 1}}}},
        {"repeat of nothing long", nullptr, [] { return Repeat::create(MoveBy::create(0, {2, 0}), 3); }, positionOf,
         {{0.016f, {6, 0}}}},
    };
    for (const Case& c : cases) {
        runCase(c);
    }
    // The callback sits between two instant moves and must run exactly once, neither skipped nor
    // repeated, when all three parts finish in the same step.
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionArithmetic, EaseCurvesAreExactAtTheEndsAndBendTheMiddle) {
    struct Row {
        std::string name;
        std::function<float(float)> curve;
        float quarter;
        float half;
    };
    // Squaring gives 0.25 * 0.25 = 0.0625 on the way in, and 1 - 0.75 * 0.75 = 0.4375 on the way
    // out. The back curves leave the range on purpose, below 0 going in and above 1 going out, so
    // callers must not assume a result between 0 and 1.
    const std::vector<Row> rows = {
        {"sine in", ease::sineIn, 0.0761205f, 0.2928932f},
        {"sine out", ease::sineOut, 0.3826834f, 0.7071068f},
        {"sine in out", ease::sineInOut, 0.1464466f, 0.5f},
        {"power in 2", [](float t) { return ease::powerIn(t, 2); }, 0.0625f, 0.25f},
        {"power out 2", [](float t) { return ease::powerOut(t, 2); }, 0.4375f, 0.75f},
        {"back in", ease::backIn, -0.0641366f, -0.0876975f},
        {"back out", ease::backOut, 0.8174097f, 1.0876975f},
    };
    for (const Row& r : rows) {
        // The ends are compared exactly, without a tolerance, so that an eased action starts and
        // finishes on its very values.
        EXPECT_EQ(r.curve(0), 0.0f) << r.name;
        EXPECT_EQ(r.curve(1), 1.0f) << r.name;
        EXPECT_NEAR(r.curve(0.25f), r.quarter, 1e-6) << r.name;
        EXPECT_NEAR(r.curve(0.5f), r.half, 1e-6) << r.name;
    }
}

TEST_F(ActionArithmetic, AnEaseBendsTheInnerActionsProgress) {
    const RefPtr<Node> node(Node::create());
    const RefPtr<ActionInterval> eased(EaseSineOut::create(MoveBy::create(2, {100, 0})));
    eased->startWithTarget(node.get());
    // One second of two is half way, and the sine of 45 degrees puts the node at 70.71 of 100
    // instead of 50.
    eased->step(1);
    EXPECT_NEAR(node->position().x, 70.71068f, 1e-3);
    eased->step(1);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_TRUE(eased->isDone());
}

TEST_F(ActionArithmetic, ReversesUndoWhatTheyReverse) {
    struct Row {
        std::string name;
        std::function<FiniteTimeAction*()> make;
        Probe probe;
    };
    const std::vector<Row> rows = {
        {"move by", [] { return MoveBy::create(1, {7, -3}); }, positionOf},
        {"scale by", [] { return ScaleBy::create(1, 2, 4); }, scaleOf},
        {"rotate by", [] { return RotateBy::create(1, 30); }, rotationOf},
        {"jump by", [] { return JumpBy::create(1, {9, 1}, 5, 3); }, positionOf},
        {"bezier by", [] { return BezierBy::create(1, {{1, 5}, {6, 5}, {8, 2}}); }, positionOf},
        {"fade out", [] { return FadeOut::create(1); }, opacityOf},
        {"eased sequence",
         [] { return EaseSineIn::create(Sequence::create(MoveBy::create(1, {3, 0}), MoveBy::create(1, {0, 4}))); },
         positionOf},
    };
    for (const Row& r : rows) {
        const RefPtr<Node> node(Node::create());
        // A start away from the origin shows up a reverse that returns to zero instead of to where
        // the node was.
        node->setPosition(10, 10);
        const Values before = r.probe(*node);
        const RefPtr<FiniteTimeAction> forward(r.make());
        // The reverse is made before the forward action has started, so it can rest only on the
        // values given at creation.
        const RefPtr<FiniteTimeAction> back(forward->reverse());
        ASSERT_TRUE(back) << r.name;
        EXPECT_EQ(back->duration(), forward->duration()) << r.name;
        // Order matters: the reverse starts from where the forward action left the node. Each runs
        // its whole length in one step.
        for (FiniteTimeAction* action : {forward.get(), back.get()}) {
            action->startWithTarget(node.get());
            action->step(action->duration());
        }
        expectValues(r.probe(*node), before, r.name);
    }
    // A null reverse means there is none: a move to a fixed point does not know where it will
    // start, and a scale by 0 has no factor that undoes it.
    EXPECT_EQ(RefPtr<FiniteTimeAction>(MoveTo::create(1, {1, 1}))->reverse(), nullptr);
    EXPECT_EQ(RefPtr<FiniteTimeAction>(ScaleBy::create(1, 0))->reverse(), nullptr);
}

}  // namespace
