// Units are freed when they leave: nothing the scene, the battle or a unit's
// own pictures and actions hold keeps one alive after the scene is cleared.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "../scene/BattleSceneFixture.h"
#include "engine/base/WeakPtr.h"
#include "fort/unit/Person.h"
#include "fort/net/HttpClient.h"
#include "support/LogCapture.h"

namespace {

using fort::LogicInfo;
using fort::Person;

class UnitLifetime : public battle_scene_test::BattleSceneTest {
protected:
    // Every unit that stood on the map at some step.
    void collect() {
        // The sides are walked as consecutive integers, so a side added between kAttacker and
        // kVillager is covered and one placed outside them is not.
        for (int side = Person::kAttacker; side <= Person::kVillager; ++side) {
            for (const engine::RefPtr<Person>& unit : scene().getPersons(side)) {
                // A pointer already in the set is skipped, so a unit that stands through hundreds
                // of steps still counts once in alive().
                if (m_seen.insert(unit.get()).second) {
                    m_units.emplace_back(unit.get());
                }
            }
        }
    }
    std::size_t alive() const {
        std::size_t count = 0;
        for (const engine::WeakPtr<Person>& unit : m_units) {
            count += unit ? 1 : 0;
        }
        return count;
    }

    // Used for comparing addresses only and never dereferenced, so it may keep pointers to units
    // already freed.
    std::set<const Person*> m_seen;
    // Weak on purpose: strong references here would themselves keep the units alive and make the
    // final check fail.
    std::vector<engine::WeakPtr<Person>> m_units;
};

TEST_F(UnitLifetime, NoUnitOfARaidOutlivesTheScene) {
    testing_support::LogCapture quiet;
    state().m_gameMode = LogicInfo::kModeHome;
    deliverBase();
    ASSERT_EQ(state().m_gameMode, LogicInfo::kModeRaid);
    state().m_fightSoldiers = {{10101, 10}, {10201, 10}};
    state().m_fightUnitsLeft = 20;
    // Collecting during the steps catches units that die before the fight ends, which a look at
    // the end alone would miss.
    scene().stepObserver = [this] { collect(); };
    // At most 600 frames of 16 ms, 9.6 seconds of play. The first 20 frames drop one soldier each,
    // even frames 10101 and odd ones 10201, which uses up the ten of each kind set above.
    for (int frame = 0; frame < 600 && !state().m_fightStopped; ++frame) {
        if (frame < 20) {
            state().setSoldier2Fight(frame % 2 == 0 ? 10101 : 10201);
            scene().dropAtTile(20 + frame, 20);
        }
        scene().onIdle(16);
    }
    // The lambda captures this fixture, so it is removed before anything else can step the scene.
    scene().stepObserver = nullptr;
    collect();
    // Without this the last check could pass on an empty list, since alive() is 0 when nothing was
    // collected.
    ASSERT_GT(m_units.size(), 20u) << "the villagers and the soldiers dropped";
    scene().clearScene();
    engine::Director::instance().step(0);
    EXPECT_EQ(alive(), 0u);
}

TEST_F(UnitLifetime, NoUnitOfAReplayOutlivesIt) {
    testing_support::LogCapture quiet;
    state().m_gameMode = LogicInfo::kModeHome;
    deliverBase();
    state().m_fightSoldiers = {{10101, 4}};
    state().m_fightUnitsLeft = 4;
    for (int frame = 0; frame < 4; ++frame) {
        state().setSoldier2Fight(10101);
        scene().dropAtTile(20 + frame, 20);
        scene().onIdle(16);
    }
    scene().queueRetreat();
    scene().onIdle(16);
    ASSERT_TRUE(state().m_fightStopped);
    // A copy, because every round clears m_fightLog and loads it again from these bytes.
    const std::vector<std::uint8_t> log = state().m_fightLog.get();
    state().goHome(false, false);
    // The second round shows that a replay started after another one also lets its units go.
    // m_units is not emptied between rounds, so the second count covers the first round's units
    // too.
    for (int round = 0; round < 2; ++round) {
        state().m_fightLog.clear();
        ASSERT_TRUE(state().m_fightLog.set(log.data(), log.size()));
        state().m_gameMode = LogicInfo::kModeReplay;
        state().onBeginReplay();
        scene().stepObserver = [this] { collect(); };
        // The cap of 20000 steps, 320 seconds of play, keeps a replay that never stops from
        // hanging the test.
        for (int step = 0; step < 20000 && !state().m_fightStopped; ++step) {
            scene().onIdle(16);
        }
        scene().stepObserver = nullptr;
        collect();
        state().stopReplay();
        fort::HttpClient::getSingleton().resetRequests();
        engine::Director::instance().step(0);
        EXPECT_GT(m_units.size(), 4u) << "the villagers and the replayed soldiers";
        EXPECT_EQ(alive(), 0u) << "round " << round;
    }
}

}  // namespace
