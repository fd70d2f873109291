// The battle's own steps in the map scene: drops and their spread, the
// fight's start and clock, campaign and defence stages, and replays of logs
// this client did not record.
#include <gtest/gtest.h>

#include "BattleSceneFixture.h"
#include "fort/battle/DefenceStageMgr.h"
#include "fort/battle/FightCodes.h"
#include "fort/battle/MapMgr.h"
#include "fort/scene/BattleStateHash.h"
#include "fort/util/PlainRand.h"
#include "support/LogCapture.h"

namespace {

using battle_scene_test::BattleSceneTest;
using battle_scene_test::message;
using battle_scene_test::packed;
using fort::LogicInfo;
using fort::Person;
using fort::PlayerScene;

class BattleSteps : public BattleSceneTest {
protected:
    // Brings in the standard base, then gives the player 30 soldiers of one kind and selects that
    // kind. The total left is set by hand and has to agree with the list of soldiers.
    void startRaid() {
        deliverBase();
        state().m_fightSoldiers = {{10101, 30}};
        state().m_fightUnitsLeft = 30;
        state().setSoldier2Fight(10101);
    }

    int attackers() const { return static_cast<int>(scene().getPersons(Person::kAttacker).size()); }
    // The const overload lets attackers(), itself const, reach the scene. Both return the same
    // singleton.
    const PlayerScene& scene() const { return fort::PlayerScene::getSingleton(); }
    PlayerScene& scene() { return fort::PlayerScene::getSingleton(); }
};

TEST_F(BattleSteps, DropsStayOffTheNoDeployAreaButOnItsFreeLines) {
    startRaid();
    // A reference to the scene's own map, so the marks set further down affect the drops that
    // follow.
    fort::MapData& noDeploy = scene().getNoDeployMap();
    const struct {
        int x, y;
        bool taken;
    } cases[] = {
        {10, 10, true},    // far from the base
        {44, 44, false},   // on the town hall
        {36, 44, false},   // two cells off the cannon's footprint
        {0, 44, true},     // column 0 is always free
        {20, 0, true},     // row 0
        {83, 83, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scene().dropAtTile(c.x, c.y), c.taken) << c.x << "," << c.y;
    }
    // Row and column 80 are free whatever the map says; 81 is not.
    noDeploy.set(81, 21, 7);
    // A drop at (x, y) is judged by the cell at (x + 1, y + 1). The marks at (81, 21) and (82, 21)
    // therefore concern the drops at (80, 20) and (81, 20), and only the second is refused.
    noDeploy.set(82, 21, 7);
    EXPECT_TRUE(scene().dropAtTile(80, 20));
    EXPECT_FALSE(scene().dropAtTile(81, 20));
    // Tile (10, 10) was accepted in the first case, so the refusal comes from the missing kind and
    // not from the place.
    state().setSoldier2Fight(0);
    EXPECT_FALSE(scene().dropAtTile(10, 10));  // no kind chosen
}

TEST_F(BattleSteps, TheSpreadKeepsDropsNearOnTheGridAndDrawsOnce) {
    startRaid();
    fort::PlainRand& rand = fort::PlainRand::shared();
    for (int i = 0; i < 200; ++i) {
        const struct {
            int x, y;
        } taps[] = {{0, 0}, {1, 40}, {40, 0}, {83, 83}, {34, 44}};
        for (const auto& tap : taps) {
            int x = tap.x;
            int y = tap.y;
            // A copy of the shared generator, moved on by one, gives the position expected after
            // the call without disturbing the real sequence. A second draw in fixDropPosition
            // would shift every later number taken from the shared generator.
            fort::PlainRand expected = rand;
            expected.next();
            scene().fixDropPosition(x, y);
            ASSERT_EQ(rand.position(), expected.position()) << "one draw";
            ASSERT_GE(x, 0);
            ASSERT_GE(y, 0);
            ASSERT_LT(x, 83);  // its (+1, +1) cell lies on the grid too
            ASSERT_LT(y, 83);
            // Together with the upper limit this means a tap on the corner (83, 83) has to move
            // inward, to 81 or 82 on each axis.
            ASSERT_LE(std::abs(x - tap.x), 2);
            ASSERT_LE(std::abs(y - tap.y), 2);
            ASSERT_TRUE(scene().getNoDeployMap().get(x + 1, y + 1) == 0 || x == 0 || y == 0) << x << "," << y;
        }
    }
}

TEST_F(BattleSteps, TheBaseWaitsUntilTheFirstDropAndTheFightRunsOnStepTime) {
    startRaid();
    // 100 frames of 16 ms make the 1600 ms of scouting checked below. This time does not count
    // towards the fight.
    runFrames(100, 16);
    EXPECT_FALSE(state().m_fightBegun);
    EXPECT_EQ(attackers(), 0);
    EXPECT_EQ(scene().battleState().scoutingMs, 1600);

    scene().dropAtTile(10, 10);
    EXPECT_EQ(attackers(), 0) << "the drop waits for the step";
    runFrames(1, 33);
    EXPECT_TRUE(state().m_fightBegun);
    EXPECT_EQ(attackers(), 1);
    EXPECT_EQ(state().fightClock(), 32);  // two steps of 16 ms; 1 ms carried
    // Building snapshots come first in the log, so the record at buildingCount() is the first
    // command. Its time is 0 although the clock now shows 32, because the drop was carried out in
    // the first of the two steps, before the clock moved.
    EXPECT_EQ(state().m_fightLog.record(state().m_fightLog.buildingCount()).time, 0);
}

TEST_F(BattleSteps, ScoutingEndsTheWaitAndTheFightEndsAtItsTime) {
    startRaid();
    // 1875 frames fill the 30 seconds of scouting exactly; the extra one carries the scene past
    // them.
    runFrames(30000 / 16 + 1, 16);
    EXPECT_TRUE(state().m_fightBegun) << "scouting is over";
    EXPECT_FALSE(state().m_fightDeployed);
    // 180000 / 16 is 11250 steps without remainder, so the end can be recorded at exactly 180000.
    // The ten spare frames are only a margin, since the condition stops the loop earlier.
    runFrames(180000 / 16 + 10, 16, [this] { return state().m_fightStopped; });
    EXPECT_TRUE(state().m_fightStopped);
    EXPECT_EQ(state().m_fightScore.cup, 0) << "nothing deployed";
    const fort::FightLog& log = state().m_fightLog;
    EXPECT_EQ(log.record(log.recordCount() - 1), (fort::FightRecord{180000, -1, -1, fort::FightCode::kEnd}));
}

TEST_F(BattleSteps, ARetreatStopsTheBattleAtTheNextStep) {
    startRaid();
    scene().dropAtTile(10, 10);
    runFrames(10, 16);
    scene().queueRetreat();
    EXPECT_FALSE(state().m_fightStopped);
    runFrames(1, 16);
    EXPECT_TRUE(state().m_fightStopped);
    // The hash is taken after the stop, so a unit that moved or a hit that landed in the next 50
    // frames would show as a difference.
    const std::uint64_t stopped = fort::battleStateHash(scene());
    runFrames(50, 16);
    EXPECT_EQ(fort::battleStateHash(scene()), stopped) << "the battlefield stands still";
}

TEST_F(BattleSteps, TheEndTestSeesWhatIsLeftAsTheCountsDo) {
    // The end test stops at the first building or attacker still standing;
    // the counts take them all. They must agree while the raid wears both down.
    startRaid();
    for (int i = 0; i < 30; ++i) {
        // Ten columns, 20 to 29, in rows 10, 30 and 50: i = 25 drops at (25, 50). All 30 soldiers
        // are used.
        scene().dropAtTile(20 + i % 10, 10 + i / 10 * 20);
    }
    int steps = 0;
    int disagreements = 0;
    const auto agree = [this] {
        return scene().hasBuildingLeft() == (scene().countBuildingNums() > 0) &&
               scene().hasSoldierLeft(Person::kAttacker) == (scene().countSoldierNums(Person::kAttacker) > 0);
    };
    // runFrames calls the condition before each frame and, if the frames run out, once more after
    // the last. The comparison therefore also covers the state before the first step and the final
    // one.
    runFrames(180000 / 16 + 10, 16, [&] {
        ++steps;
        disagreements += agree() ? 0 : 1;
        return state().m_fightStopped;
    });
    ASSERT_TRUE(state().m_fightStopped);
    EXPECT_EQ(disagreements, 0) << "over " << steps << " steps";
    // Ending before time means one side came down to zero, so the agreement has been tested at
    // zero as well as above it.
    EXPECT_LT(state().fightClock(), 180000) << "the raid ran out of buildings or attackers";
    EXPECT_TRUE(agree());
}

class StageSteps : public BattleSteps {
protected:
    // The defence row has 3 of 10101 in slot 0 and 2 of 10201 in slot 2, with slot 1 left empty: a
    // wave is 5 soldiers.
    StageSteps() {
        const std::string map = "id,x,y,name,gold,oil,heroid\n5,10,10,a,0,0,0\n";
        m_map.reloadFromMem(map.data(), map.size());
        const std::string defence =
            "id,sid0,snums0,sid1,snums1,sid2,snums2,sid3,snums3,sid4,snums4,sid5,snums5,"
            "hid0,hlevel0,hid1,hlevel1,hid2,hlevel2,hid3,hlevel3,hid4,hlevel4,hid5,hlevel5,hid6,hlevel6\n"
            "1,10101,3,0,0,10201,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
        m_defence.reloadFromMem(defence.data(), defence.size());
    }

