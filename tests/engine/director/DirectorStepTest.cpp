/*
 * Pins down what one Director::step does and in which order. Scene changes are only requested by
 * runWithScene, replaceScene and end; the next step carries them out before actions, updates and
 * timers run, and the pool drains last. Most effects are observed through a shared list of strings
 * that scenes, nodes and callbacks append to, so a single comparison checks both what happened and
 * its order. Frame times are passed in by hand, which keeps the results exact.
 */
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "support/EngineTest.h"
#include "support/LogCapture.h"

namespace {

using namespace engine;

using Log = std::vector<std::string>;

class DirectorStep : public testing_support::EngineTest {
protected:
    // The scenes write to the log until they leave the stage.
    void TearDown() override { director().reset(); }

    // Written to through plain pointers by scenes and callbacks, so they must be gone before the
    // fixture is destroyed.
    Log log;
};

class LoggingScene : public Scene {
public:
    // The name and log are filled in after initialization, which is early enough because the hooks
    // that use them run only once the director brings the scene on or takes it off.
    static LoggingScene* create(const std::string& name, Log* log) {
        auto* scene = createInitialized<LoggingScene>();
        scene->m_name = name;
        scene->m_log = log;
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + " enters");
    }
    void onExit() override {
        // Leaving is noted before the base class acts and entering after it, so the entries
        // enclose the time the scene is fully on stage.
        m_log->push_back(m_name + " exits");
        Scene::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + " cleans up");
        Scene::cleanup();
    }

private:
    std::string m_name;
    Log* m_log = nullptr;
};

class LoggingNode : public Node {
public:
    void update(float) override { log->push_back("node update"); }
    Log* log = nullptr;
};

// Notes its death, which only the pool's drain brings.
class DiesInTheDrain : public Ref {
public:
    // Made autoreleased by the tests, so its log entry marks the point in the step where the pool
    // is emptied.
    explicit DiesInTheDrain(Log* log) : m_log(log) {}
    ~DiesInTheDrain() override { m_log->push_back("drain"); }

private:
    Log* m_log;
};

TEST_F(DirectorStep, OneStepRunsInItsFixedOrder) {
    Scene* scene = LoggingScene::create("scene", &log);
    auto* node = autoreleased(new LoggingNode());
    node->log = &log;
    scene->addChild(node);
    node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("action"); })));
    node->scheduleUpdate();
    node->scheduleOnce("timer", [&](float) { log.push_back("timer"); }, 0);
    // A service is no node, so it is identified by an address. Its priority of 10 places it after
    // the node's update.
    director().scheduler()->scheduleUpdate(ScheduleTarget::key(&log), 10, [&](float) { log.push_back("service"); });
    autoreleased(new DiesInTheDrain(&log));
    director().runWithScene(scene);
    // The scene has only been asked for; it is put on stage at the start of the step below.
    EXPECT_EQ(director().runningScene(), nullptr);

    director().step(0.125f);
    EXPECT_EQ(log, (Log{"scene enters", "action", "node update", "service", "timer", "drain"}));
    EXPECT_EQ(director().runningScene(), scene);
    EXPECT_EQ(director().totalFrames(), 1u);
    EXPECT_EQ(director().elapsedSeconds(), 0.125);
    // No node's removal will end this entry, so it is taken out by hand.
    director().scheduler()->unscheduleAll(ScheduleTarget::key(&log));
}

TEST_F(DirectorStep, TheTimeScaleSpeedsActionsAndTimersButNotTheClock) {
    const RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {8, 0}));
    int ticks = 0;
    node->schedule("tick", [&](float) { ++ticks; }, 0.5f);
    // Two steps of 0.25 s count as 1 s of scaled time: the one-second move completes at 8 and the
    // half-second timer fires twice. The director's own elapsed time adds up the unscaled 0.5 s.
    director().scheduler()->setTimeScale(2);
    director().step(0.25f);
    director().step(0.25f);
    EXPECT_EQ(node->position().x, 8);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director().elapsedSeconds(), 0.5);
}

