/*
 * Puts actions on nodes, advances time by hand and checks positions, action counts and targets
 * afterwards. Most nodes come from stagedNode(), which puts them on stage and holds them until
 * TearDown() takes them off again. Time moves mostly through update() on the director's own
 * manager, so that one call is one step of a known length. Two local subclasses stand in where the
 * stock classes show too little: one manager that scales the time it is given, and one action that
 * records the order in which targets are stepped.
 */
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

class ActionManagerTest : public testing_support::EngineTest {
protected:
    // A node on stage, so that its actions are not paused.
    Node* stagedNode() {
        // The node goes into m_staged before it is handed out, so the raw pointer the test gets
        // stays valid when the autorelease pool is drained. Its onEnter() is matched by the
        // onExit() in TearDown().
        Node* node = Node::create();
        node->onEnter();
        m_staged.emplace_back(node);
        return node;
    }
    void TearDown() override {
        for (const auto& node : m_staged) {
            node->onExit();
        }
    }
    ActionManager& manager() { return *director().actionManager(); }

private:
    std::vector<RefPtr<Node>> m_staged;
};

// Advances its actions at a multiple of the time it is given.
class FastForward : public ActionManager {
public:
    static FastForward* create(float factor) {
        auto* manager = autoreleased(new FastForward());
        manager->m_factor = factor;
        return manager;
    }
    // Scaling happens before the base class sees the time, so the actions need no knowledge of it:
    // a step of 0.25 at factor 2 reaches them as 0.5.
    void update(float dt) override { ActionManager::update(dt * m_factor); }

private:
    float m_factor = 1;
};

TEST_F(ActionManagerTest, ASubclassChangesThePaceOfItsNodesOnly) {
    Node* fast = stagedNode();
    Node* normal = stagedNode();
    // Held here because the director's step below drains the pool, and the manager is still
    // updated after that.
    const RefPtr<FastForward> manager(FastForward::create(2));
    // Set before runAction(), so that the move is registered with this manager and not with the
    // director's.
    fast->setActionManager(manager.get());
    fast->runAction(MoveBy::create(1, {10, 0}));
    normal->runAction(MoveBy::create(1, {10, 0}));

    director().step(0.25f);  // the director knows nothing of the other manager
    EXPECT_EQ(fast->position().x, 0);
    EXPECT_EQ(normal->position().x, 2.5f);
    // 0.25 at factor 2 is half of the one-second move, hence 5. The next update adds 1.0 and would
    // reach 1.5 s, but the move ends at its full 10 and is dropped.
    manager->update(0.25f);
    EXPECT_EQ(fast->position().x, 5);
    manager->update(0.5f);
    EXPECT_EQ(fast->position().x, 10);
    EXPECT_EQ(fast->runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, DoneActionsAreStoppedAndDroppedButAKeptOneCanRunAgain) {
    Node* node = stagedNode();
    // The manager lets go of an action once it is done. This reference keeps the object alive so
    // that it can be asked and run again.
    const RefPtr<Action> kept(MoveBy::create(0.5f, {4, 0}));
    node->runAction(kept.get());
    EXPECT_EQ(kept->target(), node);
    manager().update(0.25f);
    EXPECT_FALSE(kept->isDone());
    manager().update(0.25f);
    EXPECT_TRUE(kept->isDone());
    EXPECT_EQ(kept->target(), nullptr);
    EXPECT_EQ(node->runningActionCount(), 0u);

    node->runAction(kept.get());  // plays once more, from where the node is
    EXPECT_FALSE(kept->isDone());
    manager().update(0.5f);
    // The first run ended at 4 and the second adds its 4 to that. Were the old start position
    // kept, the node would end at 4 again.
    EXPECT_EQ(node->position().x, 8);
}

TEST_F(ActionManagerTest, ActionsStartedDuringAnUpdateStepFromTheNextOne) {
    Node* node = stagedNode();
    Node* other = stagedNode();
    // The call-back runs in the middle of the manager's update and adds one action to the node
    // being stepped and one to a node that had none, so both the current action list and the list
    // of targets grow during the walk. Neither new move may get the running 0.5; the next update
    // then gives each half of its 4.
    node->runAction(CallFunc::create([&] {
        node->runAction(MoveBy::create(1, {4, 0}));
        other->runAction(MoveBy::create(1, {4, 0}));
    }));
    manager().update(0.5f);
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(other->position().x, 0);
    manager().update(0.5f);
    EXPECT_EQ(node->position().x, 2);
    EXPECT_EQ(other->position().x, 2);
}

TEST_F(ActionManagerTest, ActionsRemovedDuringAnUpdateAreNotSteppedAgain) {
    Node* first = stagedNode();
    Node* second = stagedNode();
    Action* later = MoveBy::create(1, {4, 0});
    Action* laterElsewhere = MoveBy::create(1, {4, 0});
    // This action is added first and so runs before the others. It removes a later action of the
    // same node, whose list is being walked, and empties another node whose turn has not come. Had
    // either move still been stepped, its x would be 2.
    first->runAction(CallFunc::create([&] {
        first->stopAction(later);
        second->stopAllActions();
    }));
    first->runAction(later);
    second->runAction(laterElsewhere);
    manager().update(0.5f);
    EXPECT_EQ(first->position().x, 0);
    EXPECT_EQ(second->position().x, 0);
    EXPECT_EQ(first->runningActionCount(), 0u);
    EXPECT_EQ(second->runningActionCount(), 0u);
}

TEST_F(ActionManagerTest, TagsFindAndStopTheFirstActionWithTheTag) {
    Node* node = stagedNode();
    Action* a = MoveBy::create(1, {1, 0});
    Action* b = MoveBy::create(1, {0, 1});
    a->setTag(7);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->actionByTag(7), a);
    EXPECT_EQ(node->actionByTag(8), nullptr);
    // Both actions carry tag 7. The stop takes just the one that was added first, after which the
    // same lookup finds the second.
    node->stopActionByTag(7);
    EXPECT_EQ(node->actionByTag(7), b);
    EXPECT_EQ(node->runningActionCount(), 1u);
}

