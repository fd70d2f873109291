/*
 * Tests that objects can be removed or replaced from inside callbacks without being used after
 * they die. Each test arranges a callback that drops a node or scene, runs a step, and then checks
 * through a WeakPtr when the object really went. Results are written to variables in the test, not
 * read from the node, since the node is gone by then. The pool's drain at the end of each step
 * sets the latest moment at which an autoreleased object with no other owner dies.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class Lifetime : public testing_support::EngineTest {
protected:
    // Puts a fresh scene on stage, replacing that of an earlier round. The zero-length step is
    // needed because a requested scene enters only at the next step; from then on the director
    // owns it, so the plain pointer stays usable while it runs.
    Scene* runScene() {
        Scene* scene = Scene::create();
        director().replaceScene(scene);
        director().step(0);
        return scene;
    }
};

// A node that takes itself out of the tree (dropping its last owner) from a
// callback and then goes on using itself.
class Leaver : public Node {
public:
    // Reads the node's own fields and its child after the removal. Tags 42 and 43 are set by the
    // test, so wrong values betray memory that has been reused.
    void leave() {
        removeFromParent();
        // The sanitizer catches any of this on a freed node.
        survived = parent() == nullptr && tag() == 42 && childCount() == 1 && children()[0]->tag() == 43;
        *outcome = survived;
    }
    void update(float) override { leave(); }

    bool survived = false;
    // Must be set before a callback fires. It points into the test because the node, and its own
    // flag with it, is freed before the result is read.
    bool* outcome = nullptr;
};

TEST_F(Lifetime, ANodeRemovedInsideItsOwnCallbackLivesUntilTheCallReturns) {
    struct Case {
        std::string name;
        std::function<void(Leaver&)> arrange;
    };
    // Each row reaches leave() by another route through the scheduler or the action manager. The
    // actions have a move after the call-back, so the sequence is left unfinished and must be
    // dropped rather than continued on a freed node.
    const std::vector<Case> cases = {
        {"per-frame update", [](Leaver& n) { n.scheduleUpdate(); }},
        {"interval timer", [](Leaver& n) { n.schedule("t", [&n](float) { n.leave(); }, 0.1f); }},
        {"one-shot delay", [](Leaver& n) { n.scheduleOnce("t", [&n](float) { n.leave(); }, 0.05f); }},
        {"action call-back", [](Leaver& n) {
             n.runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&n] { n.leave(); }),
                                          MoveBy::create(1, {5, 0})));
         }},
        {"action call-back with the node", [](Leaver& n) {
             n.runAction(Sequence::create(CallFuncN::create([](Node* self) { static_cast<Leaver*>(self)->leave(); }),
                                          MoveBy::create(1, {5, 0})));
         }},
    };
    for (const Case& c : cases) {
        Scene* scene = runScene();
        bool outcome = false;
        auto* leaver = autoreleased(new Leaver());
        leaver->outcome = &outcome;
        leaver->setTag(42);
        leaver->addChild(Node::create(), 0, 43);
        scene->addChild(leaver);
        c.arrange(*leaver);
        const WeakPtr<Node> weak(leaver);
        // Long enough for each case to fire: the interval is 0.1 s and the delays are 0.05 s.
        director().step(0.1f);
        EXPECT_TRUE(outcome) << c.name;
        EXPECT_FALSE(weak) << c.name;
        // With the node gone, a second step would trip over any timer or action still registered
        // for it.
        director().step(0.1f);
    }
}

TEST_F(Lifetime, ANodeDestroyedByAnotherNodesCallbackLosesItsPendingWork) {
    // The victim's action and timer come later in the same step than the
    // callback that destroys it: neither may run on the freed node.
    Scene* scene = runScene();
    Node* killer = Node::create();
    Node* victim = Node::create();
    scene->addChild(killer);
    scene->addChild(victim);
    int victimCalls = 0;
    // The captured victim pointer is good for this one step only, as the drain at its end frees
    // the node.
    killer->runAction(CallFunc::create([scene, victim] { scene->removeChild(victim); }));
    killer->schedule("kill", [scene, victim](float) { scene->removeChild(victim); }, 0);
    victim->runAction(Sequence::create(CallFunc::create([&] { ++victimCalls; })));
    victim->schedule("tick", [&](float) { ++victimCalls; }, 0);
    const WeakPtr<Node> weak(victim);
    director().step(0.1f);
    EXPECT_FALSE(weak);
    EXPECT_EQ(victimCalls, 0);
}

TEST_F(Lifetime, AutoreleasedObjectsLiveToTheEndOfTheStep) {
    runScene();
    WeakPtr<Node> made;
    bool aliveInTimer = false;
    // Only the address serves, as the identity of a target that is not a node; the value is never
    // read.
    const int key = 0;
    director().scheduler()->scheduleUpdate(ScheduleTarget::key(&key), 0, [&](float) {
        if (!made) {
            made = Node::create();
        }
    });
    // Timers run after the per-frame updates, so this looks at the node later in the very step
    // that made it, but before the drain.
    director().scheduler()->schedule(ScheduleTarget::key(&key), "later", [&](float) { aliveInTimer = bool(made); },
                                     0, 0);
    director().step(0.1f);
    EXPECT_TRUE(aliveInTimer);
    EXPECT_FALSE(made);
    // The callbacks capture locals by reference and the key is a local too, so they must not stay
    // registered beyond the test.
    director().scheduler()->unscheduleAll(ScheduleTarget::key(&key));
}

TEST_F(Lifetime, ASceneReplacedFromInsideItsOwnTimerFinishesTheCall) {
    Scene* scene = runScene();
    const WeakPtr<Scene> weak(scene);
    bool usable = false;
    scene->scheduleOnce("switch", [&, scene](float) {
        director().replaceScene(Scene::create());
        // The replacement is only a request, so the scene is still running here and the rest of
        // its callback may use it.
        usable = scene->isRunning();
    }, 0);
    director().step(0.1f);
    EXPECT_TRUE(usable);
    EXPECT_TRUE(weak);  // leaves at the next step
    director().step(0.1f);
    EXPECT_FALSE(weak);
}

}  // namespace
