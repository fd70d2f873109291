// The map scene on the roads between bases: out to a raid or a visit and home
// again, and a full reload. The player state frees a base's records on the
// way; the scene must never hold an object whose record is gone (the
// sanitizers catch any object that reads one), and the own base must stand
// again at the end of each road.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleSceneFixture.h"

namespace {

using battle_scene_test::BattleSceneTest;
using battle_scene_test::message;
using fort::LogicInfo;
using fort::UserBuildingInfo;

// The own base as the server sends it (1-based tiles).
struct HomeBuilding {
    int bid, x, y;
};
constexpr HomeBuilding kHomeBase[] = {{20101, 41, 41}, {20201, 31, 31}, {20501, 51, 31}, {10101, 31, 51}};
constexpr int kHomeCount = static_cast<int>(sizeof kHomeBase / sizeof kHomeBase[0]);

class SceneRoads : public BattleSceneTest {
protected:
    SceneRoads() {
        // As in the game: the boot logs in, then the game world brings the map up.
        deliverLogin();
        initScene();
    }

    void deliverLogin() {
        Json::Value me = message("userinfo");
        me["uid"] = 10001;
        me["sessionid"] = 77;
        deliver(me);
        for (const HomeBuilding& placed : kHomeBase) {
            Json::Value building = message("building");
            building["bid"] = placed.bid;
            building["x"] = placed.x;
            building["y"] = placed.y;
            building["state"] = 2;
            deliver(building);
        }
        deliver(message("initok"));
    }

    bool heldByTheState(const UserBuildingInfo* record) {
        const auto holds = [record](const auto& records) {
            return std::any_of(records.begin(), records.end(), [record](const auto& r) { return r.get() == record; });
        };
        return holds(state().m_myBuildings) || holds(state().m_otherBuildings);
    }

    // Objects of the scene whose record the player state no longer holds.
    int orphans() {
        const auto& buildings = fort::PlayerScene::getSingleton().getBuildings();
        return static_cast<int>(std::count_if(buildings.begin(), buildings.end(), [this](const auto& building) {
            return building->record && !heldByTheState(building->record);
        }));
    }

    // Frames of the scene's tick, which reads every building's record.
    void tick() { runFrames(10, 16); }

    void expectHomeStands() {
        ASSERT_EQ(static_cast<int>(state().m_myBuildings.size()), kHomeCount);
        EXPECT_EQ(static_cast<int>(scene().getBuildings().size()), kHomeCount);
        for (const auto& record : state().m_myBuildings) {
            SCOPED_TRACE(record->bid);
            ASSERT_NE(record->building, nullptr);
            EXPECT_EQ(record->building, at(record->x, record->y));
            EXPECT_EQ(record->building->record, record.get());
        }
        EXPECT_EQ(orphans(), 0);
        EXPECT_TRUE(scene().isSceneReady());
    }
};

TEST_F(SceneRoads, TheLoginBeforeTheMapBuildsTheBaseOnce) {
    expectHomeStands();
    EXPECT_TRUE(state().m_firstLoginDone);
}

TEST_F(SceneRoads, ARaidAndHomeAgain) {
    tick();
    // The army changed since the login: the own records go at the search.
    state().findAttackUserEx(10002);
    EXPECT_TRUE(state().m_myBuildings.empty());
    EXPECT_EQ(orphans(), 0);
    EXPECT_TRUE(scene().getBuildings().empty());
    tick();
    deliverBase({{20101, 44, 44}, {20601, 50, 44}, {20201, 50, 50}});
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeRaid);
    EXPECT_EQ(scene().getBuildings().size(), 3u);
    tick();

    state().goHome(false, true);
    EXPECT_EQ(orphans(), 0);
    tick();
    deliverLogin();
    expectHomeStands();
    tick();
}

TEST_F(SceneRoads, AVisitAndHomeAgain) {
    state().viewUserEx(10002);
    EXPECT_EQ(orphans(), 0);
    tick();
    deliverBase({{20101, 44, 44}, {20201, 50, 50}}, "visitotherok");
    EXPECT_EQ(state().m_gameMode, LogicInfo::kModeVisit);
    EXPECT_EQ(scene().getBuildings().size(), 2u);
    tick();

    state().goHome(false, false);
    EXPECT_EQ(orphans(), 0);
    deliverLogin();
    expectHomeStands();
}

TEST_F(SceneRoads, ASecondLoginAtHomeBuildsTheBaseAgain) {
    tick();
    deliverLogin();  // as after a lost session
    expectHomeStands();
    tick();
}

TEST_F(SceneRoads, AFullReloadGetsTheBaseInTheNewWorld) {
    tick();
    // What the boot scene's full reload does: every record goes, then the
    // old main scene takes the world layer with it.
    state().resetAll();
    EXPECT_EQ(orphans(), 0);
    EXPECT_TRUE(scene().getBuildings().empty());
    scene().release();
    drain();
    deliverLogin();
    EXPECT_TRUE(scene().getBuildings().empty()) << "no world to build in until the game world brings one";
    initScene();
    expectHomeStands();
    tick();
}

}  // namespace