TEST_F(DirectorStep, AReplacedSceneLeavesAtTheNextStep) {
    // Held weakly so that the test can see the scene die; the director's request keeps it alive
    // until it enters.
    WeakPtr<Scene> first = LoggingScene::create("first", &log);
    director().runWithScene(first.get());
    int ticks = 0;
    first->schedule("tick", [&](float) { ++ticks; });
    director().step(0.1f);

    director().replaceScene(LoggingScene::create("second", &log));
    EXPECT_EQ(director().runningScene(), first.get());
    director().step(0.1f);
    EXPECT_EQ(log, (Log{"first enters", "first exits", "first cleans up", "second enters"}));
    // The old scene leaves before the timers of the second step run, so its tick counts only the
    // first step.
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(first);
}

// A second request before any step replaces the first. The skipped scene never entered, so it gets
// no exit or cleanup call and simply dies.
TEST_F(DirectorStep, TheLastSceneAskedForWins) {
    WeakPtr<Scene> skipped = LoggingScene::create("skipped", &log);
    director().runWithScene(skipped.get());
    director().replaceScene(LoggingScene::create("kept", &log));
    director().step(0.1f);
    EXPECT_EQ(log, (Log{"kept enters"}));
    EXPECT_FALSE(skipped);
}

TEST_F(DirectorStep, RefusesANullSceneOrTheRunningOne) {
    const testing_support::LogCapture capture;
    Scene* scene = LoggingScene::create("only", &log);
    director().runWithScene(scene);
    director().step(0.1f);
    director().replaceScene(nullptr);
    // Accepting this would make the scene exit and enter again; the log below shows a single
    // entry.
    director().replaceScene(scene);
    director().step(0.1f);
    EXPECT_EQ(log, (Log{"only enters"}));
    EXPECT_EQ(capture.lines().size(), 2u) << capture.text();
}

TEST_F(DirectorStep, AStoppedAnimationOnlyDrainsThePool) {
    const RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    director().step(0.1f);
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {8, 0}));

    director().stopAnimation();
    autoreleased(new DiesInTheDrain(&log));
    director().step(0.5f);
    // The half second spent stopped moves nothing and counts no frame, nor is it caught up later:
    // after the restart one step of 0.5 s brings the node to 4, half of its move.
    EXPECT_EQ(node->position().x, 0);
    EXPECT_EQ(director().totalFrames(), 1u);
    EXPECT_EQ(log, (Log{"drain"}));

    director().startAnimation();
    director().step(0.5f);
    EXPECT_EQ(node->position().x, 4);
}

// The end is flagged at once, but the scene stays until the next step so that code still running
// in it is not cut off. That step takes the scene down without running the scheduler, hence no
// service call, and later steps do nothing more.
TEST_F(DirectorStep, EndTakesTheSceneDownAtTheNextStepAndStopsEverything) {
    director().runWithScene(LoggingScene::create("scene", &log));
    director().step(0.1f);
    int services = 0;
    director().scheduler()->scheduleUpdate(ScheduleTarget::key(&services), 0, [&](float) { ++services; });
    director().end();
    EXPECT_TRUE(director().hasEnded());
    EXPECT_NE(director().runningScene(), nullptr);
    director().step(0.1f);
    director().step(0.1f);
    EXPECT_EQ(log, (Log{"scene enters", "scene exits", "scene cleans up"}));
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(services, 0);
    EXPECT_EQ(director().totalFrames(), 1u);
}

TEST_F(DirectorStep, NegativeFrameTimesCountAsZero) {
    const RefPtr<Scene> scene(Scene::create());
    director().runWithScene(scene.get());
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {8, 0}));
    director().step(0.5f);
    // Taken at face value this would pull the node back to 2 and the elapsed time to 0.25.
    director().step(-0.25f);
    EXPECT_EQ(node->position().x, 4);
    EXPECT_EQ(director().elapsedSeconds(), 0.5);
}

}  // namespace
