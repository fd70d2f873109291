// Damage, loot, the destruction sequence and ruins of a building in battle.
#include <gtest/gtest.h>

#include "BuildingFixture.h"
#include "fort/effect/ParticleSystem.h"
#include "fort/effect/Progress2.h"
#include "fort/object/SceneGrid.h"

namespace {

using building_test::BuildingTest;

class BuildingDamageTest : public BuildingTest {
protected:
    // The tests start in a raid, one of the modes in which damage counts without the kill flag.
    // The other player's stores are set far above what the tests loot.
    BuildingDamageTest() {
        state().m_gameMode = fort::LogicInfo::kModeRaid;
        state().m_otherInfo.gold = 1000000;
        state().m_otherInfo.oil = 1000000;
    }
};

TEST_F(BuildingDamageTest, EveryHitOfALootBuildingDropsItsShareOfTheStoredLoot) {
    fort::UserBuildingInfo record;
    record.bid = 20501;
    record.storegold = 1000;
    record.lootGold = 1000;
    fort::Building& mine = add(20501, 40, 40, &record);  // 1000 hit points
    struct Hit {
        int delta;
        int hp;
        int looted;  // in all so far
    };
    // The mine has 1000 hit points and 1000 gold to loot, so each lost point is worth one gold.
    // The blow of 300 finds only 250 points left and brings 250, which makes 1000 in all, while
    // the hit points still go down to -50.
    const Hit hits[] = {
        {-200, 800, 200},
        {-300, 500, 500},
        {0, 500, 500},
        {-250, 250, 750},
        {-300, -50, 1000},  // destroyed: the rest goes with it, no more for the overkill
        {-100, -50, 1000},  // a ruin takes nothing more
    };
    for (const Hit& hit : hits) {
        mine.chgHP(hit.delta, false, false);
        EXPECT_EQ(mine.getHP(), hit.hp) << hit.delta;
        EXPECT_EQ(state().m_fightScore.gold, hit.looted) << hit.delta;
    }
    fort::UserBuildingInfo other = record;
    // Set again so that the second mine starts with its full loot, whatever the hits above did to
    // the first record. The score runs on from 1000, and the hit of 100 takes it to 1100.
    other.lootGold = 1000;
    fort::Building& healed = add(20501, 60, 60, &other);
    healed.chgHP(-100, false, false);
    healed.chgHP(50, false, false);  // a heal drops nothing
    EXPECT_EQ(state().m_fightScore.gold, 1100);
}

TEST_F(BuildingDamageTest, OutsideRealFightsOnlyTheKillFlagEmptiesABuilding) {
    struct Case {
        int mode;
        int delta;
        bool kill;
        int hp;  // from 1
    };
    // Each hall starts with one hit point. At home and on a visit a plain blow leaves that point,
    // and only the flag takes it; in a fight the whole delta is subtracted, so 1 - 100 gives -99.
    const Case cases[] = {
        {fort::LogicInfo::kModeHome, -100, false, 1},  {fort::LogicInfo::kModeHome, -1, true, 0},
        // A replay is the raid again: it fights for real.
        {fort::LogicInfo::kModeReplay, -100, false, -99}, {fort::LogicInfo::kModeReplay, -1, true, 0},
        {fort::LogicInfo::kModeVisit, -5, false, 1},   {fort::LogicInfo::kModeRaid, -100, false, -99},
        {fort::LogicInfo::kModeStage, -100, false, -99}, {fort::LogicInfo::kModeDefenceStage, -1, false, 0},
    };
    for (const Case& c : cases) {
        state().m_gameMode = c.mode;
        fort::Building& hall = add(20101, 20, 20);
        hall.setHP(1);
        hall.chgHP(c.delta, false, c.kill);
        EXPECT_EQ(hall.getHP(), c.hp) << "mode " << c.mode << " delta " << c.delta;
        EXPECT_EQ(hall.getRuins() != nullptr, c.hp <= 0) << "mode " << c.mode;
        // The next case builds on the same spot, so this hall leaves the scene and then the list.
        // The fixture releases what is still listed at the end, and this one must not be there any
        // more. The reference is not to be used after the pop.
        hall.releaseFromScene();
        scene.buildings.pop_back();
    }
}

TEST_F(BuildingDamageTest, DecorationsAndObstaclesTakeNoDamageAndNoHit) {
    for (const int id : {60001, 90001}) {
        fort::Building& building = add(id, 30, 30);
        building.chgHP(-50, true, false);
        // The kill flag does not help either: both kinds keep their full 100 points.
        building.chgHP(-100, true, true);
        EXPECT_EQ(building.getHP(), 100) << id;
        EXPECT_EQ(building.getHitAction(), nullptr) << id;
    }
}

TEST_F(BuildingDamageTest, AFallingWallRejoinsItsNeighboursAndLeavesItsGroup) {
    fort::Building& wall = add(10301, 20, 30);
    fort::Building& hall = add(20101, 40, 40);
    // Placing the two buildings has logged calls of its own; they are cleared so that the lists
    // below hold only what the damage causes.
    scene.takeCalls();
    wall.chgHP(-300, false, false);
    // The place of the boom is worked out from the wall's picture: 28 to the left of its scene
    // point, then 56 and 42 on, so 28 and 42 from that point in the end.
    const engine::Vec2 wallAt = [] {
        engine::Vec2 p{fort::countSceneX(20, 30) - 28, fort::countSceneY(20, 30)};
        return engine::Vec2{p.x + 56, p.y + 42};
    }();
    // The order is part of the check. The map is refreshed before the neighbours are rebuilt, and
    // the wall leaves its group before the scene hears that it fell. One tile is two cells, so the
    // neighbours asked for are at 22 30 and 20 32; the scene logs them although no wall stands
    // there.
    EXPECT_EQ(scene.takeCalls(), (std::vector<std::string>{
                                     "addBuildingBoom " + std::to_string(static_cast<int>(wallAt.x)) + " " +
                                         std::to_string(static_cast<int>(wallAt.y)),
                                     "onRefurbishLogicMap", "rebuildWall 22 30", "rebuildWall 20 32",
                                     "rebuildWall 22 30", "rebuildWall 20 32", "removeWall", "onDestoryWall"}));
    // Exactly the hall's 1500 hit points: reaching 0 is enough to destroy it.
    hall.chgHP(-1500, false, false);
    const std::vector<std::string> calls = scene.takeCalls();
    ASSERT_EQ(calls.size(), 3u);  // every fallen building lets the units re-plan
    EXPECT_EQ(calls[1], "onRefurbishLogicMap");
    EXPECT_EQ(calls[2], "onDestoryWall");
    EXPECT_EQ(state().m_fightScore.destroyed, 1);  // walls apart
    EXPECT_EQ(state().m_fightStars, 1);            // the town hall's star
}

TEST_F(BuildingDamageTest, RuinsByFootprintAndTheHitPointBarFollowsTheDamage) {
    // These rows join those of the fixture, as the cases below also build 20201 and 20101 from it.
    table_test::loadText(table, table_test::buildText({
        {{"ID", "20302"}, {"ResName", "mine"}, {"BuildingWidth", "3"}, {"Hitpoints", "10"}},
        {{"ID", "20102"}, {"ResName", "house"}, {"BuildingWidth", "3"}, {"Hitpoints", "10"}},
        {{"ID", "20103"}, {"ResName", "house"}, {"BuildingWidth", "4"}, {"Hitpoints", "10"}},
    }));
    struct Case {
        int id;
        const char* frame;  // nullptr: none in the sheet
    };
    // One and two tiles have one ruin picture each. At three tiles the mine gets the picture
    // ending in 0 and the house the one ending in 1. The sheet has no picture for four tiles.
    const Case cases[] = {{20302, "destroy_3_0"}, {20102, "destroy_3_1"}, {20201, "destroy_1"},
                          {20101, "destroy_2"},   {20103, nullptr}};
    int x = 10;
    for (const Case& c : cases) {
        fort::Building& building = add(c.id, x, 70);
        x += 10;
        ASSERT_NE(building.getHpBar(), nullptr);
        EXPECT_FALSE(building.getHpBar()->isVisible()) << c.id;  // full: no bar
        building.chgHP(-building.getHP() / 2, false, false);
        EXPECT_TRUE(building.getHpBar()->isVisible()) << c.id;
        EXPECT_NEAR(building.getHpBar()->getProgress(), 0.5f, 0.01f) << c.id;
        // Takes exactly what is left, so the building falls at 0 and its bar goes away again.
        building.chgHP(-building.getHP(), false, false);
        EXPECT_FALSE(building.getHpBar()->isVisible()) << c.id;
        if (c.frame) {
            ASSERT_NE(building.getRuins(), nullptr) << c.id;
            EXPECT_EQ(building.getRuins()->spriteFrame(), lumen::ImgMgr::getSingleton().getFrame(c.frame)) << c.id;
        } else {
            EXPECT_EQ(building.getRuins(), nullptr) << c.id;  // a missing frame leaves none
        }
    }
    // Damage carried into a battle shows the bar from the start.
    const engine::RefPtr<fort::Building> hold = table.newBuilding(20101, &scene);
    fort::Building& damaged = *hold;
    damaged.setHP(700);
    damaged.init(20101, 80, 20);
    EXPECT_TRUE(damaged.getHpBar()->isVisible());
    EXPECT_NEAR(damaged.getHpBar()->getProgress(), 700.0f / 1500, 1e-4);
    damaged.releaseFromScene();
}

TEST_F(BuildingDamageTest, WhatADefenceShootsAt) {
    table_test::loadText(table, table_test::buildText({
        {{"ID", "10101"}, {"AirTargets", "0"}, {"GroundTargets", "1"}},
        {{"ID", "10601"}, {"AirTargets", "1"}, {"GroundTargets", "0"}},
        {{"ID", "10201"}, {"AirTargets", "1"}, {"GroundTargets", "1"}},
        {{"ID", "10905"}, {"AirTargets", "0"}, {"GroundTargets", "0"}},
    }));
    // Ground only gives 0, air only 1, both 2 and neither 3. The buildings are made without init,
    // so there is nothing to take out of a scene afterwards.
    const std::pair<int, int> cases[] = {{10101, 0}, {10601, 1}, {10201, 2}, {10905, 3}};
    for (const auto& [id, mode] : cases) {
        EXPECT_EQ(table.newBuilding(id, &scene)->countAttackMode(), mode) << id;
    }
}

}  // namespace