    // Delivers the player's own base in the server's order: the user, the buildings, then the
    // closing message. A defence stage is fought on this base, so it has to be there before
    // attackStage.
    void loginWithBase() {
        Json::Value me = message("userinfo");
        me["uid"] = 10001;
        me["sessionid"] = 5;
        me["curtime"] = 1700000000;
        deliver(me);
        for (const auto& placed : std::vector<Placed>{{20101, 44, 44}, {20201, 38, 44}}) {
            Json::Value building = message("building");
            building["bid"] = placed.bid;
            building["x"] = placed.x;
            building["y"] = placed.y;
            building["state"] = 2;
            deliver(building);
        }
        deliver(message("initok"));
    }

    fort::MapMgr m_map;
    // Declared after the table it is given, so it is destroyed before that table.
    fort::ScopedTable<fort::MapMgr> m_useMap{m_map};
    fort::DefenceStageMgr m_defence;
    fort::ScopedTable<fort::DefenceStageMgr> m_useDefence{m_defence};
};

TEST_F(StageSteps, ADefenceStageSendsItsWavesEveryTenSecondsFromTheEdges) {
    loginWithBase();
    state().attackStage(1001);
    deliver(message("stageok"));
    ASSERT_EQ(state().m_gameMode, LogicInfo::kModeDefenceStage);
    ASSERT_EQ(scene().getBuildings().size(), 2u);
    EXPECT_FALSE(m_defence.isEnd());

    runFrames(624, 16);  // 9984 ms
    EXPECT_EQ(attackers(), 0);
    runFrames(1, 16);    // 10000 ms
    ASSERT_EQ(attackers(), 5);
    for (const engine::RefPtr<Person>& unit : scene().getPersons(Person::kAttacker)) {
        // Checked in the very step the wave appears, before the soldiers have had time to walk
        // inward. The cells run from 0 to 83.
        const bool onEdge = unit->getLogicX() == 0 || unit->getLogicX() == 83 || unit->getLogicY() == 0 ||
                            unit->getLogicY() == 83;
        EXPECT_TRUE(onEdge) << unit->getLogicX() << "," << unit->getLogicY();
    }
    EXPECT_TRUE(m_defence.isEnd()) << "the wave is spent";
    EXPECT_FALSE(state().m_fightStopped) << "its soldiers still fight";

    // The next wave comes ten seconds later with the row's full numbers.
    runFrames(624, 16, [this] { return state().m_fightStopped; });
    // Soldiers of the first wave may have fallen by now, so the second is measured against those
    // still there and not against a fixed 10.
    const int beforeSecond = attackers();
    runFrames(1, 16);
    if (!state().m_fightStopped) {
        EXPECT_EQ(attackers(), beforeSecond + 5);
    }
}

TEST_F(StageSteps, ADefenceStageFightsFromItsFirstStepUntilItsTimeRunsOut) {
    loginWithBase();
    state().attackStage(1001);
    deliver(message("stageok"));
    runFrames(1, 16);
    EXPECT_TRUE(state().m_fightBegun) << "no scouting in a defence stage";
    EXPECT_EQ(state().m_fightScore.total, 2) << "the own base's buildings are the destructible total";
    EXPECT_EQ(state().fightClock(), 16);

    // The waves keep coming for as long as the stage runs: its time ends it.
    state().advanceFightClock(fort::SceneBattle::kFightMs - 32);
    // The clock stood at 16, so the jump leaves it 16 ms short of the limit. This step brings it
    // to the limit and the fight goes on; the next one finds the time used up and stops without
    // adding to it.
    runFrames(1, 16);
    EXPECT_FALSE(state().m_fightStopped);
    runFrames(1, 16);
    EXPECT_TRUE(state().m_fightStopped);
    EXPECT_EQ(state().fightClock(), fort::SceneBattle::kFightMs);
    EXPECT_EQ(state().m_fightStars, 0) << "the waves were not beaten";
}

TEST_F(StageSteps, ACampaignStageWonKeepsItsStars) {
    // A campaign base is read from an asset file named after the stage number in three digits. It
    // holds a single worker hut, so destroying that one building wins the stage.
    roots.assets().write("stage005.json", R"({"cid":"cmbmsg","nums":1,
        "c0":{"cid":"otherbuilding","bid":20201,"x":38,"y":38,"state":2}})");
    state().attackStage(5);
    deliver(message("stageok"));
    ASSERT_EQ(state().m_gameMode, LogicInfo::kModeStage);
    ASSERT_EQ(scene().countBuildingNums(), 1);
    // Archers: their arrows fly in the step (a melee strike waits for its
    // animation, and a test has no pictures).
    state().m_fightSoldiers = {{10201, 10}};
    state().m_fightUnitsLeft = 10;
    state().setSoldier2Fight(10201);
    for (int i = 0; i < 10; ++i) {
        scene().dropAtTile(30 + i, 30);
    }
    // 7200 frames are about 115 seconds, less than the 180 a fight may last, so a stop within them
    // does not come from the clock.
    ASSERT_TRUE(runFrames(60 * 120, 16, [this] { return state().m_fightStopped; }))
        << "the hut stands with " << scene().getBuildings()[0]->getHP() << " hit points";
    EXPECT_EQ(state().m_fightStars, 3);
    EXPECT_EQ(state().m_fightScore.destroyed, 1);
    EXPECT_EQ(state().m_fightLog.commandCount(), 0) << "a stage records nothing";