TEST_F(ActionManagerTest, RefusesToRunOneActionTwiceOnANode) {
    const testing_support::LogCapture log;
    Node* node = stagedNode();
    Action* move = MoveBy::create(1, {4, 0});
    node->runAction(move);
    node->runAction(move);
    EXPECT_EQ(node->runningActionCount(), 1u);
    EXPECT_TRUE(log.contains("already runs")) << log.text();
    // A move registered twice would receive 0.5 twice in this update and end at 4; a position of 2
    // shows it was stepped once.
    manager().update(0.5f);
    EXPECT_EQ(node->position().x, 2);
}

TEST_F(ActionManagerTest, AnEffectMayAdvanceARunningActionByHand) {
    Node* node = stagedNode();
    // The step by hand comes after runAction(), because the action needs its target first. Its
    // 0.25 and the manager's 0.25 add up to half of the move, so 8 gives 4.
    auto* move = static_cast<ActionInterval*>(node->runAction(MoveBy::create(1, {8, 0})));
    move->step(0.25f);  // put off its phase, as effects do
    manager().update(0.25f);
    EXPECT_EQ(node->position().x, 4);
}

TEST_F(ActionManagerTest, ANodeThatDiesTakesItsActionsAway) {
    WeakPtr<Action> weak;
    {
        // Made without stagedNode(), which would hold a reference and keep the node alive through
        // the drain.
        Node* node = Node::create();
        weak = node->runAction(MoveBy::create(1, {1, 0}));
        drain();  // the node dies, never having been on stage
    }
    EXPECT_FALSE(weak);
    // One more update checks that the manager has no entry left that would lead it to the dead
    // node.
    manager().update(0.5f);
}