namespace {

TEST_F(BuildingDamageTest, LootBurstsComeFromTheCentreAndAdvanceWithTheBuildingsStep) {
    fort::Building& mine = add(20501, 40, 40);
    mine.shootGold(3);
    // Two particles are pending after this, not five.
    mine.shootGold(2);  // the same burst again: its pending count is replaced
    std::size_t shown = 0;
    for (int step = 0; step < 5; ++step) {
        mine.onProc(16);
        // The largest number seen is kept, since a look after the last step alone would miss
        // particles that had already gone.
        shown = std::max(shown, scene.effects->childCount());
    }
    EXPECT_EQ(shown, 2u);  // one particle a step, on the scene's effect layer
    std::size_t bursts = 0;
    for (engine::Node* node : scene.world->children()) {
        if (auto* const burst = dynamic_cast<fort::ParticleSystem*>(node)) {
            ++bursts;
            // The mine is three tiles or six cells wide, so its centre lies three cells back from
            // 40, 40.
            const engine::Vec2 centre = fort::countScenePt(37, 37);
            EXPECT_EQ(burst->position(), centre);
        }
    }
    EXPECT_EQ(bursts, 1u);
    // Gives the mine an oil burst besides the gold one, so the release has to clear away both,
    // together with the particles on the effect layer.
    mine.shootOil(1);
    mine.releaseFromScene();
    for (engine::Node* node : scene.world->children()) {
        EXPECT_EQ(dynamic_cast<fort::ParticleSystem*>(node), nullptr);
    }
    EXPECT_EQ(scene.effects->childCount(), 0u);
    // The mine is already released; off the list, it is not released a second time by the fixture.
    scene.buildings.pop_back();
}

}  // namespace