    state().goHome(false, true);
    Json::Value stars = message("userstage");
    // The key ends in the stage number: star5 sets the stars of node 5.
    stars["star5"] = 3;
    deliver(stars);
    EXPECT_EQ(m_map.getNode(5)->stars, 3);
}

// A log recorded elsewhere: its deploys are carried out, the destruction it
// records is forced at the end of its step, nonsense in it does nothing.
TEST_F(BattleSteps, AReplayOfAnotherClientsLogPlaysAndEndsAsRecorded) {
    fort::FightLog log;
    // The unknown building 77777 is left out, which is why the scene holds two. Indexes count from
    // 1, so the hut is index 2, and the code 100002 below is 100000 plus that index.
    log.setSnapshots({{20101, 43, 43, 2}, {20201, 37, 43, 2}, {77777, 5, 5, 2}});
    log.addCommand({0, 10, 10, 10101});
    log.addCommand({0, -40, 900, 10201});        // a tile off the grid, clamped
    log.addCommand({0, 5, 5, 99999});            // no such unit
    log.addCommand({16, 0, 0, 300042});          // no such unit index
    log.addCommand({16, 0, 0, 7005001});         // a run that names no unit
    log.addCommand({160, 0, 0, 100002});         // the hut falls at 160 ms
    log.addCommand({480, -1, -1, fort::FightCode::kEnd});
    testing_support::LogCapture quiet;
    Json::Value replay = message("replay");
    replay["detail"] = packed(log.get());
    deliver(replay);
    ASSERT_EQ(state().m_gameMode, LogicInfo::kModeReplay);
    ASSERT_EQ(scene().getBuildings().size(), 2u);

    runFrames(1, 16);
    // Three deploys are due at time 0 and the one with the unknown unit adds nobody. The clamped
    // archer is therefore the second attacker, at index 1.
    ASSERT_EQ(attackers(), 2);
    EXPECT_EQ(scene().getPersons(Person::kAttacker)[1]->getLogicX(), 0);
    EXPECT_EQ(scene().getPersons(Person::kAttacker)[1]->getLogicY(), 83);
    fort::Building* const hut = scene().findBuildingWithIndex(2);
    ASSERT_NE(hut, nullptr);
    // The clock noted here is the one the last step started from: ten steps have run, and the
    // tenth began at 9 * 16 = 144. A command is carried out in the step that begins at its time,
    // so the hut falls in the eleventh.
    runFrames(9, 16);  // clock 144
    EXPECT_FALSE(hut->isEmptyHP());
    runFrames(1, 16);  // clock 160
    EXPECT_TRUE(hut->isEmptyHP());
    EXPECT_FALSE(state().m_fightStopped);
    runFrames(19, 16);  // clock 464
    EXPECT_FALSE(state().m_fightStopped);
    runFrames(1, 16);   // clock 480: the end
    EXPECT_TRUE(state().m_fightStopped);
}

TEST_F(BattleSteps, AReplayWithoutCommandsEndsAtItsFirstStep) {
    fort::FightLog log;
    // The log has a building but no commands, not even an end record, so the replay has to end
    // without being told to.
    log.setSnapshots({{20101, 43, 43, 2}});
    Json::Value replay = message("replay");
    replay["detail"] = packed(log.get());
    deliver(replay);
    EXPECT_FALSE(state().m_fightStopped);
    runFrames(1, 16);
    EXPECT_TRUE(state().m_fightStopped);
}

}  // namespace
