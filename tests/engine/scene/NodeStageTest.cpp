/*
 * Checks what happens to a node's timers and actions as it enters and leaves the stage. They run
 * only while the node is on stage and not paused; going off stage holds them, and removal with
 * cleanup drops them. The tests call onEnter and onExit on the root themselves, in place of a
 * running scene, and move time with director steps, counting ticks and reading how far a MoveBy
 * has come.
 */
#include <string>
#include <vector>

#include "engine/actions/MoveBy.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class NodeStage : public testing_support::EngineTest {};

// Notes its stage changes in a shared log, and whether its parent was on
// stage at that moment (children enter after their parent and leave before it).
class Noting : public Node {
public:
    // The log is borrowed and must outlive the node's stage changes. It is null until set here, so
    // the node must not enter the stage earlier.
    static Noting* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = createInitialized<Noting>();
        node->m_name = name;
        node->m_log = log;
        return node;
    }
    void onEnter() override {
        // Noted before the base call, because that call brings the children on stage; noted after
        // it, the children would appear first in the log. onExit does the reverse for the same
        // reason.
        m_log->push_back("enter " + m_name + parentState());
        Node::onEnter();
    }
    void onExit() override {
        Node::onExit();
        m_log->push_back("exit " + m_name + parentState());
    }

private:
    std::string parentState() const {
        if (!parent()) {
            return "";
        }
        return parent()->isRunning() ? " (parent on)" : " (parent off)";
    }

    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

TEST_F(NodeStage, EnterGoesDownTheTreeAndExitComesBackUp) {
    std::vector<std::string> log;
    Node* root = Noting::create("root", &log);
    Node* a = Noting::create("a", &log);
    root->addChild(a);
    a->addChild(Noting::create("a1", &log));
    root->addChild(Noting::create("b", &log));

    root->onEnter();
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter a (parent on)", "enter a1 (parent on)",
                                             "enter b (parent on)"}));
    EXPECT_TRUE(a->isRunning());

    log.clear();
    // The root is already on stage, so addChild itself makes the new child enter.
    root->addChild(Noting::create("late", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"enter late (parent on)"}));

    log.clear();
    root->onExit();
    EXPECT_EQ(log, (std::vector<std::string>{"exit a1 (parent on)", "exit a (parent on)", "exit b (parent on)",
                                             "exit late (parent on)", "exit root"}));
    EXPECT_FALSE(a->isRunning());
}

TEST_F(NodeStage, OffStageNodesKeepTheirTimersAndActionsPaused) {
    const RefPtr<Node> parent(Node::create());
    Node* node = Node::create();
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    // Moves 4 units in 1 second, so a step of 0.25 seconds is worth 1 unit. The first step, taken
    // off stage, must not count towards it.
    node->runAction(MoveBy::create(1, {4, 0}));
    parent->addChild(node);
    director().step(0.25f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->position().x, 0);

    parent->onEnter();
    director().step(0.25f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->position().x, 1);
    parent->onExit();
}

TEST_F(NodeStage, RemovalWithoutCleanupPausesAndReAddingResumes) {
    const RefPtr<Node> parent(Node::create());
    parent->onEnter();
    // The test holds its own reference, since the parent gives up its one on removal.
    const RefPtr<Node> node(Node::create());
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    node->runAction(MoveBy::create(1, {4, 0}));
    parent->addChild(node.get());
    director().step(0.25f);

    // Passing false keeps the timer and the action, merely paused. The step taken while the node
    // is away is lost to both: after three steps there are 2 ticks and 2 units, not 3.
    parent->removeChild(node.get(), false);
    director().step(0.25f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->position().x, 1);

    parent->addChild(node.get());
    director().step(0.25f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(node->position().x, 2);
    parent->onExit();
}

TEST_F(NodeStage, RemovalWithCleanupStopsTheWholeSubtree) {
    const RefPtr<Node> parent(Node::create());
    parent->onEnter();
    const RefPtr<Node> node(Node::create());
    Node* grandchild = Node::create();
    node->addChild(grandchild);
    parent->addChild(node.get());
    for (Node* n : {node.get(), grandchild}) {
        n->schedule("tick", [](float) {});
        n->scheduleUpdate();
        n->runAction(MoveBy::create(1, {4, 0}));
    }
    // Cleanup is the default. It has to reach the grandchild too, which was never removed from its
    // own parent, and cover named timers, the update call and actions alike.
    parent->removeChild(node.get());
    for (Node* n : {node.get(), grandchild}) {
        EXPECT_FALSE(n->isScheduled("tick"));
        EXPECT_FALSE(n->scheduler()->hasUpdate(n));
        EXPECT_EQ(n->runningActionCount(), 0u);
    }
    // The node may be used again: new timers start paused until it is back on stage.
    int ticks = 0;
    node->schedule("again", [&](float) { ++ticks; });
    director().step(0.25f);
    EXPECT_EQ(ticks, 0);
    parent->addChild(node.get());
    director().step(0.25f);
    EXPECT_EQ(ticks, 1);
    parent->onExit();
}

TEST_F(NodeStage, ScheduleUpdateCallsTheVirtualUpdate) {
    class Counting : public Node {
    public:
        void update(float dt) override { total += dt; }
        float total = 0;
    };
    // The pool takes over the reference that comes with new, and the RefPtr holds another for the
    // length of the test.
    const RefPtr<Counting> node(autoreleased(new Counting()));
    node->onEnter();
    node->scheduleUpdate();
    director().step(0.25f);
    director().step(0.5f);
    node->unscheduleUpdate();
    director().step(1.0f);
    // 0.25 + 0.5; the last step comes after unscheduling and adds nothing. These fractions are
    // exact in binary, so plain equality works.
    EXPECT_EQ(node->total, 0.75f);
    node->onExit();
}

TEST_F(NodeStage, PausingOnRequestHoldsNewWorkToo) {
    const RefPtr<Node> node(Node::create());
    node->onEnter();
    // Paused before any work exists, so the timer and action added next must start out held. After
    // the resume only the second half second counts: one tick and 4 * 0.5 = 2 units.
    node->pauseTimersAndActions();
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; });
    node->runAction(MoveBy::create(1, {4, 0}));
    director().step(0.5f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->position().x, 0);
    node->resumeTimersAndActions();
    director().step(0.5f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(node->position().x, 2);
    node->onExit();
}

}  // namespace
