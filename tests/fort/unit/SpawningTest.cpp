// Units coming onto the map and leaving it: soldiers at their troop housing,
// villagers on free cells, the bounded free-cell scan, trained soldiers,
// research reaching the units on the map, and the lists pruned of the dead.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "UnitFixture.h"
#include "fort/map/AStar.h"
#include "fort/state/TroophousingInfo.h"
#include "fort/util/PlainRand.h"

namespace {

using fort::Person;
using fort::PlainRand;
using unit_test::UnitTest;

// Where the shared random generator decides something, the test restarts it either with a start
// found by startDrawing or with one whose draws a second generator repeats, so the expected cell
// is known before the scene draws.
class Spawning : public UnitTest {
protected:
    // The first start whose first draw below n is the wanted number.
    static std::uint32_t startDrawing(int n, int wanted) {
        // A fresh generator for each start means the draw compared is the first one after a
        // restart. The code under test must therefore make its first draw below the same n, or the
        // wanted number never reaches it.
        for (std::uint32_t start = 1; start < 100000; ++start) {
            PlainRand mirror(start);
            if (mirror.below(n) == wanted) {
                return start;
            }
        }
        // Marks the test failed but lets it run on, so some start still has to be returned.
        ADD_FAILURE() << "no start draws " << wanted;
        return 1;
    }
};

TEST_F(Spawning, ASoldiersSpotIsOneToSevenCellsBelowItsHousingsCorner) {
    initMap();
    struct Case {
        int r;
        engine::Vec2 offset;
    };
    // The cases fit x = 7 - r / 7 and y = 7 - r % 7 for a draw r of 0 to 48: 13 gives 7 - 1 = 6
    // and 7 - 6 = 1. That uneven case catches the two axes being swapped.
    const Case cases[] = {{0, {7, 7}}, {48, {1, 1}}, {8, {6, 6}}, {13, {6, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        PlainRand::shared().restart(startDrawing(49, c.r));
        engine::Vec2 offset;
        scene().countCurPosTroophousing(offset);
        EXPECT_EQ(offset, c.offset);
    }
}

TEST_F(Spawning, AHousingShowsOnlyTheSoldiersItsOwnersBarracksTrains) {
    fort::UserBuildingInfo& record = addRecord(20601, 40, 40);  // stands in for a housing
    initMap();
    // The stored soldiers find their building by this number, which has to equal housing.index
    // below.
    record.troophousingIndex = 3;
    state().m_myInfo.barrackLevel = 1;
    state().m_otherInfo.barrackLevel = 0;
    fort::TroophousingInfo housing;
    housing.index = 3;
    housing.entries = {{10101, 5, 1}, {10201, 3, 1}};
    // 10201 needs a barracks of level 2.
    const std::size_t before = scene().getPersons(Person::kDefender).size();
    scene().onUpdateTroophousing(housing, false, false);
    // Held by reference, so the sizes read further down follow the later calls. The soldiers of
    // this housing begin at index before.
    const auto& defenders = scene().getPersons(Person::kDefender);
    ASSERT_EQ(defenders.size() - before, 5u);
    for (std::size_t i = before; i < defenders.size(); ++i) {
        const Person& unit = *defenders[i];
        EXPECT_EQ(unit.unitId, 10101);
        EXPECT_EQ(unit.placement, Person::AtHome);
        EXPECT_EQ(unit.homeBuilding.get(), at(40, 40));
        EXPECT_GE(unit.homeOffsetX, 1);
        EXPECT_LE(unit.homeOffsetX, 7);
        EXPECT_GE(unit.homeOffsetY, 1);
        EXPECT_LE(unit.homeOffsetY, 7);
        // The offset is taken off the building's cell: 7 puts the soldier on 33, 1 puts it on 39.
        EXPECT_EQ(unit.getLogicX(), 40 - unit.homeOffsetX);
        EXPECT_EQ(unit.getLogicY(), 40 - unit.homeOffsetY);
        EXPECT_EQ(unit.homeSpot, engine::Vec2(unit.getLogicX(), unit.getLogicY()));
    }
    // The opponent's barracks trains nothing: none shown for it; a skip shows none either.
    scene().onUpdateTroophousing(housing, true, false);
    scene().onUpdateTroophousing(housing, false, true);
    EXPECT_EQ(defenders.size() - before, 5u);
    housing.index = 9;  // no building has it
    scene().onUpdateTroophousing(housing, false, false);
    EXPECT_EQ(defenders.size() - before, 5u);

    scene().clearNormalSoldier();
    EXPECT_EQ(scene().getPersons(Person::kDefender).size(), before);
    EXPECT_FALSE(scene().getPersons(Person::kVillager).empty()) << "villagers are never cleared with them";
}

TEST_F(Spawning, VillagersNumberTheOwnTownHallsLevelPlusFiveOnFreeCells) {
    addRecord(20101, 41, 41);
    addRecord(20501, 20, 20);
    initMap();
    // With 6 here initOtherPerson adds 6 + 5 = 11 villagers to those already on the map. The loop
    // below starts at index 5 to look at the new ones only.
    state().m_buildNums[0] = 6;
    scene().initOtherPerson();
    const auto& villagers = scene().getPersons(Person::kVillager);
    ASSERT_EQ(villagers.size(), 5u + 11u) << "five from the scene's own start, eleven now";
    for (std::size_t i = 5; i < villagers.size(); ++i) {
        const Person& villager = *villagers[i];
        EXPECT_EQ(villager.unitId, 20201);
        EXPECT_EQ(villager.placement, Person::Free);
        EXPECT_GE(villager.idleRemainMs, 1000);
        EXPECT_LE(villager.idleRemainMs, 3999);
        // A 0 in logicMap is a free cell.
        EXPECT_EQ(scene().getAStar().logicMap.get(villager.getLogicX(), villager.getLogicY()), 0);
    }
}

TEST_F(Spawning, TheFreeCellScanWalksOnAndGivesUpOnAFullMap) {
    initMap();
    fort::MapData& occupied = scene().getAStar().logicMap;
    // Repeats the draws randXY makes after restart(5): x first, then y, each below 84. With the
    // two draws in the other order the wrong row would be blocked.
    PlainRand mirror(5);
    const int x0 = mirror.below(84);
    const int y0 = mirror.below(84);
    // The start and the rest of its row taken: the scan turns down the last column.
    for (int x = x0; x < 84; ++x) {
        occupied.set(x, y0, 1);
    }
    PlainRand::shared().restart(5);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(scene().randXY(x, y));
    // The drawn y0 decides which branch applies: row 83 is the last one and has no row below it to
    // turn into.
    if (y0 < 83) {
        EXPECT_EQ(x, 83);
        EXPECT_EQ(y, y0 + 1);
    } else {
        EXPECT_EQ(x, 0) << "from the last corner the scan starts again at (0, 0)";
        EXPECT_EQ(y, 0);
    }
    // Fills all 84 by 84 cells, so randXY has to stop by itself, and initOtherPerson has to cope
    // with its false.
    occupied.set(0, 0, 84, 84, 1);
    EXPECT_FALSE(scene().randXY(x, y)) << "a full map ends the scan";
    const std::size_t villagers = scene().getPersons(Person::kVillager).size();
    scene().initOtherPerson();
    EXPECT_EQ(scene().getPersons(Person::kVillager).size(), villagers) << "no cell, no villager";
}

TEST_F(Spawning, ATrainedSoldierLeavesTheBarracksForItsSpotAtTheHousing) {
    fort::UserBuildingInfo& housing = addRecord(20601, 40, 40);
    initMap();
    housing.troophousingIndex = 0;
    PlainRand::shared().restart(startDrawing(49, 0));  // the farthest spot: (7, 7) below
    scene().addTrainedSoldier(10101, 10, 12, 0);
    // A new unit goes to the end of its side's list, so back() is the soldier just trained.
    const Person& soldier = *scene().getPersons(Person::kDefender).back();
    EXPECT_EQ(soldier.getLogicX(), 10);
    EXPECT_EQ(soldier.getLogicY(), 12);
    EXPECT_EQ(soldier.state, Person::Walk);
    EXPECT_EQ(soldier.placement, Person::AtHome);
    // 40 - 7 = 33 on both axes. The home spot is set at once, while the soldier itself still
    // stands at (10, 12).
    EXPECT_EQ(soldier.homeSpot, engine::Vec2(33, 33));
    EXPECT_EQ(soldier.homeBuilding.get(), at(40, 40));
    // The housing removed: the soldier's handle reads null, and a housing
    // moved later is nothing to it.
    scene().deleteBuilding(at(40, 40));
    director().step(0);
    EXPECT_EQ(soldier.homeBuilding.get(), nullptr);
    // The new housing takes index 0 again, so a soldier matched by index alone would follow it.
    // Spots at (50, 50) run from 43 to 49, so an unchanged (33, 33) shows that the soldier was
    // left alone.
    fort::UserBuildingInfo& other = addRecord(20601, 50, 50);
    other.troophousingIndex = 0;
    scene().addBuildingEx(20601, &other);
    scene().onTroophousingMov(at(50, 50));
    EXPECT_EQ(soldier.homeSpot, engine::Vec2(33, 33));
}

TEST_F(Spawning, AFinishedResearchUpgradesTheUnitsOfItsKindOnTheMap) {
    initMap();
    Person& walker = spawn(10101, 10, 10, Person::kDefender);
    Person& guard = *scene().addTowerPerson(10101, 12, 10);
    Person& archer = spawn(10201, 14, 10, Person::kDefender);
    // The argument is the id of the new level. Units of the same kind, 10102 / 100 = 101, change
    // to it unless they guard a tower.
    scene().onSoldierUpgrade(10102);
    EXPECT_EQ(walker.unitId, 10102);
    EXPECT_EQ(walker.getSoldierInfo()->ID, 10102);
    // The row of 10102 has 120 hit points, so 100 shows that the upgrade swaps the row without
    // healing.
    EXPECT_EQ(walker.getHP(), 100) << "hit points are not touched";
    EXPECT_EQ(guard.unitId, 10101) << "a tower guard keeps its level";
    EXPECT_EQ(archer.unitId, 10201);
    walker.upgrade(10199);  // no such row
    EXPECT_EQ(walker.unitId, 10102);
    EXPECT_EQ(guard.placement, Person::OnTower);
    EXPECT_EQ(guard.warIndex, state().m_defenderSerial);
}

TEST_F(Spawning, ABarracksSendsOutANumberedDefender) {
    addRecord(20601, 40, 40);
    initMap();
    // The serial is the last number given out, so 6 makes the next soldier 7. The refused call for
    // 10199 must not use up a number, or the last check would read 8.
    state().m_defenderSerial = 6;
    Person* const soldier = scene().AddDefenceSoldier(at(40, 40), 10101, 0);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->warIndex, 7);
    EXPECT_EQ(soldier->getLogicX(), 40);
    EXPECT_EQ(soldier->side, Person::kDefender);
    EXPECT_EQ(scene().AddDefenceSoldier(at(40, 40), 10199, 0), nullptr) << "no such unit";
    EXPECT_EQ(state().m_defenderSerial, 7);
}

TEST_F(Spawning, OnlyTheFirstLaboratoryOnTheMapCountsTheResearch) {
    // The laboratory's row has to be in the building table before initMap builds the two
    // laboratories from their records.
    table_test::loadText(m_buildings, table_test::buildText({{{"ID", "30301"}, {"BuildingType", "2"},
                                                              {"BuildingWidth", "2"}, {"ResName", "lab1"}}}));
    addRecord(30301, 20, 20);
    addRecord(30301, 30, 20);
    initMap();
    state().addSoldierUpgradeInfo(10102, 600);
    // 10000 ms are 10 s, taken off the 600 s of research: 590.
    scene().onFastUpgradeSoldier(10000);
    EXPECT_EQ(state().m_lab.times[0], 590);
    EXPECT_EQ(at(20, 20)->remainSecs, 590);
    EXPECT_EQ(at(30, 20)->remainSecs, 0);
}

TEST_F(Spawning, VillagersRunToTheTownHallWhenTheFirstAttackerLands) {
    addRecord(20101, 41, 41);
    initMap();
    scene().runawayNeutral();
    for (const engine::RefPtr<Person>& villager : scene().getPersons(Person::kVillager)) {
        EXPECT_EQ(villager->phase, Person::Fleeing);
        EXPECT_EQ(villager->state, Person::Walk);
        // Stops the test on an empty path, because back() below needs at least one cell.
        ASSERT_FALSE(villager->path.empty());
        const fort::PathNode end = villager->path.back();
        // The spot beside the hall it would attack from: on the hall's outer ring.
        EXPECT_TRUE(end.x >= 35 && end.x <= 42 && end.y >= 35 && end.y <= 42) << end.x << "," << end.y;
    }
}

TEST_F(Spawning, ReleasedUnitsLeaveTheListsAndTheOthersKeepTheirBattleIndexes) {
    initMap();
    Person& first = *scene().addTowerPerson(10101, 10, 10);
    Person& second = *scene().addTowerPerson(10101, 12, 10);
    // The two guards get consecutive numbers, so secondIndex - 1 was the first one's.
    const int secondIndex = second.warIndex;
    // Watches the unit without keeping it alive. The reference first must not be used once the
    // step below has freed the unit.
    const engine::WeakPtr<Person> dying = &first;
    first.releaseFromScene();
    scene().step(16);
    EXPECT_FALSE(dying) << "dropped with its list entry";
    // The second guard moves up a place in the list when the first is gone, so the lookup has to
    // go by warIndex and not by position.
    EXPECT_EQ(scene().findPersonWithIndex(Person::kDefender, secondIndex), &second);
    EXPECT_EQ(scene().findPersonWithIndex(Person::kDefender, secondIndex - 1), nullptr);
}

// The units' own actions and pictures (animations running on the stage,
// shadows, bars, effect nodes) hold nothing that keeps a unit alive.
TEST_F(Spawning, EveryUnitIsFreedWithTheScene) {
    addRecord(20101, 41, 41);
    initMap();
    state().m_gameMode = fort::LogicInfo::kModeHome;
    scene().initOtherPerson();
    scene().addTowerPerson(10201, 12, 10);
    Person& walker = spawn(10101, 10, 10, Person::kAttacker, Person::Walk);
    walker.addPath(11, 11);
    walker.addPath(12, 12);
    spawn(10801, 14, 10, Person::kDefender).beginAttackAni();
    // Weak pointers, since a RefPtr kept here would itself hold the units alive and fail the test.
    std::vector<engine::WeakPtr<Person>> units;
    for (int side = Person::kAttacker; side <= Person::kVillager; ++side) {
        for (const engine::RefPtr<Person>& unit : scene().getPersons(side)) {
            units.emplace_back(unit.get());
        }
    }
    // 60 steps of 16 ms make 960 ms, longer than the healer's strike of 4 x 125 = 500 ms. The
    // director takes seconds and runs the actions on the stage, the scene takes milliseconds and
    // runs the units, so both have to be stepped.
    for (int step = 0; step < 60; ++step) {
        director().step(0.016f);
        scene().step(16);
    }
    // The reference walker must not be touched from here on: its unit is expected to be gone.
    scene().clearScene();
    director().step(0);
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_FALSE(units[i]) << "unit " << i << " of " << units.size() << " is still alive";
    }
}

}  // namespace