// Notes its number at every step; never done.
class Probe : public Action {
public:
    // The list is borrowed, not owned: it has to outlive every update that can still step the
    // probe. A clone writes to the same list.
    static Probe* create(int id, std::vector<int>* steps) {
        auto* probe = autoreleased(new Probe());
        probe->m_id = id;
        probe->m_steps = steps;
        return probe;
    }
    Probe* clone() const override { return create(m_id, m_steps); }
    bool isDone() const override { return false; }
    void step(float) override { m_steps->push_back(m_id); }

private:
    int m_id = 0;
    std::vector<int>* m_steps = nullptr;
};

// Few targets are looked up by a scan, many through an index: both must keep
// the order of arrival and find every target again after others have left.
TEST_F(ActionManagerTest, TargetsKeepTheirOrderAndAreFoundAfterOthersLeave) {
    for (const int count : {3, 7, 8, 9, 20}) {
        SCOPED_TRACE(count);
        std::vector<int> steps;
        std::vector<Node*> nodes;
        for (int i = 0; i < count; ++i) {
            nodes.push_back(stagedNode());
            nodes.back()->runAction(Probe::create(i, &steps))->setTag(i);
        }
        std::vector<int> expected;
        // Takes out every third target, from the middle of the order, so that the remaining ones
        // have to close up. With 7 nodes, 1 and 4 leave and 0, 2, 3, 5, 6 remain.
        for (int i = 0; i < count; ++i) {
            if (i % 3 == 1) {
                nodes[static_cast<std::size_t>(i)]->stopAllActions();
            } else {
                expected.push_back(i);
            }
        }
        for (int i = 0; i < count; i += 3) {  // a second action on a target stays with it
            nodes[static_cast<std::size_t>(i)]->runAction(Probe::create(100 + i, &steps));
        }
        for (int i = 1; i < count; i += 3) {  // a target that comes back goes to the end
            nodes[static_cast<std::size_t>(i)]->runAction(Probe::create(i, &steps))->setTag(i);
        }
        manager().update(0.1f);

        // Builds the order the update should have produced. For 7 nodes it is 0, 100, 2, 3, 103,
        // 5, 6, 106, 1, 4: survivors in their old places, each second action right after the first
        // on its target, and the returned targets last.
        std::vector<int> order;
        for (const int i : expected) {
            order.push_back(i);
            if (i % 3 == 0) {
                order.push_back(100 + i);
            }
        }
        for (int i = 1; i < count; i += 3) {
            order.push_back(i);
        }
        EXPECT_EQ(steps, order);
        for (int i = 0; i < count; ++i) {
            Node* const node = nodes[static_cast<std::size_t>(i)];
            EXPECT_EQ(node->runningActionCount(), i % 3 == 0 ? 2u : 1u) << i;
            ASSERT_NE(node->actionByTag(i), nullptr) << i;
            EXPECT_EQ(node->actionByTag(i)->target(), node) << i;
        }
        // The probes are never done and point to this round's list, which ends with the loop body.
        // They must be gone before the next round updates the manager.
        manager().removeAllActions();
    }
}

TEST_F(ActionManagerTest, RemoveAllActionsStopsEveryTarget) {
    for (const int count : {3, 20}) {
        SCOPED_TRACE(count);
        std::vector<Node*> nodes;
        // These references keep the actions readable after the manager has dropped them, so that
        // the cleared target can be checked on each.
        std::vector<RefPtr<Action>> actions;
        for (int i = 0; i < count; ++i) {
            nodes.push_back(stagedNode());
            actions.emplace_back(nodes.back()->runAction(MoveBy::create(1, {1, 0})));
            actions.emplace_back(nodes.back()->runAction(MoveBy::create(1, {0, 1})));
        }
        manager().removeAllActions();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->runningActionCount(), 0u) << i;
        }
        for (const RefPtr<Action>& action : actions) {
            EXPECT_EQ(action->target(), nullptr);
        }
    }
}

}  // namespace
